/*
 * Builds the visual parts that windows ask for: icons, buttons, the logo, property rows and
 * property panels. Buttons get their pictures either from icons in a zip archive or from paths
 * drawn to the current cell size. The first getIcon() reads the whole archive into a table of
 * names and drawables, and later requests copy from that table. The controller pointer is handed
 * on to most of the objects made here; it is null until setController(), and until then missing
 * icons are written to the log and no property panel is made.
 */
#include "GuiFactory.h"

#include "Components/CommonComponents/ControllerComponents/AI_TV_VCO.h"
#include "Components/CommonComponents/ControllerComponents/CTVA_VCO.h"
#include "Components/CommonComponents/EditTreeVCO.h"
#include "Components/CommonComponents/IconButton.h"
#include "Components/CommonComponents/XandrelButton.h"
#include "Components/TimelineWindow/TL_TVA_VCO.h"
#include "Components/PropertyPanels/AddressInstancePropertyPanel.h"
#include "Components/PropertyPanels/AddressPropertyPanel.h"
#include "Components/PropertyPanels/ClipLanePropertyPanel.h"
#include "Components/PropertyPanels/ClipPropertyPanel.h"
#include "Components/PropertyPanels/ExpanderBucketPropertyPanel.h"
#include "Components/PropertyPanels/GlobalTransportPropertyPanel.h"
#include "Components/PropertyPanels/KeyframePropertyPanel.h"
#include "Components/PropertyPanels/RecorderTakePropertyPanel.h"
#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Model/MappingEntities/RecorderTake.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Components/PropertyPanels/IndexPointPropertyPanel.h"
#include "Components/PropertyPanels/LocationPropertyPanel.h"
#include "Components/PropertyPanels/MappingEntityPropertyPanel.h"
#include "Components/PropertyPanels/NodePropertyPanel.h"
#include "Components/PropertyPanels/PresetPropertyPanel.h"
#include "Components/PropertyPanels/TypeTagPropertyPanel.h"
#include "Components/PropertyPanels/TypeTagStringPropertyPanel.h"
#include "Components/PropertyPanels/PropertyComponents/MusicalTimePropertyComponent.h"
#include "Components/PropertyPanels/PropertyComponents/SingleNumberPropertyComponent.h"
#include "Components/PropertyPanels/PropertyComponents/TempoTimeSignaturePropertyComponent.h"
#include "Components/PropertyPanels/PropertyComponents/TimePropertyComponent.h"
#include "Model/AddressInstance.h"
#include "Model/Location.h"
#include "Model/MappingEntities/ExpanderBucket.h"
#include "Model/MappingEntities/IndexPoint.h"
#include "Model/MappingEntity.h"
#include "Model/Model.h"
#include "Model/Node.h"
#include "Model/Presets/PresetBase.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "ConsoleEntry.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "SettingsModel.h"

#include <BinaryData.h>

// The flag, not the size of the archive member, tells the two sources apart, so an empty archive
// given by a test stays empty and does not fall back to the embedded icons.
GuiFactory::GuiFactory() : usesEmbeddedArchive (true) {}

GuiFactory::GuiFactory (juce::MemoryBlock iconArchive)
    : archive (std::move (iconArchive)), usesEmbeddedArchive (false)
{
}

GuiFactory::~GuiFactory() = default;

//==============================================================================
// Called by the project reader, also on the controller thread: it reads nothing of the
// factory but the controller pointer.
std::unique_ptr<ViewContextObject> GuiFactory::createViewContextObject (const juce::String& typeName,
                                                                        const juce::String& key)
{
    // The controller is passed on as it stands now: an object created before setController() is
    // given a null pointer and does not learn of a later one from the factory.
    if (typeName == "CTVA_VCO")
        return std::make_unique<CTVA_VCO> (key, controller);

    if (typeName == "AI_TV_VCO")
        return std::make_unique<AI_TV_VCO> (key, controller);

    if (typeName == "EditTreeVCO")
        return std::make_unique<EditTreeVCO> (key, controller);

    if (typeName == "TL_TVA_VCO")
        return std::make_unique<TL_TVA_VCO> (key, controller);

    return nullptr;
}

