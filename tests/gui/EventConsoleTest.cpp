/*
 * Checks the event console by filling it with made-up entries and reading back rows, cell texts
 * and painted colours. Entries go in through addEntry, which also trims and selects, or straight
 * into the table model through append when a test needs volume. Colour checks paint a single cell
 * into a small image and collect its bright pixels, so no window is needed.
 */
#include "support/JucePrinters.h"

#include "GUI/Components/ConsoleWindow/MessageWindow.h"

#include <gtest/gtest.h>

namespace
{
    std::unique_ptr<ConsoleEntry> entry (int kind, const juce::String& text)
    {
        return std::make_unique<ConsoleEntry> (ConsoleEntry { kind, text, "9:05:07" });
    }

    /** The colours of the pixels where a cell drew its text. */
    juce::Array<juce::Colour> inkOfCell (EventConsoleTableModel& model, int row, int column)
    {
        juce::Image image (juce::Image::RGB, 100, 24, true);
        {
            // The inner scope ends the Graphics object before the pixels are read, so that drawing
            // still pending in the context has reached the image.
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            model.paintCell (g, row, column, 100, 24, false);
        }

        juce::Array<juce::Colour> ink;

        // Brightness follows the largest channel, so pure red counts as 1.0 and passes, while the
        // half-covered edges of glyphs blend into the black ground and drop out. An empty result
        // means the cell drew nothing bright.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (auto c = image.getPixelAt (x, y); c.getBrightness() > 0.9f)
                    ink.addIfNotAlreadyThere (c);

        return ink;
    }
}

TEST (EventConsole, HoldsAtMostOneMoreThanItsLimitAndDropsTheOldestHundred)
{
    EventConsole console;

    // append does no trimming, so 10001 rows stand before addEntry. One more comes in and the
    // oldest 100 go: 10001 + 1 - 100 = 9902. The text "100" moves up to row 0 and the new entry
    // ends at index 9901.
    for (int i = 0; i < 10001; ++i)
        console.getTableModel().append (entry (3, juce::String (i)));

    console.addEntry (entry (3, "newest"));

    auto& model = console.getTableModel();
    EXPECT_EQ (model.getNumRows(), 9902);
    EXPECT_EQ (model.getCellText (0, 2), "100");
    EXPECT_EQ (model.getCellText (9901, 2), "newest");
    EXPECT_EQ (console.getSelectedRow(), 9901);
    EXPECT_EQ (console.getNumSelectedRows(), 1);
}

TEST (EventConsole, CellsShowTheKindTheTextAndTheTime)
{
    EventConsole console;
    console.addEntry (entry (1, "a warning"));
    console.addEntry (entry (2, "an error"));
    console.addEntry (entry (3, "a notice"));
    console.addEntry (entry (7, "of no kind"));
    auto& model = console.getTableModel();

    struct Row { int row; const char* type; const char* text; };

    for (auto r : { Row { 0, "Warning:", "a warning" }, Row { 1, "Error:", "an error" },
                    Row { 2, "Notification:", "a notice" }, Row { 3, "-", "of no kind" } })
    {
        SCOPED_TRACE (r.row);
        EXPECT_EQ (model.getCellText (r.row, 1), r.type);
        EXPECT_EQ (model.getCellText (r.row, 2), r.text);
        EXPECT_EQ (model.getCellText (r.row, 3), "9:05:07");
        EXPECT_EQ (model.getCellText (r.row, 4), "");
    }

    // Below the last entry nothing, in any column.
    for (int column = 1; column <= 3; ++column)
    {
        EXPECT_EQ (model.getCellText (4, column), "");
        EXPECT_TRUE (inkOfCell (model, 4, column).isEmpty());
    }

    EXPECT_EQ (console.getSelectedRow(), 3);
}

TEST (EventConsole, WarningsAreYellowAndErrorsRedOnlyInTheirTypeCell)
{
    EventConsole console;
    // White has no saturation, yellow and red have full saturation, so the loop below can tell
    // ordinary text from tinted text by saturation alone.
    console.setColour (juce::ListBox::textColourId, juce::Colours::white);
    console.addEntry (entry (1, "WWWW"));
    console.addEntry (entry (2, "EEEE"));
    auto& model = console.getTableModel();

    EXPECT_TRUE (inkOfCell (model, 0, 1).contains (juce::Colour (0xffffff00)));
    EXPECT_TRUE (inkOfCell (model, 1, 1).contains (juce::Colour (0xffff0000)));

    for (int row = 0; row < 2; ++row)
    {
        for (int column : { 2, 3 })
        {
            const auto ink = inkOfCell (model, row, column);
            EXPECT_TRUE (ink.contains (juce::Colours::white)) << row << "/" << column;

            for (auto c : ink)
                EXPECT_LT (c.getSaturation(), 0.05f) << row << "/" << column << " " << c.toDisplayString (true);
        }
    }
}
