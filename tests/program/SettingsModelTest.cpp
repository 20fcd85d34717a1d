#include "SettingsModel.h"

#include <gtest/gtest.h>

namespace
{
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
    EXPECT_EQ (settings.getTreeWidth(), 200);
    EXPECT_EQ (settings.getFeedbackCount(), 12);
    EXPECT_FALSE (static_cast<bool> (settings.getOutgoingLogSwitchValue().getValue()));
    EXPECT_TRUE (static_cast<bool> (settings.getQueryModelOnLoadValue().getValue()));
    EXPECT_EQ (settings.getFeedbackThreshold(), 2); // missing: default
}

TEST (SettingsModel, WritingABoundValueChangesTheSetting)
{
    SettingsModel settings;
    settings.getModelEventsPortValue().setValue (7100);
    settings.getQueryModelOnLoadValue().setValue (true);
    settings.switchOffIncomingLog();

    auto xml = settings.createXml();
    EXPECT_EQ (xml->getIntAttribute ("modelEventsPort"), 7100);
    EXPECT_TRUE (xml->getBoolAttribute ("queryModelOnLoad"));
    EXPECT_FALSE (xml->getBoolAttribute ("incomingLogSwitch"));

    // Readers of the same setting through another accessor see the change.
    auto copy = settings.getModelEventsSwitchValue();
    copy.setValue (false);
    EXPECT_FALSE (static_cast<bool> (settings.getSetting ("modelEventsSwitch")));
}

TEST (SettingsModel, RecentFilesKeepTheFirstTen)
{
    juce::StringArray lines;
    for (int i = 0; i < 12; ++i)
        lines.add ("/tmp/file" + juce::String (i) + ".qel");

    juce::XmlElement xml ("Whatever");
    xml.setAttribute ("recentFilesList", lines.joinIntoString ("\n"));
    SettingsModel settings (xml);

    // The file list is read raw; getRecentFiles drops vanished files.
    settings.storeRecentFiles();
    EXPECT_EQ (juce::StringArray::fromLines (settings.getSetting ("recentFilesList").toString()).size(), 10);
}

TEST (SettingsModel, PaletteOfTheDocumentThenSixFixedColours)
{
    SettingsModel settings;
    EXPECT_EQ (settings.getNumPaletteColours(), 0);

    juce::XmlElement document ("XandrelColours");
    auto* fromImage = document.createNewChildElement ("FromImage");
    for (int i = 0; i < 211; ++i)
    {
        auto* colour = fromImage->createNewChildElement ("Colour");
        colour->setAttribute ("B", 0.0);
        colour->setAttribute ("G", 0.5);
        colour->setAttribute ("R", 1.0);
    }

    settings.loadPaletteFromImage (document);
    EXPECT_EQ (settings.getNumPaletteColours(), 217);
    EXPECT_EQ (settings.getPaletteColour (0), juce::Colour::fromFloatRGBA (1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ (settings.getPaletteColour (216), juce::Colour (0xffdc401a));
    EXPECT_EQ (settings.getPaletteColour (217), juce::Colour());
    EXPECT_EQ (settings.getPaletteColour (-1), juce::Colour());

    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE (juce::isPositiveAndBelow (settings.getRandomPaletteIndex(), 217));
}
