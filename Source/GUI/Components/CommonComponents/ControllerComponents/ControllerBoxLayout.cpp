/*
 * Computes plain geometry: sizeOf() gives a slot its size, and layOut() places the slots in one
 * pass. totalWidth, totalHeight and rowTop carry the position from slot to slot, so the slots have
 * to be visited in order. An empty list skips the loop and gives no bounds and zero height.
 */
#include "ControllerBoxLayout.h"

// A string slot keeps its shape even if it is also ranged. At cell size 20 and tree width 200, a
// ranged slot is 20 by 200 in style 2, 40 by 40 in style 3 and 200 by 20 otherwise.
juce::Point<int> ControllerBoxLayout::sizeOf (const Slot& slot, int style, int C, int W)
{
    const bool s = slot.isString, r = slot.isRanged;

    switch (style)
    {
        case 2:  return { s ? W : C, s ? C : (r ? W : C) };
        case 3:  return { s ? W : (r ? 2 * C : C), s ? C : (r ? 2 * C : C) };
        default: return { s || r ? W : C, C };
    }
}

ControllerBoxLayout::Result ControllerBoxLayout::layOut (const std::vector<Slot>& slots, int style, bool grid, int C, int W)
{
    const int n = static_cast<int> (slots.size());
    const bool sideBySide = style == 2 || style == 3;
    const int b = style == 3 ? 2 : style == 2 ? 4 : 1;                 // group size
    const int rangedRowHeight = style == 3 ? 2 * C : style == 2 ? W : C;

    auto slotWidth = [&] (int j) { return style == 3 ? 2 * C : style == 2 ? sizeOf (slots[(size_t) j], style, C, W).x : W; };

    // A row is taller when any slot of its group (a grid row, or the whole list) is ranged.
    auto rowHeight = [&] (int j)
    {
        const int first = grid ? j - j % b : 0;
        const int end = grid ? juce::jmin (first + b, n) : n;

        for (int k = first; k < end; ++k)
            if (slots[(size_t) k].isRanged)
                return rangedRowHeight;

        return C;
    };

    Result result;
    int totalWidth = 0, totalHeight = 0, rowTop = 0;
    const int m = juce::jmin (b, n);

    for (int j = 0; j < n; ++j)
    {
        const auto& slot = slots[(size_t) j];
        const auto size = sizeOf (slot, style, C, W);
        const int left = n - j, d = slotWidth (j), c = rowHeight (j);
        int x = 0, y = 0;

        if (grid)
        {
            // With 6 slots in rows of 4, slots 4 and 5 have 2 and 1 left, both within 6 % 4, so
            // they are measured back from the right edge.
            const bool inLastIncompleteGroup = left < b && left <= n % b;
            x = inLastIncompleteGroup ? W + d / 2 - size.x / 2 - left * d
                                      : totalWidth % W + (b == 1 ? W - size.x : d / 2 - size.x / 2);
            const int h = slot.isRanged ? c : C;
            y = rowTop + c / 2 - h / 2;

            if (j % b == b - 1)
                rowTop += c;

            // Adds each row's height once, at its last slot: with 6 slots in rows of 4, after
            // slots 3 and 5.
            if (j % m == m - 1 || (j == n - 1 && left <= n % b))
                totalHeight += c;

            totalWidth += d;
        }
        else if (! sideBySide)
        {
            x = W - size.x;
            // At cell size 20, three stacked slots start at 0, 16 and 32 and end at 52, since the
            // last one gives up no overlap.
            y = totalHeight;
            // Stacked controllers overlap by a fifth of a cell.
            totalHeight = j < n - 1 ? static_cast<int> (static_cast<float> (totalHeight + c) - 0.2f * static_cast<float> (C))
                                    : totalHeight + c;
            totalWidth = W;
        }
        else
        {
            x = totalWidth + d / 2 - size.x / 2;
            y = slot.isRanged || slot.isString ? 0 : c / 2 - size.y / 2;
            totalHeight = juce::jmax (totalHeight, c);
            totalWidth += d;
        }

        result.bounds.emplace_back (x, y, size.x, size.y);
    }

    result.preferredWidth = grid ? W : totalWidth;
    result.preferredHeight = totalHeight;
    return result;
}