//==============================================================================
void GuiFactory::loadIcons()
{
    // Counted before the reading starts, so an archive that yields no entries still counts as read
    // and getIcon() does not open it again on each request.
    ++archiveReads;

    const void* data = usesEmbeddedArchive ? static_cast<const void*> (BinaryData::Icons_zip) : archive.getData();
    const auto size = usesEmbeddedArchive ? (size_t) BinaryData::Icons_zipSize : archive.getSize();

    // The stream reads the bytes in place without copying them; they are static data or the
    // archive member and outlive this method. The zip does not own the stream, so the stream has
    // to be declared first and destroyed last.
    juce::MemoryInputStream stream (data, size, false);
    juce::ZipFile zip (&stream, false);

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (i));
        // An entry that cannot be opened is left out of both lists, which keeps them the same
        // length.
        if (entry == nullptr)
            continue;

        // An entry that does not parse keeps its slot, so names and drawables share indices.
        iconNames.add (zip.getEntry (i)->filename);
        // The drawable is null when the data does not parse; getIcon() tests for that before it
        // copies.
        icons.push_back (juce::Drawable::createFromImageDataStream (*entry));
    }
}

// Hands out copies only, so recolouring one button's icon leaves the table and all other buttons
// unchanged.
std::unique_ptr<juce::Drawable> GuiFactory::getIcon (const juce::String& iconName)
{
    if (archiveReads == 0)
        loadIcons();

    // The first entry of that name decides. If two entries share a name and the first did not
    // parse, the second is not tried and the result is an empty drawable.
    const auto index = iconNames.indexOf (iconName);
    if (index >= 0 && icons[(size_t) index] != nullptr)
        return icons[(size_t) index]->createCopy();

    reportMissingIcon (iconName);
    // An empty composite instead of null lets callers copy and search the result without a test,
    // as createIconButton() does.
    return std::make_unique<juce::DrawableComposite>();
}

void GuiFactory::reportMissingIcon (const juce::String& iconName)
{
    // The list grows by one name for each missing icon, so a window that asks for the same one
    // many times gives one message.
    if (reportedIcons.contains (iconName))
        return;

    // The name counts as reported whichever way the message goes: one written to the log before a
    // controller was set is not repeated on the console afterwards.
    reportedIcons.add (iconName);
    const auto text = "The icon \"" + iconName + "\" is missing from the icon archive or does not parse; it is drawn empty.";

    if (controller != nullptr)
        controller->postConsoleEntry (ConsoleEntry::error, text);
    else
        juce::Logger::writeToLog (text);
}

bool GuiFactory::visitDrawableTree (const std::function<bool (juce::DrawableShape&)>& visitShape,
                                    juce::Drawable* drawable)
{
    // Null means "nothing here, go on", not "stopped". The recursion relies on this, since a child
    // component that is no Drawable arrives as null after the cast and is skipped together with
    // its own children.
    if (drawable == nullptr)
        return true;

    // The shape itself comes before its children. Without a callback the tree is still walked, but
    // nothing is called and the result is true.
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (drawable); shape != nullptr && visitShape != nullptr)
        if (! visitShape (*shape))
            return false;

    // A false from any depth is passed straight up through each level, so no further sibling is
    // visited once the callback has stopped the walk.
    for (auto* child : drawable->getChildren())
        if (! visitDrawableTree (visitShape, dynamic_cast<juce::Drawable*> (child)))
            return false;

    return true;
}

juce::DrawableShape* GuiFactory::findShape (juce::Drawable* root, const juce::String& shapeName)
{
    juce::DrawableShape* found = nullptr;

    // Shapes without a name have an empty one, so an empty search name would otherwise match the
    // first unnamed shape.
    if (shapeName.isNotEmpty())
        visitDrawableTree ([&] (juce::DrawableShape& shape)
                           {
                               if (shape.getName() != shapeName)
                                   return true;

                               // Returning false ends the walk at the first match; the result of
                               // the walk is not needed because the pointer already holds the
                               // answer.
                               found = &shape;
                               return false;
                           },
                           root);

    return found;
}

