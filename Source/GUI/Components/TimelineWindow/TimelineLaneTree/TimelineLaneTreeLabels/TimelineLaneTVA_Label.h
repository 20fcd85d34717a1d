#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItem.h"
#include "GUI/Components/TimelineWindow/TL_TVA_VCO.h"
#include "GUI/ViewHop.h"

#include <atomic>

/** The base item of the label tree: one lane (a clip lane or an editing lane). Its key is
    the lane's name; it shares the lane's TL_TVA_VCO (name + "_TL_TV_A") and EditTreeVCO
    (name + "_EditTreeVCO") with the lane's row and with the lane tree's item and row, so
    both trees open, close and size the lane together. A click selects the lane; a drag
    carries the lane's name.

    Message thread. The lane's deletion may be told on any thread under the model lock:
    the item stops listening to the lane there and lets go of the view state in a hop. */
class TimelineLaneTVA_Label : public TimelineLaneTVItem,
                              public TL_TVA_VCO::Listener
{
public:
    TimelineLaneTVA_Label (Comp::Component* lane, Controller* controller, TimelineWindowController* timelineController);
    ~TimelineLaneTVA_Label() override;

    Comp::Component* getVCOHost() const override { return lane.get(); }
    Comp::Component* getSelectionComponent() override { return lane.get(); }
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    /** Finds or files the lane's EditTreeVCO and listens to it; opens or closes nothing
        (the concrete items do that when they make their row). */
    void attachVCO() override;
    void updateVCOKey() override;
    /** Takes the new name as key also when the lane's other item re-filed the state first. */
    void moveVCO (const juce::String& suffix, Comp::Component* host) override;

    /** The lane's name; nothing while dragging is switched off. */
    juce::var getDragSourceDescription() override;
    /** Only the root of the label tree takes drops. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    juce::String getDisplayText() override { return getVCOKey(); }

    Comp::Component* getLane() const                 { return lane.get(); }
    TL_TVA_VCO* getViewState() const                 { return viewState.get(); }
    juce::Component* getRowComponent() const         { return rowComponent.getComponent(); }

    void rowHeightChanged() override;

protected:
    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override;

    juce::Component::SafePointer<juce::Component> rowComponent;

private:
    void forgetLane();

    const Comp::Component* const laneIdentity;
    juce::WeakReference<Comp::Component> lane;
    juce::WeakReference<TL_TVA_VCO> viewState;
    std::atomic<bool> laneDeleted { false };
    ViewHop::Flag laneGone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVA_Label)
};
