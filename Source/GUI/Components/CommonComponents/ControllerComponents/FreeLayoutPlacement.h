#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/** Where the free-layout canvas puts its boxes, in the node tree's order. Rearranging
    stacks every box in columns that break where a box would reach the bottom of the
    visible area; placing new boxes keeps the stored positions and puts each box without
    one below the right-most stored box, one box height further down while its slot holds
    a stored position. */
struct FreeLayoutPlacement
{
    struct Box
    {
        juce::Point<int> size;
        std::optional<juce::Point<int>> stored;   // none for a box never placed
    };

    enum class Mode { rearrange, placeNew };

    /** One position per box; area is the visible (width, height), cellSize the least
        column width. */
    static std::vector<juce::Point<int>> place (const std::vector<Box>& boxes, Mode mode,
                                                juce::Point<int> area, int cellSize);
};
