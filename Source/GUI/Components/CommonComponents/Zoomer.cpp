/*
 * Turns the mouse gestures on one component into a zoom value. The buttons and the label let
 * clicks through, so mouseDown, mouseDrag and mouseUp see the whole gesture here. mouseDown stores
 * the starting zoom, mouseDrag computes from it, and mouseUp steps the zoom if no drag came
 * between. Listeners hear of steps alone; a drag shows itself through the zoom Value.
 */
#include "Zoomer.h"

#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

Zoomer::Listener::Listener (Zoomer* zoomerToOwn) : zoomer (zoomerToOwn)
{
    // Called during construction, so this class's version runs even if a subclass overrides it;
    // the same holds for the detach call in the destructor.
    attachToZoomer();
}

Zoomer::Listener::~Listener()
{
    // The zoomer must still exist here, as its listener list is what this object is removed from.
    detachFromZoomer();
    zoomer.reset();
}

void Zoomer::Listener::attachToZoomer()
{
    if (zoomer != nullptr)
        zoomer->addListener (this);
}

void Zoomer::Listener::detachFromZoomer()
{
    if (zoomer != nullptr)
        zoomer->removeListener (this);
}

//==============================================================================
Zoomer::Zoomer (Controller* c, GuiFactory* f)
    : guiFactory (f), controller (c),
      zoomInButton (f->createZoomInButton()), zoomOutButton (f->createZoomOutButton())
{
    // The GUI factory may not be null, since the initialiser list has already used it; the
    // controller may be, and the cell size is then 50.
    if (controller != nullptr && controller->getSettingsModel() != nullptr)
        cellSize = controller->getSettingsModel()->getCellSize();

    label.setBorderSize (juce::BorderSize<int> (3));
    label.setJustificationType (juce::Justification::centredBottom);

    for (juce::Component* child : { static_cast<juce::Component*> (zoomInButton.get()),
                                    static_cast<juce::Component*> (zoomOutButton.get()),
                                    static_cast<juce::Component*> (&label) })
    {
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (child);
    }
}

Zoomer::~Zoomer() = default;

void Zoomer::mouseDown (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // This copies the number and does not link the two Values, so the start stays put while the
    // drag changes the zoom.
    zoomAtDragStart = zoom.getValue();
}

void Zoomer::mouseDrag (const juce::MouseEvent& e)
{
    dragging = true;
    setMouseCursor (juce::MouseCursor::NoCursor);
    e.source.enableUnboundedMouseMovement (true);

    // The position within the component counts, not the distance dragged: x = 105 gives the
    // starting zoom minus 1, x = -105 the starting zoom plus 1. Working from the stored start
    // keeps successive drag events from adding up.
    const int x = e.getPosition().x;
    const double delta = x >= 0 ? (5 - x) / 100.0 : (-x - 5) / 100.0;
    zoom = juce::jlimit (minimumZoom, maximumZoom, (double) zoomAtDragStart.getValue() + delta);
}

void Zoomer::mouseUp (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (! dragging)
    {
        if (zoomInButton->getBounds().contains (e.getPosition()))
        {
            zoomInButton->triggerClick();
            step (0);
        }
        else if (zoomOutButton->getBounds().contains (e.getPosition()))
        {
            zoomOutButton->triggerClick();
            step (1);
        }
    }

    dragging = false;
}

void Zoomer::step (int direction)
{
    const double factor = direction == 0 ? 2.0 : 0.5;
    // The zoom is set before the listeners are called, so they read the new value. They are called
    // even when the limit cuts the step short, as from 4000 to 5120.
    zoom = juce::jlimit (minimumZoom, maximumZoom, (double) zoom.getValue() * factor);
    listeners.call ([direction] (Listener& l) { l.zoomStepped (direction); });
}

void Zoomer::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (XandrelColours::grey));
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 2.0f);
}

void Zoomer::resized()
{
    const int w = getWidth(), h = getHeight(), c = cellSize;
    zoomInButton->setBounds (0, 0, w / 2, h);
    zoomOutButton->setBounds (w / 2, 0, w / 2, h);
    label.setBounds (w / 2 - c / 2, h / 2, c, c / 3);
}
