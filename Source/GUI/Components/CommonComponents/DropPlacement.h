#pragma once

#include <juce_core/juce_core.h>

namespace juce { class TreeViewItem; }
class EditTreeBase;

/** Where rows dropped into a list end up. A tree gives the drop point as an insert index
    counted among the target's rows with the dragged rows still among them (dropping A
    between B and C of A, B, C gives 2), while a move takes the final index (1 there).
    These turn the one into the other. */
class DropPlacement
{
public:
    /** A row that comes from another list. */
    static constexpr int fromElsewhere = -1;

    /** The final index for one row now at `from` in the list (or fromElsewhere). A negative
        insert index (append) stays -1. */
    static int indexFor (int from, int insertIndex);

    /** The final indices for rows moved one after the other, in the order given, so that
        they land together at the drop point in that order. */
    static juce::Array<int> indicesFor (const juce::Array<int>& from, int insertIndex);

    /** Each row's place among the target's sub-items, fromElsewhere for a row of another
        parent. */
    static juce::Array<int> placesOf (const juce::TreeViewItem& target, const juce::Array<EditTreeBase*>& rows);

    /** indicesFor the rows' places in the target. */
    static juce::Array<int> indicesFor (const juce::TreeViewItem& target, const juce::Array<EditTreeBase*>& rows,
                                        int insertIndex);
};
