#pragma once

#include "Patterns/ViewContextObjectCreator.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Controller;
class IconButton;
class Selectable;
class XandrelButton;

/** The windows' shared visual material: view-context objects by type name (the project
    reader's creator), the icons of the embedded "Icons.zip", the file panel's logo and the
    standard buttons. Message thread only: the icon table is filled on the first request. */
class GuiFactory : public ViewContextObjectCreator
{
public:
    /** Icons from the program's embedded archive. */
    GuiFactory();
    /** Icons from the archive given (tests). */
    explicit GuiFactory (juce::MemoryBlock iconArchive);
    ~GuiFactory() override;

    void setController (Controller* c) noexcept { controller = c; }
    Controller* getController() const noexcept  { return controller; }

    //==============================================================================
    /** "CTVA_VCO", "AI_TV_VCO", "EditTreeVCO" or "TL_TVA_VCO" with that key and the
        factory's controller; null for any other name (compared exactly). */
    std::unique_ptr<ViewContextObject> createViewContextObject (const juce::String& typeName,
                                                                const juce::String& key) override;

    //==============================================================================
    /** A copy of the icon stored under that name (exact, case included) for the caller to
        recolour. A name not in the archive, or an entry that did not parse, gives an empty
        drawable, never null; the name is reported once on the console. */
    std::unique_ptr<juce::Drawable> getIcon (const juce::String& iconName);

    /** The first shape of that name in the root, depth-first; composites are walked into
        but never matched, and an empty name matches nothing. Lives inside the root. */
    juce::DrawableShape* findShape (juce::Drawable* root, const juce::String& shapeName);

    /** Visits the drawable and its children depth-first; the callback answers whether the
        walk goes on. Returns false once the walk was stopped. */
    static bool visitDrawableTree (const std::function<bool (juce::DrawableShape&)>& visitShape,
                                   juce::Drawable* drawable);

    /** The file panel's logo, decoded once through the image cache. */
    juce::Image& getLogoImage();

    /** The archive's entry names in archive order (empty until the first getIcon). */
    const juce::StringArray& getIconNames() const noexcept { return iconNames; }
    /** How often the archive was read. */
    int getNumArchiveReads() const noexcept { return archiveReads; }

    //==============================================================================
    /** Dresses a top button: the icon in the colour, a darker and a brighter copy for the
        other states (the icon's "Shape" recoloured; an icon without one keeps its own
        colours), the label inset and side, a white centred label. */
    void createIconButton (XandrelButton& target, const juce::String& iconName, int labelInset,
                           juce::Colour colour, int labelMode);

    std::unique_ptr<IconButton> createStopButton();
    std::unique_ptr<IconButton> createPlayButton();
    std::unique_ptr<IconButton> createRecordButton();
    std::unique_ptr<IconButton> createLeftArrowButton();
    std::unique_ptr<IconButton> createRightArrowButton();

    std::unique_ptr<juce::DrawableButton> createLoopButton();
    std::unique_ptr<juce::DrawableButton> createPlusButton();
    std::unique_ptr<juce::DrawableButton> createMinusButton();
    std::unique_ptr<juce::DrawableButton> createZoomInButton();
    std::unique_ptr<juce::DrawableButton> createZoomOutButton();

    /** The tempo row for the transport's time format: 1 the "Speed:" multiplier of the
        playback speed, 2 the tempo and time signature; none for any other kind. */
    std::unique_ptr<juce::PropertyComponent> createTempoPropertyComponent (int kind);
    /** The row of a model time for the transport's time format: 1 clock time, 2 musical
        time; none for any other kind. */
    std::unique_ptr<juce::PropertyComponent> createMusicalTimePropertyComponent (int kind, juce::Value& time,
                                                                                const juce::String& name);

    /** The property panel that fits the selected object's class, already showing it, or
        none for an object of another class or none. The caller owns it. Message thread. */
    virtual std::unique_ptr<juce::Component> createPropertyPanel (Selectable* selected);

    /** The MIDI devices the address panels offer, as last scanned; none before a scan. */
    struct MidiDevices
    {
        juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    };

    /** Asks the controller's MIDI ports for their devices: device I/O, so never under the
        model lock. Message thread. */
    void scanMidiDevices();
    const MidiDevices& getMidiDevices() const noexcept { return midiDevices; }

private:
    struct DrawnColours
    {
        juce::uint32 normal, over, normalOn, overOn;
    };

    void loadIcons();
    int getCellSize() const;
    std::unique_ptr<IconButton> createDrawnButton (const juce::String& name, const juce::Path& shape,
                                                   DrawnColours colours);
    std::unique_ptr<juce::DrawableButton> createArchiveIconButton (const juce::String& name,
                                                                   const juce::String& iconName);
    void reportMissingIcon (const juce::String& iconName);

    juce::MemoryBlock archive;
    bool usesEmbeddedArchive;
    juce::StringArray iconNames;
    std::vector<std::unique_ptr<juce::Drawable>> icons;
    juce::StringArray reportedIcons;
    int archiveReads = 0;

    Controller* controller = nullptr;
    juce::Image logo;
    MidiDevices midiDevices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiFactory)
};
