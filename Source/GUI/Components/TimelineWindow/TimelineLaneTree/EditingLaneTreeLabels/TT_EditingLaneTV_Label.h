#pragma once

#include "GUI/Components/TimelineWindow/TimelineLaneTree/TimelineLaneTreeLabels/TimelineLaneTVA_Label.h"

class TT_EditingLaneTV_LabelItemComponent;
class TypeTagEditingLane;

/** The label of a type-tag editing lane, below its type-tag-string lane's label: the tag's
    name, type and range. No children; it cannot be selected and a click selects nothing.
    Message thread. */
class TT_EditingLaneTV_Label : public TimelineLaneTVA_Label
{
public:
    TT_EditingLaneTV_Label (TypeTagEditingLane* lane, Controller* controller, TimelineWindowController* timelineController);
    ~TT_EditingLaneTV_Label() override;

    bool mightContainSubItems() override { return false; }
    bool canBeSelected() const override  { return false; }
    void itemClicked (const juce::MouseEvent&) override {}
    /** The lane's row; the item then opens or closes as the lane's EditTreeVCO says. */
    std::unique_ptr<juce::Component> createItemComponent() override;

    TypeTagEditingLane* getTypeTagLane() const;
    TT_EditingLaneTV_LabelItemComponent* getRow() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_EditingLaneTV_Label)
};