juce::Image& GuiFactory::getLogoImage()
{
    // The address of the embedded bytes serves as the cache key: it is fixed while the program
    // runs and no other data can share it.
    const auto hash = (juce::int64) (juce::pointer_sized_int) BinaryData::LogoForFilePage_png;
    auto image = juce::ImageCache::getFromHashCode (hash);

    if (! image.isValid())
    {
        image = juce::ImageFileFormat::loadFrom (BinaryData::LogoForFilePage_png,
                                                 (size_t) BinaryData::LogoForFilePage_pngSize);
        juce::ImageCache::addImageToCache (image, hash);
    }

    // The member holds a reference to the pixels, which keeps the image cache from dropping them
    // as unused, and gives the returned reference something lasting to point to.
    logo = image;
    return logo;
}

//==============================================================================
int GuiFactory::getCellSize() const
{
    return cellSizeOf (controller);
}

void GuiFactory::createIconButton (XandrelButton& target, const juce::String& iconName, int labelInset,
                                   juce::Colour colour, int labelMode)
{
    // Three separate drawables are needed because painting changes the shape inside each one.
    auto normal = getIcon (iconName);
    auto darker = normal->createCopy();
    auto brighter = normal->createCopy();

    const auto paint = [this] (juce::Drawable& drawable, juce::Colour fill)
    {
        // Only the first shape named "Shape" is filled. An empty drawable from a missing icon has
        // none, so the button is then set up without a picture and nothing fails.
        if (auto* shape = findShape (&drawable, "Shape"))
            shape->setFill (fill);
    };
    paint (*normal, colour);
    paint (*darker, colour.darker (0.4f));
    paint (*brighter, colour.brighter (0.4f));

    auto& button = target.getButton();
    // The click-toggle flag is read here once, so it must be set on the target's button before
    // this call; changing it afterwards does not change the images. A button that toggles on click
    // gets the three basic images only, the other kind also gets a set for its on state, with the
    // darker copy as the normal one.
    if (button.getClickingTogglesState())
        button.setImages (normal.get(), brighter.get(), darker.get());
    else
        button.setImages (normal.get(), brighter.get(), darker.get(), nullptr,
                          darker.get(), normal.get(), brighter.get());

    target.setLabelInset (labelInset);
    target.setLabelSide (labelMode);

    auto& label = target.getLabel();
    label.setColour (juce::Label::textColourId, juce::Colour (XandrelColours::white));
    label.setJustificationType (juce::Justification::centred);
}

// Draws one shape in four colours, one drawable for each pairing of off or on with normal or
// mouse-over. The shape comes in pixels, already scaled by the caller, and its corners are rounded
// by 2 pixels whatever the cell size.
std::unique_ptr<IconButton> GuiFactory::createDrawnButton (const juce::String& name, const juce::Path& shape,
                                                           DrawnColours colours)
{
    auto button = std::make_unique<IconButton> (this, name);
    const auto rounded = shape.createPathWithRoundedCorners (2.0f);

    const auto image = [&rounded] (juce::uint32 colour)
    {
        auto path = std::make_unique<juce::DrawablePath>();
        path->setPath (rounded);
        path->setFill (juce::Colour (colour));
        // The outline is switched off, so the fill colour alone marks the state.
        path->setStrokeFill (juce::Colours::transparentBlack);
        path->setStrokeThickness (0.0f);
        return path;
    };

    const auto normal = image (colours.normal), over = image (colours.over);
    const auto normalOn = image (colours.normalOn), overOn = image (colours.overOn);
    button->setImages (normal.get(), over.get(), nullptr, nullptr, normalOn.get(), overOn.get());
    return button;
}

namespace
{
// The corners are fractions of the cell size c, with y pointing down. For c = 30 the play shape
// has corners at about (10, 10), (20, 15) and (10, 20), a triangle pointing right in the middle
// third of the cell.
juce::Path triangle (float c, float x1, float y1, float x2, float y2, float x3, float y3)
{
    juce::Path p;
    p.addTriangle (x1 * c, y1 * c, x2 * c, y2 * c, x3 * c, y3 * c);
    return p;
}

juce::Path square (float c)
{
    // For c = 30 this is a square of side 9.9 whose top left corner is at (9.9, 9.9).
    juce::Path p;
    p.addRectangle (0.33f * c, 0.33f * c, 0.33f * c, 0.33f * c);
    return p;
}

using namespace XandrelColours;
} // namespace

