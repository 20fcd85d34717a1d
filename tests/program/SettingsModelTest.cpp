/*
 * Checks how SettingsModel fills its settings from defaults or XML, hands them out and writes them
 * back. Most tests build a model, change it through the values it exposes or the XML it is given,
 * and compare the getters with what createXml() returns. A getter may clamp what it reads while
 * the stored text stays as it was. The double-click time also reaches JUCE's process-wide setting,
 * so it outlasts the model that set it. The last test covers the shortening of addresses to a
 * given width.
 */
#include "SettingsModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Keeps the order of the attributes, so comparing the result checks their sequence as well as
    // their names.
    juce::StringArray attributeNames (const juce::XmlElement& xml)
    {
        juce::StringArray names;
        for (int i = 0; i < xml.getNumAttributes(); ++i)
            names.add (xml.getAttributeName (i));
        return names;
    }
}

TEST (SettingsModel, DefaultTreeInFileOrder)
{
    SettingsModel settings;
    auto xml = settings.createXml();

    // The names are keys in saved files, so the spelling counts: outgoingingLogSwitch has to stay
    // as it is for existing files to be read.
    const juce::StringArray expected {
        "cellSize", "doubleClickTimeOut", "resetAddressPattern", "addressAddedAddressPattern",
        "addressRemovedAddressPattern", "addressMovedAddressPattern", "addressRenamedAddressPattern",
        "queryModelAddressPattern", "queryModelWhenRecording", "echoModelOnLoad", "modelEventsSwitch",
        "modelEventsIP", "modelEventsPort", "incomingModelPort", "buildNamespaces", "buildAddressHierarchy",
        "enableFeedbackDetection", "feedbackThreshold", "feedbackCount", "recentFilesList", "incomingLogSwitch",
        "outgoingingLogSwitch", "mouseTouchSwitch", "margin", "treeWidth", "cellPaneWidth", "cellPaneHeight",
        "meWindowWidth", "meWindowHeight", "labelHeight" };

    EXPECT_EQ (xml->getTagName(), "Whatever");
    EXPECT_EQ (attributeNames (*xml), expected);
    // This setting is missing from a fresh model, yet its value reads as false; it enters the XML
    // once it is set.
    EXPECT_FALSE (settings.hasSetting ("queryModelOnLoad"));
    EXPECT_FALSE (static_cast<bool> (settings.getQueryModelOnLoadValue().getValue()));

    EXPECT_EQ (settings.getFeedbackThreshold(), 2);
    EXPECT_EQ (settings.getFeedbackCount(), 30);
    EXPECT_TRUE (settings.isFeedbackDetectionEnabled());
    EXPECT_EQ (settings.getModelEventsIPValue().toString(), "127.0.0.1");
    EXPECT_EQ (static_cast<int> (settings.getModelEventsPortValue().getValue()), 7000);
    EXPECT_EQ (static_cast<int> (settings.getIncomingModelPortValue().getValue()), 5432);
    EXPECT_EQ (settings.getAddressAddedAddressPattern(), "Add_synth");
}

TEST (SettingsModel, ReadingAFileKeepsItsValuesButNotTheLayout)
{
    auto xml = juce::parseXML (R"(<Whatever cellSize="60" treeWidth="300" feedbackCount="12"
                                    outgoingingLogSwitch="0" queryModelOnLoad="1"/>)");
    SettingsModel settings (*xml);

    EXPECT_EQ (settings.getCellSize(), 60);
    // The file says 300 but the getter gives 200: this width is not taken from the file, while the
    // cell size of 60 is.
    EXPECT_EQ (settings.getTreeWidth(), 200);
    EXPECT_EQ (settings.getFeedbackCount(), 12);
    EXPECT_FALSE (static_cast<bool> (settings.getOutgoingLogSwitchValue().getValue()));
    EXPECT_TRUE (static_cast<bool> (settings.getQueryModelOnLoadValue().getValue()));
    EXPECT_EQ (settings.getFeedbackThreshold(), 2); // missing: default
}

