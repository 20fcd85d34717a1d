#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_Label.h"

class ClipLane;
class ClipLaneTV_LabelItemComponent;
class EditingLane;
class GuiFactory;

/** The label of one clip lane. Opening it lists the lane's editing lanes below it;
    "Delete selection set" deletes the selected clip lanes as one undo step. Message
    thread. */
class ClipLaneTV_Label : public TimelineLaneTVA_Label
{
public:
    ClipLaneTV_Label (ClipLane* lane, Controller* controller, GuiFactory* guiFactory,
                      TimelineWindowController* timelineController);
    ~ClipLaneTV_Label() override;

    /** Its own height; every child the cell size. */
    void setItemHeight (int height) override;
    void itemSelectionChanged (bool isNowSelected) override;
    /** The lane's row; the item then opens or closes as the lane's EditTreeVCO says. */
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemOpennessChanged (bool isNowOpen) override;
    /** Deletes every clip lane of the Selector's selection set, as one undo step. */
    void deleteSelectionSet() override;

    ClipLane* getClipLane() const;
    ClipLaneTV_LabelItemComponent* getRow() const;

private:
    void addEditingLaneLabels();
    /** The label of one of the lane's editing lanes (a type-tag-string lane's); none for
        another kind. */
    std::unique_ptr<TimelineLaneTVA_Label> createEditingLaneLabel (EditingLane* lane);

    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneTV_Label)
};
