#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItemLaneBase.h"

class GuiFactory;
class TypeTagEditingLane;

/** A type-tag editing lane's row of the lane tree; it has no children. Its strip shows the
    clips of the clip lane with their values. */
class TT_EditingLaneTV : public TimelineLaneTVItemLaneBase
{
public:
    TT_EditingLaneTV (TypeTagEditingLane* lane, Controller* controller, GuiFactory* guiFactory,
                      TimelineWindowController* timelineController);
    ~TT_EditingLaneTV() override;

    void itemOpennessChanged (bool) override {}
    bool mightContainSubItems() override { return false; }
    TypeTagEditingLane* getEditingLane() const;
    /** The row whose rows are made again when this lane goes. */
    void setParentRow (EditTreeBase* row) { parentRow = row; }

private:
    std::unique_ptr<TimelineBase> createBackground() override;
    /** Any thread, under the model lock: the lane's going is acted on in a hop. */
    void willBeDeleted (Comp::Component* component) override;

    juce::WeakReference<EditTreeBase> parentRow;

    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_EditingLaneTV)
};
