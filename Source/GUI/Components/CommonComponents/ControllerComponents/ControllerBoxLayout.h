#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Where the per-tag controllers of a controller box go: one slot per type tag, sized by
    the controller style and laid out as a grid (rows of 1, 2 or 4, the last row
    right-aligned) or a list (stacked with a fifth of a cell of overlap, or side by side). */
struct ControllerBoxLayout
{
    struct Slot
    {
        bool isRanged = false;
        bool isString = false;
    };

    struct Result
    {
        std::vector<juce::Rectangle<int>> bounds;   // one per slot, in slot order
        int preferredWidth = 0, preferredHeight = 0;
    };

    /** Styles 1, 4, 5, 6 stack, 2 sets vertical bars side by side, 3 knobs; cellSize C and
        treeWidth W are the settings'. */
    static Result layOut (const std::vector<Slot>& slots, int style, bool gridLayout, int cellSize, int treeWidth);

    /** The size of one slot's controller by style. */
    static juce::Point<int> sizeOf (const Slot& slot, int style, int cellSize, int treeWidth);
};