std::unique_ptr<IconButton> GuiFactory::createStopButton()
{
    // The colours follow the order normal, over, normalOn, overOn. The on pair repeats the off
    // pair because the transport panel gives this button no toggle.
    return createDrawnButton ("Stop", square ((float) getCellSize()), { light, white, light, white });
}

std::unique_ptr<IconButton> GuiFactory::createPlayButton()
{
    const auto c = (float) getCellSize();
    // Only the resting off state is dark. Mouse-over and both on states share the bright green, so
    // a button that is on does not change under the mouse.
    return createDrawnButton ("Play", triangle (c, 0.333f, 0.333f, 0.666f, 0.5f, 0.333f, 0.666f),
                              { darkGreen, green, green, green });
}

std::unique_ptr<IconButton> GuiFactory::createRecordButton()
{
    const auto c = (float) getCellSize();
    juce::Path dot;
    dot.addEllipse (0.33f * c, 0.33f * c, 0.33f * c, 0.33f * c);
    return createDrawnButton ("Record", dot, { darkRed, red, red, red });
}

// Both arrow buttons are named "Left"; callers tell them apart by their place.
std::unique_ptr<IconButton> GuiFactory::createRightArrowButton()
{
    const auto c = (float) getCellSize();
    return createDrawnButton ("Left", triangle (c, 0.333f, 0.333f, 0.666f, 0.5f, 0.333f, 0.666f),
                              { light, white, light, white });
}

std::unique_ptr<IconButton> GuiFactory::createLeftArrowButton()
{
    // The play triangle mirrored: its tip is at x = 0.333 of the cell instead of 0.666.
    const auto c = (float) getCellSize();
    return createDrawnButton ("Left", triangle (c, 0.666f, 0.333f, 0.333f, 0.5f, 0.666f, 0.666f),
                              { light, white, light, white });
}

// Off and on use the same icon. The on state shows in the button background, which JUCE draws
// behind the image in this style and colours by the toggle state.
std::unique_ptr<juce::DrawableButton> GuiFactory::createArchiveIconButton (const juce::String& name,
                                                                           const juce::String& iconName)
{
    auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageOnButtonBackground);
    const auto icon = getIcon (iconName);
    // The button makes its own copies of the drawables, so the local icon may go at the end of
    // this method.
    button->setImages (icon.get(), icon.get(), nullptr, nullptr, icon.get(), icon.get());
    return button;
}

std::unique_ptr<juce::DrawableButton> GuiFactory::createLoopButton()    { return createArchiveIconButton ("Loop", "LoopIcon.svg"); }
std::unique_ptr<juce::DrawableButton> GuiFactory::createPlusButton()    { return createArchiveIconButton ("Plus", "PlusIcon.svg"); }
std::unique_ptr<juce::DrawableButton> GuiFactory::createMinusButton()   { return createArchiveIconButton ("Minus", "MinusIcon.svg"); }
std::unique_ptr<juce::DrawableButton> GuiFactory::createZoomInButton()  { return createArchiveIconButton ("Zoom In", "ZoomInIcon.svg"); }
std::unique_ptr<juce::DrawableButton> GuiFactory::createZoomOutButton() { return createArchiveIconButton ("Zoom Out", "ZoomOutIcon.svg"); }

namespace
{
    /** The panel of that class showing the object, when the selection is one. */
    template <typename Object, typename Panel>
    std::unique_ptr<juce::Component> panelFor (Selectable* selected, Controller* controller, GuiFactory* factory,
                                               void (Panel::*show) (Object*))
    {
        // Both types are deduced from the setter alone: &NodePropertyPanel::setNode makes the
        // panel class NodePropertyPanel and the object class Node. Null means "not this class" and
        // lets the caller try the next line.
        auto* object = dynamic_cast<Object*> (selected);

        if (object == nullptr)
            return nullptr;

        auto panel = std::make_unique<Panel> (controller, factory);
        (panel.get()->*show) (object);
        return panel;
    }
}

