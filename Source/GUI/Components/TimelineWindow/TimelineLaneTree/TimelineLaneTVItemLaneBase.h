#pragma once

#include "TimelineLaneLink.h"
#include "TimelineLaneTVItem.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineBase.h"

/** The base item of the lane tree: one lane, whose row hosts the lane's time strip. It
    shares the lane's TL_TVA_VCO (a new one starts 5 cells high) and EditTreeVCO with the
    lane's label and rows; a rename re-files both under the new name.

    Message thread. The lane's deletion may be told on any thread under the model lock:
    the item stops listening to the lane there and lets go of the view state in a hop. */
class TimelineLaneTVItemLaneBase : public TimelineLaneTVItem,
                                   public TL_TVA_VCO::Listener
{
public:
    TimelineLaneTVItemLaneBase (Comp::Component* lane, Controller* controller, TimelineWindowController* timelineController);
    ~TimelineLaneTVItemLaneBase() override;

    Comp::Component* getVCOHost() const override       { return link.getLane(); }
    Comp::Component* getSelectionComponent() override  { return link.getLane(); }
    juce::String getVCOKeySuffix() override            { return "_EditTreeVCO"; }
    void updateVCOKey() override;
    void moveVCO (const juce::String& suffix, Comp::Component* host) override;

    /** Its own height; every child the cell size. */
    void setItemHeight (int height) override;
    void detachVCO() override;

    juce::var getDragSourceDescription() override { return link.getDragDescription(); }
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return false; }
    juce::String getDisplayText() override { return getVCOKey(); }

    /** The lane's row, hosting createBackground()'s strip. */
    std::unique_ptr<juce::Component> createItemComponent() override;

    void rowHeightChanged() override;

    Comp::Component* getLane() const  { return link.getLane(); }
    TL_TVA_VCO* getViewState() const  { return link.getViewState(); }

protected:
    /** The lane's time strip for its row; none here (the concrete lanes plug theirs in). */
    virtual std::unique_ptr<TimelineBase> createBackground() { return nullptr; }

    void idChanged (Comp::Component* component, const juce::String& newId) override;
    /** Any thread, under the model lock. */
    void willBeDeleted (Comp::Component* component) override { link.noticeDeletion (component); }

private:
    TimelineLaneLink link;
    int lastRowHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineLaneTVItemLaneBase)
};
