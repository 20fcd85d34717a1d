#pragma once

#include "GUI/Components/CommonComponents/ValueComponent.h"

#include <memory>

class Controller;

/** What the number and time rows share: their field widget and where fields and labels
    sit. Every one is at the top trunc (h - 0.75 c - 2) and one cell high, so fields reach
    below a one-cell row and are clipped there. */
struct NumberRowLayout
{
    static int top (int rowHeight, int cell)
    {
        return static_cast<int> (static_cast<float> (rowHeight) - 0.75f * static_cast<float> (cell) - 2.0f);
    }

    static juce::Rectangle<int> at (int x, int width, int rowHeight, int cell)
    {
        return { x, top (rowHeight, cell), width, cell };
    }

    /** Calls place (index, column left, column width) for n columns sharing the width,
        the last value's column at the right. */
    template <typename Place>
    static void forEachColumn (int n, int width, Place&& place)
    {
        if (n <= 0)
            return;

        const auto b = width / n;

        for (int k = 0; k < n; ++k)
            place (n - 1 - k, width - (k + 1) * b, b);
    }

    /** The cell size in use (50 without settings). */
    static int cellOf (const Controller* controller);

    /** A field: dragged horizontally, a hidden horizontal bar (the number shows as text),
        outline only; on the shared Value, or on a value of its own without one. */
    static std::unique_ptr<ValueComponent> makeField (Controller* controller, juce::Value* shared);

    /** Whether a value is a number: a double, an int or an int64. */
    static bool isNumeric (const juce::var& v) { return v.isDouble() || v.isInt() || v.isInt64(); }
};
