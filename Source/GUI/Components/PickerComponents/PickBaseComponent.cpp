/*
 * Keeps a row registered with the controller and its selector from construction to destruction,
 * and paints it from the state found at that moment. Selector notices go through the hop to
 * refresh, which subclasses may override.
 */
#include "PickBaseComponent.h"

#include "Patterns/Composite/Component.h"

PickBaseComponent::PickBaseComponent (PickBase* i, Controller* c)
    : item (i), controller (c), lastSelectedHop (*c, [this] { refresh(); })
{
    controller->addListener (this);
    controller->getSelector().addListener (this);
}

PickBaseComponent::~PickBaseComponent()
{
    lastSelectedHop.cancel();
    controller->getSelector().removeListener (this);
    controller->removeListener (this);
}

void PickBaseComponent::lastSelectedChanged (Selectable*)
{
    lastSelectedHop.set();
}

void PickBaseComponent::paint (juce::Graphics& g)
{
    const bool selected = item != nullptr && item->isSelected();
    // Selection wins over hover. The false argument leaves child components out of the mouse test.
    const auto fill = selected ? selectedColour : (isMouseOver (false) ? hoverColour : plainColour);
    const auto area = juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f);

    g.setColour (juce::Colour (fill));
    g.fillRoundedRectangle (area, 2.0f);

    // The null test matters: without it, a row with no model object would be outlined whenever
    // nothing was last selected.
    if (auto* shown = getModelComponent();
        shown != nullptr && static_cast<Selectable*> (shown) == controller->getSelector().getLastSelected())
    {
        g.setColour (juce::Colour (lastSelectedOutline));
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
    }
}

void PickBaseComponent::mouseUp (const juce::MouseEvent& event)
{
    if (event.mouseWasDraggedSinceMouseDown() || item == nullptr)
        return;

    // The second argument deselects the other items first; clicking a selected row clears it.
    item->setSelected (! item->isSelected(), true);
}
