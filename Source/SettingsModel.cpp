/*
 * Keeps the settings in a ValueTree guarded by a lock and exposes many of them as juce::Value
 * objects. Construction fills in defaults, overwrites the layout sizes and binds the Values to
 * their keys; afterwards a change to a Value comes back through valueChanged and is written to the
 * tree. Some switches and numbers are read through mirrors of their Values. The palette, the
 * recent files and the shortening of addresses for display are handled here too.
 */
#include "SettingsModel.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"

#include <cmath>

namespace
{
    struct Default
    {
        const char* key;
        juce::var value;
    };

    // The order of first setting, which is the order of attributes in "Settings.xml".
    const std::vector<Default>& defaults()
    {
        // Each key is the name under which the value is saved, and bind must use the same
        // spelling, "outgoingingLogSwitch" included; a key that differs would bind to an absent
        // setting.
        static const std::vector<Default> table {
            { "cellSize", 50 },
            { "doubleClickTimeOut", 400 },
            { "resetAddressPattern", "Reset" },
            { "addressAddedAddressPattern", "Add_synth" },
            { "addressRemovedAddressPattern", "Remove_synth" },
            { "addressMovedAddressPattern", "Move_synth" },
            { "addressRenamedAddressPattern", "Rename_synth" },
            { "queryModelAddressPattern", "?" },
            { "queryModelWhenRecording", true },
            { "echoModelOnLoad", true },
            { "modelEventsSwitch", true },
            { "modelEventsIP", "127.0.0.1" },
            { "modelEventsPort", 7000 },
            { "incomingModelPort", 5432 },
            { "buildNamespaces", true },
            { "buildAddressHierarchy", true },
            { "enableFeedbackDetection", true },
            { "feedbackThreshold", 2 },
            { "feedbackCount", 30 },
            { "recentFilesList", juce::String() },
            { "incomingLogSwitch", true },
            { "outgoingingLogSwitch", true },
            { "mouseTouchSwitch", false },
        };
        return table;
    }

    // Set on every construction, replacing what a file holds.
    const std::vector<Default>& fixedLayout()
    {
        static const std::vector<Default> table {
            { "margin", 1 }, { "treeWidth", 200 }, { "cellPaneWidth", 10 }, { "cellPaneHeight", 10 },
            { "meWindowWidth", 750 }, { "meWindowHeight", 750 }, { "labelHeight", 20 },
        };
        return table;
    }

    // The limits apply when a setting is read, not when it is stored: a cellSize of 500 stays 500
    // in the tree and is answered as 200.
    constexpr int minCellSize = 20, maxCellSize = 200;
    constexpr int minDoubleClickMs = 100, maxDoubleClickMs = 2000;

    const juce::uint32 fixedPaletteColours[] = { 0xff394fa8, 0xff00a6ff, 0xff5cf700, 0xfff7ea00, 0xffff7500, 0xffdc401a };
}

SettingsModel::SettingsModel()
{
    random.setSeedRandomly();
    setDefaults (false);
    bind();
}

SettingsModel::SettingsModel (const juce::XmlElement& element)
{
    random.setSeedRandomly();
    settings = juce::ValueTree::fromXml (element);

    // An invalid tree cannot hold properties, so the defaults below need a valid one to go into.
    if (! settings.isValid())
        settings = juce::ValueTree ("Whatever");

    // Values from the file win. One that holds only cellSize 80 keeps it and gets, among others,
    // doubleClickTimeOut 400.
    setDefaults (true);
    bind();
}

SettingsModel::~SettingsModel()
{
    // The bindings point at Value members, which are still alive in this body; detaching now keeps
    // a late change from calling a destroyed listener.
    for (auto& binding : bindings)
        ValueListeners::detach (*binding.value, this);
}

void SettingsModel::setDefaults (bool onlyWhereMissing)
{
    const juce::ScopedLock sl (lock);

    for (auto& d : defaults())
        if (! onlyWhereMissing || ! settings.hasProperty (d.key))
            settings.setProperty (d.key, d.value, nullptr);
}

void SettingsModel::bindTo (juce::Value& value, const juce::Identifier& key)
{
    // The Value starts with a copy of the setting. From then on changes flow only from the Value
    // to the tree: a later setSetting on the same key does not reach the Value.
    value = ScopedLockingValueSource::makeValue (getSetting (key));
    bindings.add ({ key, &value });
    // Attached only once the Value has its final source, since the assignment above replaces the
    // source. The binding stores the member's address, so the Value must live as long as this
    // object.
    ValueListeners::attach (value, this);
}