TEST (SettingsModel, WritingABoundValueChangesTheSetting)
{
    SettingsModel settings;
    // The getter returns a juce::Value tied to the setting, so writing to the temporary changes
    // the model itself.
    settings.getModelEventsPortValue().setValue (7100);
    settings.getQueryModelOnLoadValue().setValue (true);
    settings.switchOffIncomingLog();

    auto xml = settings.createXml();
    EXPECT_EQ (xml->getIntAttribute ("modelEventsPort"), 7100);
    EXPECT_TRUE (xml->getBoolAttribute ("queryModelOnLoad"));
    EXPECT_FALSE (xml->getBoolAttribute ("incomingLogSwitch"));

    // Readers of the same setting through another accessor see the change.
    auto copy = settings.getModelEventsSwitchValue();
    // Copies of a juce::Value share one source, so setting the copy is enough to change the
    // setting.
    copy.setValue (false);
    EXPECT_FALSE (static_cast<bool> (settings.getSetting ("modelEventsSwitch")));
}

TEST (SettingsModel, RecentFilesKeepTheFirstTen)
{
    juce::StringArray lines;
    for (int i = 0; i < 12; ++i)
        lines.add ("/tmp/file" + juce::String (i) + ".qel");

    juce::XmlElement xml ("Whatever");
    // The whole list is one attribute with a path on each line, which is why the result is split
    // into lines before counting: 12 go in and 10 remain.
    xml.setAttribute ("recentFilesList", lines.joinIntoString ("\n"));
    SettingsModel settings (xml);

    // The file list is read raw; getRecentFiles drops vanished files.
    settings.storeRecentFiles();
    EXPECT_EQ (juce::StringArray::fromLines (settings.getSetting ("recentFilesList").toString()).size(), 10);
}

