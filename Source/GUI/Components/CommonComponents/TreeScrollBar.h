#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A tree's own scroll bar beside it (the tree's viewport hides its bars). */
namespace TreeScrollBar
{
    /** The bar shows the tree's content: limits 0 … max (content height, tree height + 1),
        the visible part as its range, without notifying. Message thread. */
    void showTreeRange (juce::TreeView& tree, juce::ScrollBar& bar);
}
