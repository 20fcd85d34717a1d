#pragma once

#include "EBT_Base.h"

/** The hidden root of the bucket tree. Opening it lists the tuple's buckets in order,
    each selected in turn so the last ends selected; closing it deletes the rows. Rows
    dropped on it only refresh the tree: buckets are not reordered. Message thread. */
class EBT_Root : public EBT_Base
{
public:
    explicit EBT_Root (Controller* controller);
    ~EBT_Root() override;

    /** Takes effect at the next opening. */
    void setTuple (ExpanderTypaTagTuple* t) { tuple = t; }

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

    /** "EBT_Root"; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EBT_Root)
};
