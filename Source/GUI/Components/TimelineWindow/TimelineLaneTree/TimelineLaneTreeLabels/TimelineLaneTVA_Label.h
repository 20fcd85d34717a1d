#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneLink.h"
#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTVItem.h"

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

    Comp::Component* getVCOHost() const override { return link.getLane(); }
    Comp::Component* getSelectionComponent() override { return link.getLane(); }
    juce::String getVCOKeySuffix() override { return "_EditTreeVCO"; }
    /** Finds or files the lane's EditTreeVCO and listens to it; opens or closes nothing
        (the concrete items do that when they make their row). */
    void attachVCO() override;
    void updateVCOKey() override;
    /** Takes the new name as key also when the lane's other item re-filed the state first. */
    void moveVCO (const juce::String& suffix, Comp::Component* host) override;

    /** The lane's name; nothing while dragging is switched off. */
    juce::var getDragSourceDescription() override { return link.getDragDescription(); }
    /** Only the root of the label tree takes drops. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }

    juce::String getDisplayText() override { return getVCOKey(); }

    Comp::Component* getLane() const                 { return link.getLane(); }
    TL_TVA_VCO* getViewState() const                 { return link.getViewState(); }
    juce::Component* getRowComponent() const         { return rowComponent.getComponent(); }

    void rowHeightChanged() override;

protected:
    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override { link.noticeDeletion (component); }

    juce::Component::SafePointer<juce::Component> rowComponent;

private:
    TimelineLaneLink link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVA_Label)
};
