/*
 * Joins a type-tag lane's tree item to its row, finding both by cast whenever they are asked for.
 */
#include "TT_EditingLaneTV_Label.h"
#include "TT_EditingLaneTV_LabelItemComponent.h"

#include "Model/TimelineLanes/TypeTagEditingLane.h"

TT_EditingLaneTV_Label::TT_EditingLaneTV_Label (TypeTagEditingLane* shownLane, Controller* c,
                                                TimelineWindowController* timelineController)
    : TimelineLaneTVA_Label (shownLane, c, timelineController)
{
}

TT_EditingLaneTV_Label::~TT_EditingLaneTV_Label() = default;

TypeTagEditingLane* TT_EditingLaneTV_Label::getTypeTagLane() const
{
    return dynamic_cast<TypeTagEditingLane*> (getLane());
}

TT_EditingLaneTV_LabelItemComponent* TT_EditingLaneTV_Label::getRow() const
{
    // Null until a row has been created.
    return dynamic_cast<TT_EditingLaneTV_LabelItemComponent*> (getRowComponent());
}

std::unique_ptr<juce::Component> TT_EditingLaneTV_Label::createItemComponent()
{
    auto row = TT_EditingLaneTV_LabelItemComponent::create (controller, getVCOKey(), this, getTypeTagLane());
    // Only noted here, as the returned pointer passes ownership to the caller.
    rowComponent = row.get();

    // Without a view state the item keeps the openness it has.
    if (auto* v = vco.get())
        setOpen (v->isOpen());

    return row;
}
