#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "GUI/Components/TimelineWindow/TimelineWindowController.h"

/** The base of every item of the timeline's label and lane trees: an edit-tree item that
    joins its window's TimelineWindowController, starts as wide as the tree ("treeWidth")
    and spans the tree's width. Message thread. */
class TimelineLaneTVItem : public EditTreeBase,
                           public TimelineWindowController::Listener
{
public:
    TimelineLaneTVItem (Controller* controller, TimelineWindowController* timelineController);
    ~TimelineLaneTVItem() override;

    int getItemWidth() const override { return -1; }
    /** Its own height and every child's. */
    void setItemHeight (int height) override;
    /** Every child's view state is let go. */
    void detachVCO() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVItem)
};