void SettingsModel::bind()
{
    // Runs for loaded settings as well: a file's treeWidth of 300 becomes 200 again.
    for (auto& d : fixedLayout())
        setSetting (d.key, d.value);

    boldFont = std::make_unique<juce::Font> (12.0f, juce::Font::bold);
    italicFont = std::make_unique<juce::Font> (12.0f, juce::Font::italic);
    plainFont = std::make_unique<juce::Font> (12.0f, juce::Font::plain);

    bindTo (doubleClickTimeOut, "doubleClickTimeOut");
    // Reads the Value bound just above, so it has to follow that binding. The time-out is global
    // to JUCE's mouse handling.
    juce::MouseEvent::setDoubleClickTimeout (getDoubleClickTimeOut());

    bindTo (modelEventsSwitch, "modelEventsSwitch");
    bindTo (echoModelOnLoad, "echoModelOnLoad");
    bindTo (modelEventsIP, "modelEventsIP");
    bindTo (modelEventsPort, "modelEventsPort");
    bindTo (incomingModelPort, "incomingModelPort");
    bindTo (buildNamespaces, "buildNamespaces");
    bindTo (buildAddressHierarchy, "buildAddressHierarchy");

    recentFiles.setMaxNumberOfItems (10);
    recentFiles.restoreFromString (getSetting ("recentFilesList").toString());

    bindTo (enableFeedbackDetection, "enableFeedbackDetection");
    bindTo (feedbackCount, "feedbackCount");
    bindTo (feedbackThreshold, "feedbackThreshold");
    // Mirrors are made after their Values are bound, because bindTo gives each Value a new source.
    feedbackDetectionMirror = std::make_unique<ValueMirror<bool>> (enableFeedbackDetection);
    feedbackCountMirror = std::make_unique<ValueMirror<int>> (feedbackCount);
    feedbackThresholdMirror = std::make_unique<ValueMirror<int>> (feedbackThreshold);
    bindTo (incomingLogSwitch, "incomingLogSwitch");
    bindTo (outgoingLogSwitch, "outgoingingLogSwitch");
    incomingLogMirror = std::make_unique<ValueMirror<bool>> (incomingLogSwitch);
    outgoingLogMirror = std::make_unique<ValueMirror<bool>> (outgoingLogSwitch);
    bindTo (mouseTouchSwitch, "mouseTouchSwitch");

    bindTo (resetAddressPattern, "resetAddressPattern");
    bindTo (addressAddedAddressPattern, "addressAddedAddressPattern");
    bindTo (addressRemovedAddressPattern, "addressRemovedAddressPattern");
    bindTo (addressMovedAddressPattern, "addressMovedAddressPattern");
    bindTo (addressRenamedAddressPattern, "addressRenamedAddressPattern");
    // Has no entry in the default table, so without a saved setting this Value starts out void.
    bindTo (queryModelOnLoad, "queryModelOnLoad");
    bindTo (queryModelWhenRecording, "queryModelWhenRecording");
}

void SettingsModel::valueChanged (juce::Value& value)
{
    for (auto& binding : bindings)
    {
        // JUCE may pass a Value object other than the registered one, so the binding is found by
        // the shared source and not by address.
        if (value.refersToSameSourceAs (*binding.value))
        {
            const auto newValue = value.getValue();

            // A setting that was never set ("queryModelOnLoad") stays absent until written.
            if (! newValue.isVoid() || hasSetting (binding.key))
                setSetting (binding.key, newValue);

            break;
        }
    }

    // Sends the limited number on: a time-out of 5000 is stored as 5000, but JUCE is given 2000.
    if (value.refersToSameSourceAs (doubleClickTimeOut))
        juce::MouseEvent::setDoubleClickTimeout (getDoubleClickTimeOut());
}

//==============================================================================
juce::var SettingsModel::getSetting (const juce::Identifier& key) const
{
    const juce::ScopedLock sl (lock);
    // The var is copied out while the lock is held, so the caller's copy is unaffected by later
    // writes.
    return settings.getProperty (key);
}

bool SettingsModel::hasSetting (const juce::Identifier& key) const
{
    const juce::ScopedLock sl (lock);
    return settings.hasProperty (key);
}

void SettingsModel::setSetting (const juce::Identifier& key, const juce::var& value)
{
    const juce::ScopedLock sl (lock);
    settings.setProperty (key, value, nullptr);
}

// The list of recent files is included as storeRecentFiles last wrote it, so call that first when
// saving.
std::unique_ptr<juce::XmlElement> SettingsModel::createXml() const
{
    const juce::ScopedLock sl (lock);
    return settings.createXml();
}

int SettingsModel::getCellSize() const
{
    // Read from the tree directly, as cellSize has no bound Value here; setSetting therefore takes
    // effect at the next call.
    return juce::jlimit (minCellSize, maxCellSize, static_cast<int> (getSetting ("cellSize")));
}

// An eighth of the limited size: 6.25 for the default 50, and between 2.5 and 25 overall.
float SettingsModel::getCellSizeEighth() const       { return static_cast<float> (getCellSize()) * 0.125f; }
int SettingsModel::getTreeWidth() const              { return static_cast<int> (getSetting ("treeWidth")); }
float SettingsModel::getLabelHeight() const          { return static_cast<float> (getSetting ("labelHeight")); }
int SettingsModel::getDoubleClickTimeOut() const
{
    return juce::jlimit (minDoubleClickMs, maxDoubleClickMs, static_cast<int> (doubleClickTimeOut.getValue()));
}