TEST (SettingsModel, PaletteOfTheDocumentThenSixFixedColours)
{
    SettingsModel settings;
    // The six fixed colours are not there until a document is loaded.
    EXPECT_EQ (settings.getNumPaletteColours(), 0);

    juce::XmlElement document ("XandrelColours");
    auto* fromImage = document.createNewChildElement ("FromImage");
    for (int i = 0; i < 211; ++i)
    {
        auto* colour = fromImage->createNewChildElement ("Colour");
        // The channels are found by name, not position: B 0.0, G 0.5 and R 1.0 must come out as
        // red 1.0, green 0.5, blue 0.0.
        colour->setAttribute ("B", 0.0);
        colour->setAttribute ("G", 0.5);
        colour->setAttribute ("R", 1.0);
    }

    settings.loadPaletteFromImage (document);
    // 211 colours from the document plus 6 fixed ones. The document fills indices 0 to 210 and the
    // fixed ones 211 to 216, so 216 is the last valid index; 217 and -1 give a default colour.
    EXPECT_EQ (settings.getNumPaletteColours(), 217);
    EXPECT_EQ (settings.getPaletteColour (0), juce::Colour::fromFloatRGBA (1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ (settings.getPaletteColour (216), juce::Colour (0xffdc401a));
    EXPECT_EQ (settings.getPaletteColour (217), juce::Colour());
    EXPECT_EQ (settings.getPaletteColour (-1), juce::Colour());

    // The index is random, so a number of draws are tried; each must lie from 0 to 216.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE (juce::isPositiveAndBelow (settings.getRandomPaletteIndex(), 217));
}

TEST (SettingsModel, LayoutSettingsAreClampedAsTheyAreRead)
{
    // The cell size is held within 20 to 200 and the time within 100 to 2000 ms. Text that is not
    // a number ends at the lower limit, just as "0" does, and "60" with "250" passes through
    // unchanged.
    struct Case { const char* cellSize; int expectedCell; const char* doubleClick; int expectedMs; };
    const Case cases[] = {
        { "0", 20, "0", 100 },
        { "abc", 20, "abc", 100 },
        { "-5", 20, "-400", 100 },
        { "500", 200, "5000", 2000 },
        { "60", 60, "250", 250 },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement xml ("Whatever");
        xml.setAttribute ("cellSize", c.cellSize);
        xml.setAttribute ("doubleClickTimeOut", c.doubleClick);
        SettingsModel settings (xml);

        EXPECT_EQ (settings.getCellSize(), c.expectedCell) << c.cellSize;
        // An eighth of the clamped size, not of the stored text: "500" gives 200 and so 25.
        EXPECT_EQ (settings.getCellSizeEighth(), static_cast<float> (c.expectedCell) * 0.125f) << c.cellSize;
        EXPECT_EQ (settings.getDoubleClickTimeOut(), c.expectedMs) << c.doubleClick;
        // Reading the settings also passes the clamped time on to JUCE, where mouse events take it
        // from.
        EXPECT_EQ (juce::MouseEvent::getDoubleClickTimeout(), c.expectedMs) << c.doubleClick;
        // What the file held is kept, and written back as it was.
        EXPECT_EQ (settings.createXml()->getStringAttribute ("cellSize"), c.cellSize);
    }
}

TEST (SettingsModel, TheBoundDoubleClickTimeSetsTheProgramsAtOnce)
{
    SettingsModel settings;
    EXPECT_EQ (juce::MouseEvent::getDoubleClickTimeout(), 400);

    settings.getDoubleClickTimeOutValue().setValue (700);
    EXPECT_EQ (juce::MouseEvent::getDoubleClickTimeout(), 700);
    EXPECT_EQ (settings.createXml()->getIntAttribute ("doubleClickTimeOut"), 700);

    settings.getDoubleClickTimeOutValue().setValue (10);
    // The clamp holds for bound writes too: 10 reaches JUCE as 100.
    EXPECT_EQ (juce::MouseEvent::getDoubleClickTimeout(), 100);

    // The time is static in JUCE, so it is put back to 400 for whatever runs next in this process.
    settings.getDoubleClickTimeOutValue().setValue (400);
}

TEST (SettingsModel, AFileWrittenReadsBackTheSame)
{
    SettingsModel first;
    // Values that differ from the defaults, so a reader that fell back to its defaults would be
    // caught.
    first.getModelEventsIPValue().setValue ("10.0.0.7");
    first.getOutgoingLogSwitchValue().setValue (false);
    first.getQueryModelOnLoadValue().setValue (true);

    const auto text = first.createXml()->toString();
    auto parsed = juce::parseXML (text);
    ASSERT_NE (parsed, nullptr);
    SettingsModel second (*parsed);

    // Comparing the full text also checks that the order of the attributes survives the round
    // trip.
    EXPECT_EQ (second.createXml()->toString(), text);
    EXPECT_TRUE (text.contains ("outgoingingLogSwitch=\"0\""));
    EXPECT_TRUE (text.contains ("queryModelOnLoad=\"1\""));
    EXPECT_EQ (second.getModelEventsIPValue().toString(), "10.0.0.7");
}

TEST (SettingsModel, AnAddressTooWideLosesItsFirstParts)
{
    const juce::Font font (12.0f, juce::Font::plain);
    // Rounded up to whole pixels, so the figure is not smaller than the real text width.
    auto width = [&font] (const juce::String& t) { return static_cast<int> (std::ceil (font.getStringWidthFloat (t))); };

    struct Case { const char* text; int maxWidth; const char* expected; };
    // Text counts as fitting when 5 pixels are left over. With 5 to spare ".../b/c" is kept, while
    // with 4 another part goes and ".../c" remains. The last part is kept however narrow the
    // space, and a single part is returned unchanged without dots. "//a//b" at exactly its own
    // width lacks the spare pixels, and its parts are just a and b, so it becomes ".../b".
    const Case cases[] = {
        { "/a/b/c", width ("/a/b/c") + 6, "/a/b/c" },                 // fits
        { "/averyveryverylongsinglepart", 10, "/averyveryverylongsinglepart" }, // one part
        { "averyveryverylongsinglepart", 10, "averyveryverylongsinglepart" },
        { "/a/b/c", width (".../b/c") + 5, ".../b/c" },               // too wide: the first part goes
        { "/a/b/c", width (".../b/c") + 4, ".../c" },
        { "/alpha/beta/gamma", 1, ".../gamma" },                      // even the last part is too wide
        { "//a//b", width ("//a//b"), ".../b" },                      // empty parts do not count
    };

    for (const auto& c : cases)
        EXPECT_EQ (shortenAddressForWidth (font, c.text, c.maxWidth), c.expected) << c.text << " in " << c.maxWidth;
}
