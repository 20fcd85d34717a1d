#include "GUI/Components/CommonComponents/DropPlacement.h"

#include <gtest/gtest.h>

namespace
{
    /** Moves the named rows of the list one after the other to the indices the drop asks
        for, as the model's moves do (each index is the row's final place). */
    juce::String dropInto (juce::String list, const juce::String& moved, int insertIndex)
    {
        juce::Array<int> places;

        for (auto row : moved)
            places.add (list.indexOfChar (row));

        const auto indices = DropPlacement::indicesFor (places, insertIndex);
        juce::StringArray rows;

        for (auto row : list)
            rows.add (juce::String::charToString (row));

        for (int i = 0; i < moved.length(); ++i)
            rows.move (rows.indexOf (juce::String::charToString (moved[i])), indices[i]);

        return rows.joinIntoString ({});
    }
}

TEST (DropPlacement, RowsOfTheListLandBetweenTheTwoRowsTheyWereDroppedBetween)
{
    struct Case { const char* list; const char* moved; int insertIndex; const char* expected; };

    const Case cases[] = {
        { "ABC", "A", 2, "BAC" },             // downwards, between B and C
        { "ABC", "A", 3, "BCA" },             // below the last row
        { "ABC", "C", 1, "ACB" },             // upwards
        { "ABC", "C", 0, "CAB" },
        { "ABC", "B", 1, "ABC" },             // onto its own place, above or below itself
        { "ABC", "B", 2, "ABC" },
        { "ABCDEF", "AB", 4, "CDABEF" },      // several from above
        { "ABCDEF", "EF", 1, "AEFBCD" },      // several from below
        { "ABCDEF", "BE", 3, "ACBEDF" },      // from both sides, in their order
        { "ABCDEF", "EB", 3, "ACEBDF" },
        { "ABCDEF", "ACF", 3, "BACFDE" },
        { "ABCDEF", "CD", 3, "ABCDEF" },      // around the drop point: nothing changes
    };

    for (const auto& c : cases)
        EXPECT_EQ (dropInto (c.list, c.moved, c.insertIndex), juce::String (c.expected))
            << c.moved << " of " << c.list << " at " << c.insertIndex;
}

TEST (DropPlacement, RowsFromElsewhereGoAtTheInsertIndexInTurnAndAnAppendStaysAnAppend)
{
    constexpr auto elsewhere = DropPlacement::fromElsewhere;

    EXPECT_EQ (DropPlacement::indexFor (elsewhere, 2), 2);
    EXPECT_EQ (DropPlacement::indicesFor ({ elsewhere, elsewhere, 0 }, 2), (juce::Array<int> { 2, 3, 3 }));
    EXPECT_EQ (DropPlacement::indexFor (0, -1), -1);
    EXPECT_EQ (DropPlacement::indicesFor ({ 3, elsewhere }, -1), (juce::Array<int> { -1, -1 }));
}
