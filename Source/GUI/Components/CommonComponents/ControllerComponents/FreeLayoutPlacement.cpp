/*
 * Lays out boxes with one cursor that runs down a column and jumps to the top of the next. place()
 * first sets the cursor, then returns one position per box in the order given; in placeNew mode
 * stored positions pass through and do not move the cursor.
 */
#include "FreeLayoutPlacement.h"

#include <algorithm>

namespace
{
    constexpr int maxSlotTries = 501;

    struct Cursor
    {
        juce::Point<int> p;
        int columnWidth;

        void fit (juce::Point<int> size, juce::Point<int> area, int cellSize)
        {
            columnWidth = std::max (columnWidth, size.x);

            // A box whose bottom edge falls exactly on the area's bottom counts as reaching it.
            if (p.y + size.y >= area.y && area.x > 0)
            {
                // With an area 300 high, a column 60 wide and the cursor at (0, 280), a box of 100
                // by 40 would end at 320 and goes to (100, 0): its own width counts too.
                p = { p.x + columnWidth, 0 };
                columnWidth = cellSize;
            }
        }
    };

    bool holdsStoredPosition (const std::vector<FreeLayoutPlacement::Box>& boxes, juce::Point<int> p)
    {
        return std::any_of (boxes.begin(), boxes.end(), [p] (const auto& b) { return b.stored == p; });
    }
}

std::vector<juce::Point<int>> FreeLayoutPlacement::place (const std::vector<Box>& boxes, Mode mode,
                                                          juce::Point<int> area, int cellSize)
{
    Cursor cursor { {}, cellSize };

    // Among boxes that share the right-most x, the last in order sets the start, not the lowest.
    if (mode == Mode::placeNew)
        for (const auto& box : boxes)
            if (box.stored.has_value() && box.stored->x >= cursor.p.x)
                cursor.p = { box.stored->x, box.stored->y + box.size.y };

    std::vector<juce::Point<int>> positions;
    positions.reserve (boxes.size());

    for (const auto& box : boxes)
    {
        if (mode == Mode::placeNew && box.stored.has_value())
        {
            positions.push_back (*box.stored);
            continue;
        }

        if (mode == Mode::rearrange)
        {
            cursor.fit (box.size, area, cellSize);
        }
        else
        {
            // The search is bounded: after 501 taken slots the box goes where the cursor then
            // stands.
            for (int tries = 0; tries < maxSlotTries; ++tries)
            {
                const bool taken = holdsStoredPosition (boxes, cursor.p);
                cursor.fit (box.size, area, cellSize);

                if (! taken)
                    break;

                cursor.p.y += box.size.y;
            }
        }

        positions.push_back (cursor.p);
        cursor.p.y += box.size.y;
    }

    return positions;
}
