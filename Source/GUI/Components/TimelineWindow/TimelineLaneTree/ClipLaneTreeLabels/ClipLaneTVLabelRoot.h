#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItem.h"

class ClipLane;
class GuiFactory;

/** The hidden root of the label tree: one ClipLaneTV_Label per clip lane of the model's
    "RecordingLanes", made when the root opens and dropped when it closes (the window
    closes and reopens it to rebuild). Dropping labels within the tree reorders the clip
    lanes, one undo step per drop. Message thread. */
class ClipLaneTVLabelRoot : public TimelineLaneTVItem
{
public:
    ClipLaneTVLabelRoot (Controller* controller, GuiFactory* guiFactory, TimelineWindowController* timelineController);
    ~ClipLaneTVLabelRoot() override;

    juce::String getVCOKey() const override { return "RootItem"; }
    juce::String getDisplayText() override  { return "ClipLane Label Root"; }

    /** Drags from this tree only, and none while dragging is switched off. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    /** Clip-lane labels only: each lane in turn to the insert index, so labels dropped
        together land there in the reverse of their order. */
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;
    void itemOpennessChanged (bool isNowOpen) override;

    /** Appends the lane's label while the root is open. */
    void addLaneLabel (ClipLane* lane);

private:
    int indexInModel (ClipLane* lane) const;

    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneTVLabelRoot)
};