int SettingsModel::getFeedbackCount() const          { return feedbackCountMirror->get(); }
int SettingsModel::getFeedbackThreshold() const      { return feedbackThresholdMirror->get(); }
bool SettingsModel::isFeedbackDetectionEnabled() const { return feedbackDetectionMirror->get(); }
bool SettingsModel::isIncomingLogOn() const          { return incomingLogMirror->get(); }
bool SettingsModel::isOutgoingLogOn() const          { return outgoingLogMirror->get(); }

juce::String SettingsModel::getResetAddressPattern() const          { return resetAddressPattern.toString(); }
juce::String SettingsModel::getAddressAddedAddressPattern() const   { return addressAddedAddressPattern.toString(); }
juce::String SettingsModel::getAddressRemovedAddressPattern() const { return addressRemovedAddressPattern.toString(); }
juce::String SettingsModel::getAddressMovedAddressPattern() const   { return addressMovedAddressPattern.toString(); }
juce::String SettingsModel::getAddressRenamedAddressPattern() const { return addressRenamedAddressPattern.toString(); }

// Goes through the Value, whose listener then stores the setting. Writing the tree with setSetting
// would leave the Value, and the mirror that isIncomingLogOn reads, unchanged.
void SettingsModel::switchOffIncomingLog() { incomingLogSwitch.setValue (false); }
void SettingsModel::switchOffOutgoingLog() { outgoingLogSwitch.setValue (false); }

//==============================================================================
void SettingsModel::loadPaletteFromImage (const juce::XmlElement& paletteDocument)
{
    // Without a "FromImage" child this is an invalid tree, the loop does nothing and only the
    // fixed colours are added.
    paletteTree = juce::ValueTree::fromXml (paletteDocument).getChildWithName ("FromImage");

    // Components are fractions from 0 to 1 and a missing one counts as 0. Alpha is set to 1, so
    // image colours are opaque.
    for (const auto& colour : paletteTree)
        palette.add (juce::Colour::fromFloatRGBA (static_cast<float> (colour.getProperty ("R", 0.0)),
                                                  static_cast<float> (colour.getProperty ("G", 0.0)),
                                                  static_cast<float> (colour.getProperty ("B", 0.0)),
                                                  1.0f));

    // Appended after the image's colours, so the indices of the fixed ones depend on how many the
    // image gave: with 10, they begin at 10.
    for (auto argb : fixedPaletteColours)
        palette.add (juce::Colour (argb));
}

juce::Colour SettingsModel::getPaletteColour (int index) const
{
    // Negative or too large indices give the default colour, which is transparent black.
    return juce::isPositiveAndBelow (index, palette.size()) ? palette.getUnchecked (index) : juce::Colour();
}

int SettingsModel::getRandomPaletteIndex()
{
    const int n = palette.size();
    // nextInt needs a positive limit. An empty palette yields 0 to 99, for which getPaletteColour
    // answers the default colour as long as the palette stays empty.
    return random.nextInt (n > 0 ? n : 100);
}

juce::RecentlyOpenedFilesList& SettingsModel::getRecentFiles()
{
    // Drops vanished files from the list only; the stored text follows at the next
    // storeRecentFiles.
    recentFiles.removeNonExistentFiles();
    return recentFiles;
}

void SettingsModel::storeRecentFiles()
{
    const auto text = recentFiles.toString();

    // Writes only when the text differs, leaving the tree untouched otherwise.
    if (getSetting ("recentFilesList").toString() != text)
        setSetting ("recentFilesList", text);
}

//==============================================================================
juce::String shortenAddressForWidth (const juce::Font& font, const juce::String& text, int maxWidth)
{
    auto widthOf = [&font] (const juce::String& t) { return static_cast<int> (std::ceil (font.getStringWidthFloat (t))); };

    // Keeps 5 units spare. The comparison is strict here but not in the loop below: at a maximum
    // of 100, a full text 95 wide is shortened, while a candidate 95 wide is accepted.
    if (widthOf (text) + 5 < maxWidth)
        return text;

    juce::StringArray parts;
    parts.addTokens (text, "/", {});
    // The leading slash produces an empty first part, which would otherwise count as a level.
    // Parts made of spaces are kept.
    parts.removeEmptyStrings (false);

    // With a single part there is nothing to drop, so the text is returned even when it is too
    // wide.
    if (parts.size() <= 1)
        return text;

    juce::String candidate;

    // Drops parts from the front until the rest fits: "/synth/osc/freq" becomes ".../osc/freq",
    // then ".../freq". The last part is never dropped, so the result can still exceed the width.
    while (parts.size() > 1)
    {
        parts.remove (0);
        candidate = ".../" + parts.joinIntoString ("/");

        if (widthOf (candidate) + 5 <= maxWidth)
            break;
    }

    return candidate;
}
