#include "TimelinesDraggableComponent.h"
#include "../../../Model/TimelineLanes/TimelinesDraggable.h"
#include "../../../Patterns/ValueListeners.h"

TimelinesDraggableComponent::TimelinesDraggableComponent (TimelinesDraggable* draggable)
{
    // A Value of our own on the item's source: the item may go first.
    if (draggable != nullptr)
        xValue.referTo (draggable->getXValue());

    ValueListeners::attach (xValue, this);
}

TimelinesDraggableComponent::~TimelinesDraggableComponent()
{
    ValueListeners::detach (xValue, this);
}

void TimelinesDraggableComponent::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (xValue))
        positionValueChanged();
}

void TimelinesDraggableComponent::positionValueChanged()
{
    auto* draggable = getDraggable();
    auto* time = draggable != nullptr ? draggable->getPositionValue() : nullptr;

    if (time != nullptr)
        *time = juce::var (getTimeForX (static_cast<int> (xValue.getValue()), -1));
}