std::unique_ptr<juce::Component> GuiFactory::createPropertyPanel (Selectable* selected)
{
    if (selected == nullptr || controller == nullptr)
        return nullptr;

    // Tested in this order, the first match decides: every address kind is an Address.
    if (auto p = panelFor (selected, controller, this, &AddressPropertyPanel::setAddress))               return p;
    if (auto p = panelFor (selected, controller, this, &ExpanderBucketPropertyPanel::setExpanderBucket)) return p;
    if (auto p = panelFor (selected, controller, this, &LocationPropertyPanel::setLocation))             return p;
    if (auto p = panelFor (selected, controller, this, &MappingEntityPropertyPanel::setMappingEntity))   return p;
    if (auto p = panelFor (selected, controller, this, &NodePropertyPanel::setNode))                     return p;

    // Written out because setTypeTag() also needs the node selected at this moment, which the
    // helper's one-argument setter cannot carry.
    if (auto* tag = dynamic_cast<TypeTag*> (selected))
    {
        auto panel = std::make_unique<TypeTagPropertyPanel> (controller, this);
        panel->setTypeTag (tag, controller->getSelector().getSelectedNode());
        return panel;
    }

    if (auto p = panelFor (selected, controller, this, &TypeTagStringPropertyPanel::setTypeTagString))       return p;
    if (auto p = panelFor (selected, controller, this, &PresetPropertyPanel::setPreset))                     return p;
    if (auto p = panelFor (selected, controller, this, &AddressInstancePropertyPanel::setAddressInstance))   return p;
    if (auto p = panelFor (selected, controller, this, &IndexPointPropertyPanel::setIndexPoint))             return p;
    if (auto p = panelFor (selected, controller, this, &RecorderTakePropertyPanel::setRecorderTake))         return p;
    if (auto p = panelFor (selected, controller, this, &KeyframePropertyPanel::setKeyframe))                 return p;
    if (auto p = panelFor (selected, controller, this, &ClipLanePropertyPanel::setClipLane))                 return p;
    if (auto p = panelFor (selected, controller, this, &ClipPropertyPanel::setMessageClip))                  return p;

    // The transport is only recognised by class here; its panel is given the controller and not
    // the object.
    if (dynamic_cast<GlobalTransport*> (selected) != nullptr)
        return std::make_unique<GlobalTransportPropertyPanel> (controller, this);

    return nullptr;
}

//==============================================================================
std::unique_ptr<juce::PropertyComponent> GuiFactory::createTempoPropertyComponent (int kind)
{
    // A missing controller or model leaves the transport null. That rules out the speed row, which
    // edits a value of the transport, but not the tempo row, which is given the controller only.
    auto* model = controller != nullptr ? controller->getModel() : nullptr;
    auto* transport = model != nullptr ? model->getGlobalTransport() : nullptr;

    // The last two numbers are floats widened to double, so 0.166f arrives as about 0.16599999 and
    // not as 0.166.
    if (kind == GlobalTransport::hoursMinutesSeconds && transport != nullptr)
        return std::make_unique<SingleNumberPropertyComponent> (transport->getPlaybackSpeedValue(), "Speed:",
                                                                "Multiplier: ", controller, 2,
                                                                static_cast<double> (0.166f),
                                                                static_cast<double> (4.166f));

    if (kind == GlobalTransport::barsBeatsSixteenths)
        return std::make_unique<TempoTimeSignaturePropertyComponent> ("Tempo, TimeSig:", controller);

    return nullptr;
}

std::unique_ptr<juce::PropertyComponent> GuiFactory::createMusicalTimePropertyComponent (int kind, juce::Value& time,
                                                                                        const juce::String& name)
{
    // The same value goes to either row, so the format changes how the time is shown and edited,
    // not which time it is. No transport is looked up, unlike for the tempo row.
    if (kind == GlobalTransport::hoursMinutesSeconds)
        return std::make_unique<TimePropertyComponent> (time, name, controller);

    if (kind == GlobalTransport::barsBeatsSixteenths)
        return std::make_unique<MusicalTimePropertyComponent> (time, name, controller);

    return nullptr;
}
