#pragma once

#include <juce_gui_extra/juce_gui_extra.h>
#include "Patterns/ValueMirror.h"

/** The program's settings: one ValueTree keyed by identifier names, with juce::Values
    bound to the settings that windows and services observe, the fonts, the colour
    palette and the recent files.

    Engine threads read settings while the settings window writes them, so the bound
    Values are locked Values whose changes this model copies into the tree, and the tree
    is only touched under the settings lock. */
class SettingsModel : public juce::Value::Listener
{
public:
    /** The defaults. */
    SettingsModel();
    /** The settings of a "Settings.xml" element; missing keys take their defaults. */
    explicit SettingsModel (const juce::XmlElement& element);
    ~SettingsModel() override;

    void valueChanged (juce::Value& value) override;
    virtual int getRandomPaletteIndex();

    void loadPaletteFromImage (const juce::XmlElement& paletteDocument);

    //==============================================================================
    /** Layout settings are clamped as they are read: a file or an edit holding 0, a
        negative number or text never reaches a layout (cell size 20 to 200, double-click
        time 100 to 2000 ms). */
    int getCellSize() const;
    float getCellSizeEighth() const;
    int getTreeWidth() const;
    float getLabelHeight() const;
    int getDoubleClickTimeOut() const;
    int getFeedbackCount() const;
    int getFeedbackThreshold() const;
    bool isFeedbackDetectionEnabled() const;
    /** The monitor lists incoming / outgoing messages. */
    bool isIncomingLogOn() const;
    bool isOutgoingLogOn() const;

    juce::String getResetAddressPattern() const;
    juce::String getAddressAddedAddressPattern() const;
    juce::String getAddressRemovedAddressPattern() const;
    juce::String getAddressMovedAddressPattern() const;
    juce::String getAddressRenamedAddressPattern() const;

    juce::Value getResetAddressPatternValue()          { return resetAddressPattern; }
    juce::Value getAddressAddedAddressPatternValue()   { return addressAddedAddressPattern; }
    juce::Value getAddressRemovedAddressPatternValue() { return addressRemovedAddressPattern; }
    juce::Value getAddressMovedAddressPatternValue()   { return addressMovedAddressPattern; }
    juce::Value getAddressRenamedAddressPatternValue() { return addressRenamedAddressPattern; }
    juce::Value getQueryModelOnLoadValue()             { return queryModelOnLoad; }
    juce::Value getQueryModelWhenRecordingValue()      { return queryModelWhenRecording; }

    juce::Value& getDoubleClickTimeOutValue()      { return doubleClickTimeOut; }
    juce::Value& getModelEventsIPValue()           { return modelEventsIP; }
    juce::Value& getModelEventsPortValue()         { return modelEventsPort; }
    juce::Value& getIncomingModelPortValue()       { return incomingModelPort; }
    juce::Value& getBuildNamespacesValue()         { return buildNamespaces; }
    juce::Value& getBuildAddressHierarchyValue()   { return buildAddressHierarchy; }
    juce::Value& getEchoModelOnLoadValue()         { return echoModelOnLoad; }
    juce::Value& getEnableFeedbackDetectionValue() { return enableFeedbackDetection; }
    juce::Value& getFeedbackThresholdValue()       { return feedbackThreshold; }
    juce::Value& getFeedbackCountValue()           { return feedbackCount; }
    juce::Value& getIncomingLogSwitchValue()       { return incomingLogSwitch; }
    juce::Value& getOutgoingLogSwitchValue()       { return outgoingLogSwitch; }
    juce::Value& getMouseTouchSwitchValue()        { return mouseTouchSwitch; }
    juce::Value getModelEventsSwitchValue()        { return modelEventsSwitch; }

    void switchOffIncomingLog();
    void switchOffOutgoingLog();

    const juce::Font& getPlainFont() const  { return *plainFont; }
    const juce::Font& getItalicFont() const { return *italicFont; }
    const juce::Font& getBoldFont() const   { return *boldFont; }

    int getNumPaletteColours() const { return palette.size(); }
    juce::Colour getPaletteColour (int index) const;

    juce::RecentlyOpenedFilesList& getRecentFiles();
    void storeRecentFiles();

    /** Reads any setting; an absent one reads as void. */
    juce::var getSetting (const juce::Identifier& key) const;
    bool hasSetting (const juce::Identifier& key) const;
    /** The settings as a "Settings.xml" element. */
    std::unique_ptr<juce::XmlElement> createXml() const;

private:
    struct Binding
    {
        juce::Identifier key;
        juce::Value* value;
    };

    void setDefaults (bool onlyWhereMissing);
    void bind();
    void bindTo (juce::Value& value, const juce::Identifier& key);
    void setSetting (const juce::Identifier& key, const juce::var& value);

    juce::CriticalSection lock;
    juce::Array<Binding> bindings;

    juce::RecentlyOpenedFilesList recentFiles;
    juce::ValueTree settings { "Whatever" };
    juce::ValueTree paletteTree;
    std::unique_ptr<juce::Font> plainFont, italicFont, boldFont;

    juce::Value doubleClickTimeOut, modelEventsSwitch, modelEventsIP, modelEventsPort, incomingModelPort,
                enableFeedbackDetection, feedbackThreshold, feedbackCount, buildNamespaces,
                buildAddressHierarchy, echoModelOnLoad, incomingLogSwitch, outgoingLogSwitch, mouseTouchSwitch;
    juce::Value resetAddressPattern, addressAddedAddressPattern, addressRemovedAddressPattern,
                addressMovedAddressPattern, addressRenamedAddressPattern, queryModelOnLoad, queryModelWhenRecording;

    // The road reads these for every message; made once the values are bound.
    std::unique_ptr<ValueMirror<bool>> feedbackDetectionMirror, incomingLogMirror, outgoingLogMirror;
    std::unique_ptr<ValueMirror<int>> feedbackCountMirror, feedbackThresholdMirror;

    juce::Random random { 1 };
    juce::Array<juce::Colour> palette;

    JUCE_DECLARE_NON_COPYABLE (SettingsModel)
};

/** Fits an address into maxWidth pixels of the font: the text itself when it fits (with 5
    pixels to spare) or has fewer than two parts, otherwise ".../" and as many of its last
    parts as fit, down to ".../" and the last part alone. */
juce::String shortenAddressForWidth (const juce::Font& font, const juce::String& text, int maxWidth);
