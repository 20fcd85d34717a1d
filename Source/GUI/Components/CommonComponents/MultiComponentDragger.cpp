#include "MultiComponentDragger.h"

MultiComponentDragger::MultiComponentDragger (juce::SelectedItemSet<juce::Component*>& s)
    : selection (s)
{
}

MultiComponentDragger::~MultiComponentDragger() = default;

MultiComponentDragger::Item* MultiComponentDragger::asItem (juce::Component* component)
{
    return dynamic_cast<Item*> (component);
}

//==============================================================================
void MultiComponentDragger::handleMouseDown (juce::Component* component, const juce::MouseEvent& event, int newLeftLimit)
{
    if (component == nullptr)
        return;

    leftLimit = newLeftLimit;

    if (! selection.isSelected (component))
    {
        if (! (event.mods.isShiftDown() || event.mods.isCtrlDown()))
            deselectAll();

        setSelected (component, true);
        justSelected = true;
    }

    grabPoint = event.getMouseDownPosition().roundToInt();
    componentBeingDragged = component;
    captureOffsets();
    component->repaint();
}

void MultiComponentDragger::handleMouseDrag (const juce::MouseEvent& event)
{
    if (! dragStarted)
    {
        if (event.getDistanceFromDragStart() < 1)
            return;

        dragStarted = true;
    }

    // The pressed component follows the mouse, so this is the last step only.
    auto delta = juce::Point<int> (event.x, event.y) - grabPoint;

    if (constrainToParent && componentBeingDragged != nullptr)
        if (auto* parent = componentBeingDragged->getParentComponent())
            delta = constrainDelta (getSelectedBounds(), delta, { parent->getWidth(), parent->getHeight() }, leftLimit);

    for (auto* component : selection)
        if (component != nullptr && asItem (component) != nullptr)
            component->setTopLeftPosition (component->getPosition() + delta);
}

void MultiComponentDragger::handleMouseUp (juce::Component* component)
{
    if (dragStarted)
    {
        dragStarted = false;

        // A step below 1 (a cell size below 2) has no grid.
        if (snapping && snapStep >= 1)
        {
            for (auto* selected : selection)
            {
                if (auto* item = asItem (selected))
                    item->snapToGrid (snapStep);

                if (! snapEverySelectedItem)
                    break;
            }
        }

        applyOffsets();
    }
    else if (! justSelected && component != nullptr && selection.isSelected (component))
    {
        setSelected (component, false);
    }

    justSelected = false;

    if (component != nullptr)
        component->repaint();
}

//==============================================================================
void MultiComponentDragger::setSelected (juce::Component* component, bool shouldBeSelected)
{
    const bool isSelected = selection.isSelected (component);

    if (shouldBeSelected && ! isSelected)
        selection.addToSelection (component);
    else if (! shouldBeSelected && isSelected)
        selection.deselect (component);
}

void MultiComponentDragger::deselectAll()
{
    if (selection.getNumSelected() > 0)
        selection.deselectAll();
}

//==============================================================================
void MultiComponentDragger::captureOffsets()
{
    offsets.clear();
    offsetsAnchor = nullptr;

    if (selection.getNumSelected() < 2)
        return;

    auto* first = selection.getSelectedItem (0);
    auto* anchor = asItem (first);

    if (anchor == nullptr)
        return;

    offsetsAnchor = first;
    const juce::Point<int> origin (anchor->getXValue().getValue(), anchor->getYValue().getValue());

    for (int i = 1; i < selection.getNumSelected(); ++i)
    {
        auto* component = selection.getSelectedItem (i);

        if (auto* item = asItem (component))
            offsets.push_back ({ component, juce::Point<int> (item->getXValue().getValue(), item->getYValue().getValue()) - origin });
    }
}

void MultiComponentDragger::applyOffsets()
{
    auto* anchor = asItem (offsetsAnchor.getComponent());

    if (anchor == nullptr || selection.getNumSelected() < 2)
        return;

    const auto x0 = static_cast<juce::int64> (anchor->getXValue().getValue());
    const auto y0 = static_cast<juce::int64> (anchor->getYValue().getValue());

    // Only items still selected: one removed meanwhile is left where it is.
    for (auto& offset : offsets)
    {
        auto* component = offset.item.getComponent();

        if (component == nullptr || ! selection.isSelected (component))
            continue;

        if (auto* item = asItem (component))
        {
            item->getXValue() = juce::var (x0 + offset.distance.x);
            item->getYValue() = juce::var (y0 + offset.distance.y);
        }
    }
}

//==============================================================================
juce::Rectangle<int> MultiComponentDragger::getSelectedBounds() const
{
    juce::Rectangle<int> bounds;

    for (auto* component : selection)
        if (component != nullptr)
            bounds = bounds.getUnion (component->getBounds());

    return bounds;
}

juce::Point<int> MultiComponentDragger::constrainDelta (juce::Rectangle<int> setBounds, juce::Point<int> delta,
                                                        juce::Point<int> parentSize, int leftLimit)
{
    const auto target = setBounds + delta;
    auto corrected = delta;

    if (target.getX() < leftLimit)
        corrected.x += leftLimit - target.getX();

    if (target.getRight() - leftLimit > parentSize.x)
        corrected.x += parentSize.x - (target.getRight() - leftLimit);

    if (target.getY() < 0)
        corrected.y -= target.getY();

    if (target.getBottom() > parentSize.y)
        corrected.y += parentSize.y - target.getBottom();

    return corrected;
}

juce::int64 MultiComponentDragger::snapDown (juce::int64 position, juce::int64 step)
{
    return step >= 1 ? position - position % step : position;
}
