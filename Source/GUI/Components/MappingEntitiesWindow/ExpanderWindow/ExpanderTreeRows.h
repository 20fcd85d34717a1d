#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Deletes an item's rows, telling its tree when there were any. Message thread. */
inline void clearRows (juce::TreeViewItem& item)
{
    const bool hadRows = item.getNumSubItems() > 0;
    item.clearSubItems();

    if (hadRows && item.getOwnerView() != nullptr)
        item.treeHasChanged();
}
