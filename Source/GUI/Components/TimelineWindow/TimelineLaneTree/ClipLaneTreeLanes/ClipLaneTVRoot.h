#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItem.h"

class ClipLane;
class GuiFactory;

/** The hidden root of the lane tree: one ClipLaneTV per clip lane of the model's
    "RecordingLanes", in the label tree's order, made when the root opens and dropped when
    it closes (the window closes and reopens it to rebuild). Rows are reordered in the label
    tree only. Message thread. */
class ClipLaneTVRoot : public TimelineLaneTVItem
{
public:
    ClipLaneTVRoot (Controller* controller, GuiFactory* guiFactory, TimelineWindowController* timelineController);
    ~ClipLaneTVRoot() override;

    juce::String getVCOKey() const override { return "RootItem"; }
    juce::String getDisplayText() override  { return "ClipLane Root"; }

    /** Drags from this tree only, and none while dragging is switched off. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    /** Reorders nothing: one row dropped only refreshes the tree. */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    void itemOpennessChanged (bool isNowOpen) override;

    /** Appends the lane's row while the root is open. */
    void addLaneRow (ClipLane* lane);

private:
    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneTVRoot)
};
