/*
 * Checks how the embedded palette document becomes the colours of the settings. The 211 children
 * of FromImage fill indices 0 to 210 and six fixed colours follow at 211 to 216, which gives 217.
 * A second test makes sure that numbers in exponent form are read, both in the embedded document
 * and in a small one.
 */
#include "DocumentOwner.h"
#include "SettingsModel.h"
#include "support/JucePrinters.h"

#include <gtest/gtest.h>

TEST (Palette, TheEmbeddedDocumentGivesTwoHundredSeventeenColours)
{
    auto document = DocumentOwner::parsePaletteDocument();
    ASSERT_NE (document, nullptr);
    ASSERT_TRUE (document->hasTagName ("XandrelColours"));
    auto* fromImage = document->getChildByName ("FromImage");
    ASSERT_NE (fromImage, nullptr);
    EXPECT_EQ (fromImage->getNumChildElements(), 211);

    // The attributes stand in the order B, G, R, so reading them by position as R, G, B would swap
    // red and blue.
    auto* first = fromImage->getFirstChildElement();
    EXPECT_EQ (first->getAttributeName (0) + first->getAttributeName (1) + first->getAttributeName (2), "BGR");

    SettingsModel settings;
    settings.loadPaletteFromImage (*document);
    ASSERT_EQ (settings.getNumPaletteColours(), 217);

    EXPECT_EQ (settings.getPaletteColour (0), juce::Colour::fromFloatRGBA (0.96861225f, 0.3961092f, 0.0f, 1.0f));
    EXPECT_EQ (settings.getPaletteColour (210), juce::Colour::fromFloatRGBA (1.0f, 0.6901961f, 0.0f, 1.0f));

    const juce::uint32 fixed[] = { 0xff394fa8, 0xff00a6ff, 0xff5cf700, 0xfff7ea00, 0xffff7500, 0xffdc401a };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (settings.getPaletteColour (211 + i), juce::Colour (fixed[i])) << i;

    // An index just past either end gives the default colour.
    EXPECT_EQ (settings.getPaletteColour (217), juce::Colour());
    EXPECT_EQ (settings.getPaletteColour (-1), juce::Colour());
}

TEST (Palette, ValuesInExponentFormAreRead)
{
    auto document = DocumentOwner::parsePaletteDocument();
    int exponentValues = 0;

    for (auto* colour : document->getChildByName ("FromImage")->getChildIterator())
        for (int a = 0; a < colour->getNumAttributes(); ++a)
            if (colour->getAttributeValue (a).containsIgnoreCase ("E-"))
            {
                ++exponentValues;
                EXPECT_NEAR (colour->getDoubleAttribute (colour->getAttributeName (a)), 4.411764e-4, 1.0e-10);
            }

    // Without this count the test would pass even if the loop met no exponent value.
    EXPECT_EQ (exponentValues, 1);

    auto small = juce::parseXML (R"(<XandrelColours><FromImage><Colour B="5.0E-1" G="0.0" R="1.0E0"/></FromImage></XandrelColours>)");
    SettingsModel settings;
    settings.loadPaletteFromImage (*small);
    EXPECT_EQ (settings.getPaletteColour (0), juce::Colour::fromFloatRGBA (1.0f, 0.0f, 0.5f, 1.0f));
}
