#include "TimelinesDragger.h"
#include "TimelinesDraggableComponent.h"
#include "../../../Model/TimelineLanes/TimelinesDraggable.h"
#include "../../../Operations/Commands/CommandManager.h"
#include "../../../Program/Controller.h"
#include "../../../Program/ValueChanger.h"

namespace
{
    juce::int64 timeOf (TimelinesDraggable& item)
    {
        auto* time = item.getPositionValue();
        return time != nullptr ? static_cast<juce::int64> (time->getValue()) : item.getPosition();
    }
}

TimelinesDragger::TimelinesDragger (TimelinesSelection& s, Controller* c, int m)
    : mode (m), selection (s), controller (c)
{
}

TimelinesDragger::~TimelinesDragger() = default;

//==============================================================================
void TimelinesDragger::handleMouseDown (TimelinesDraggableComponent& component, const juce::MouseEvent& event,
                                        const TimelinesDragSettings& settings)
{
    selection.dropGone();
    valueIndex = component.getValueIndex();
    leftLimit = settings.leftLimit;
    auto* pressed = component.getDraggable();

    if (pressed != nullptr && ! selection.isSelected (pressed))
    {
        if (! (event.mods.isShiftDown() || event.mods.isCtrlDown()))
            selection.deselectAll();

        addToSelection (component);
        justSelected = true;
    }

    componentBeingDragged = dynamic_cast<juce::Component*> (&component);

    if (mode == byPosition)
    {
        for (auto* item : selection)
            item->setDragStartX (component.getXForTime (timeOf (*item)));
    }
    else if (mode == byValueChangers && pressed != nullptr)
    {
        pressValueChangers (component, event, settings);
    }

    captureOffsets();
}

void TimelinesDragger::pressValueChangers (TimelinesDraggableComponent& component, const juce::MouseEvent& event,
                                           const TimelinesDragSettings& settings)
{
    auto* pressed = component.getDraggable();
    auto* pressedValue = pressed->getValue (valueIndex);
    const int startX = pressedValue != nullptr ? component.getXForTime (static_cast<juce::int64> (pressedValue->getValue())) : 0;

    for (auto* item : selection)
    {
        item->setDragStartX (startX);
        item->createValueChanger (controller);
        auto* changer = item->getValueChanger();
        const auto area = item->getDragStartBounds();
        changer->setDragWidth (area.getWidth());
        changer->setDragHeight (area.getHeight());
        changer->setKind4Flag (settings.kind4Flag != 0);
        changer->setValueKind (settings.valueKind);
        changer->setMinimum (settings.minimum);
        changer->setMaximum (settings.maximum);

        if (auto* value = item->getValue (valueIndex))
            changer->referTo (*value);

        changer->handleMouseDown (event);
    }
}

void TimelinesDragger::handleMouseDrag (const juce::MouseEvent& event)
{
    selection.dropGone();

    if (! dragStarted)
    {
        if (event.getDistanceFromDragStart() < 1)
            return;

        dragStarted = true;
    }

    // The whole distance from the press: the items move from where they stood then.
    auto dx = juce::roundToInt (event.position.x - event.getMouseDownPosition().x);

    if (constrainToParent && componentBeingDragged != nullptr)
        if (auto* parent = componentBeingDragged->getParentComponent())
            dx = constrainDeltaX (getStartBounds(), dx, parent->getWidth(), leftLimit);

    for (auto* item : selection)
    {
        item->setDragging (true);

        if (mode == byPosition)
        {
            const juce::var x (item->getDragStartPoint().x + dx);

            if (! (item->getXValue().getValue() == x))
                item->getXValue() = x;
        }
        else if (auto* changer = item->getValueChanger())
        {
            changer->handleMouseDrag (event);
        }
    }
}

void TimelinesDragger::handleMouseUp (TimelinesDraggableComponent&, const juce::MouseEvent& event, bool snap)
{
    selection.dropGone();

    if (dragStarted)
    {
        dragStarted = false;

        if (mode == byValueChangers)
            releaseValueChangers (event);

        for (auto* item : selection)
            item->setDragging (false);

        applyOffsets();

        if (snap && mode == byPosition)
            snapEarliest();
    }

    justSelected = false;
}

void TimelinesDragger::snapEarliest()
{
    // A grid value of 0 has no grid.
    if (snapStep < 1 || selection.getNumSelected() == 0)
        return;

    TimelinesDraggable* earliest = nullptr;

    for (auto* item : selection)
        if (earliest == nullptr || item->getPosition() < earliest->getPosition())
            earliest = item;

    // The whole set moves with the earliest item, whichever was selected first.
    const auto remainder = earliest->getPosition() % snapStep;

    if (remainder == 0)
        return;

    for (auto* item : selection)
        if (auto* time = item->getPositionValue())
            *time = juce::var (item->getPosition() - remainder);
}

void TimelinesDragger::releaseValueChangers (const juce::MouseEvent& event)
{
    // The changers file without closing a step: close the one before the drag first, so
    // that the drag's changes of every item are one step of their own.
    if (controller != nullptr && ! controller->getCommandManager().isUndoRedoInProgress())
        controller->getCommandManager().commit();

    for (auto* item : selection)
        if (auto* changer = item->getValueChanger())
            changer->handleMouseUp (event, true, false);
}

//==============================================================================
void TimelinesDragger::addToSelection (TimelinesDraggableComponent& component)
{
    if (auto* item = component.getDraggable())
        selection.addToSelection (item);
}

void TimelinesDragger::captureSelectionOffsets (TimelinesDraggableComponent& component)
{
    selection.dropGone();

    for (auto* item : selection)
        item->setDragStartX (component.getXForTime (item->getDragStartTime()));

    captureOffsets();
}

void TimelinesDragger::captureOffsets()
{
    offsets.clear();
    offsetsAnchor = nullptr;

    if (selection.getNumSelected() < 2)
        return;

    offsetsAnchor = selection.getSelectedItem (0);
    const auto t0 = offsetsAnchor->getPosition();

    for (int i = 1; i < selection.getNumSelected(); ++i)
    {
        auto* item = selection.getSelectedItem (i);
        offsets.push_back ({ item, item->getPosition() - t0 });
    }
}

void TimelinesDragger::applyOffsets()
{
    // Items deselected meanwhile (a keyframe deleted during the drag) are left alone.
    if (offsetsAnchor == nullptr || selection.getNumSelected() < 2 || ! selection.isSelected (offsetsAnchor))
        return;

    const auto t0 = offsetsAnchor->getPosition();

    for (const auto& offset : offsets)
        if (selection.isSelected (offset.item))
            if (auto* time = offset.item->getPositionValue())
                *time = juce::var (t0 + offset.distance);
}

//==============================================================================
juce::Rectangle<int> TimelinesDragger::getStartBounds() const
{
    juce::Rectangle<int> bounds;

    for (auto* item : selection)
    {
        const auto itemBounds = item->getDragStartBounds();

        if (itemBounds.getWidth() >= 1 && itemBounds.getHeight() >= 1)
            bounds = bounds.getUnion (itemBounds);
    }

    return bounds;
}

int TimelinesDragger::constrainDeltaX (juce::Rectangle<int> startBounds, int dx, int parentWidth, int newLeftLimit)
{
    if (startBounds.getX() + dx < newLeftLimit)
        dx = newLeftLimit - startBounds.getX();

    if (startBounds.getRight() + dx > parentWidth)
        dx = parentWidth - startBounds.getRight();

    return dx;
}
