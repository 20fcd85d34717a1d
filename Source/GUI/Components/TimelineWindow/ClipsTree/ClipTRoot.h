#pragma once

#include "ClipTBase.h"

class ClipT;
class MessageClip;
class Node;

/** The hidden root of a clips tree ("RootItem"): when opened it makes one row per clip of
    its kind in the model's "Recordings", in order, only those recorded from the filter
    node when one is given (none once that node is gone); closed, it has none. It takes a paste of clips (they move to
    the end of "Recordings", one undo step; a cut pastes once) and no drops of its rows.
    Message thread. */
class ClipTRoot : public ClipTBase
{
public:
    ClipTRoot (Controller* controller, LaneChoice clipKind, Node* filter);

    Node* getFilter() const;
    /** Whether the tree lists the clip: of the kind and, with a filter, recorded from it. */
    bool lists (const MessageClip& clip) const;
    ClipT* getRow (int index) const;

    void itemOpennessChanged (bool isNowOpen) override;
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    juce::var getDragSourceDescription() override;
    /** Only "MC" drags, which no row of the tree describes itself as. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;

    bool canPaste() override;
    bool canCopy() override { return false; }
    void paste() override;

private:
    void buildRows();

    juce::WeakReference<Comp::Component> filter;
    bool filtered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipTRoot)
};
