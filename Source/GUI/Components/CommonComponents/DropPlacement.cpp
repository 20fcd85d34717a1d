#include "DropPlacement.h"
#include "EditTreeBase.h"

int DropPlacement::indexFor (int from, int insertIndex)
{
    return indicesFor (juce::Array<int> { from }, insertIndex).getFirst();
}

juce::Array<int> DropPlacement::indicesFor (const juce::Array<int>& from, int insertIndex)
{
    juce::Array<int> indices;
    int placedFromBelow = 0;   // rows from at or after the drop point, or from elsewhere

    for (auto place : from)
    {
        if (insertIndex < 0)
        {
            indices.add (-1);
            continue;
        }

        // A row taken out from above the drop point shifts it up by one.
        const bool fromAbove = place >= 0 && place < insertIndex;
        indices.add (insertIndex + placedFromBelow - (fromAbove ? 1 : 0));

        if (! fromAbove)
            ++placedFromBelow;
    }

    return indices;
}

juce::Array<int> DropPlacement::placesOf (const juce::TreeViewItem& target, const juce::Array<EditTreeBase*>& rows)
{
    juce::Array<int> places;

    for (auto* row : rows)
        places.add (row != nullptr && row->getParentItem() == &target ? row->getIndexInParent() : fromElsewhere);

    return places;
}

juce::Array<int> DropPlacement::indicesFor (const juce::TreeViewItem& target, const juce::Array<EditTreeBase*>& rows,
                                            int insertIndex)
{
    return indicesFor (placesOf (target, rows), insertIndex);
}
