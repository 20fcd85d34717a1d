/*
 * Shows the canvas in a viewport and scrolls it with two scroll bars of its own. Moving a bar
 * moves the viewport, and any move or resize of the canvas comes back through the component
 * listener to set the bars, so both stay in step. The two toggle buttons choose the value mode and
 * bind the canvas again, while the rearrange button only posts a step to it.
 */
#include "EditorPanel.h"

#include "GUI/CellSize.h"
#include "Model/Address.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"
#include "SettingsModel.h"
#include "GUI/XandrelColours.h"

namespace
{
    constexpr juce::uint32 panelColour = XandrelColours::background;
}

EditorPanel::EditorPanel (Controller* c, GuiFactory* f)
    : factory (f),
      controller (c),
      editorController (c, &canvas),
      canvas (c, &editorController, f)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const int cell = cellSizeOf (controller);

    for (auto* bar : { &verticalBar, &horizontalBar })
    {
        bar->setSingleStepSize (cell);
        bar->addListener (this);
        bar->setAlwaysOnTop (true);
        addAndMakeVisible (*bar);
    }

    addAndMakeVisible (viewport);
    canvas.addComponentListener (this);
    viewport.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // The viewport's own bars stay hidden, since the panel has its own, but scrolling without them
    // remains allowed in both directions.
    viewport.setScrollBarsShown (false, false, true, true);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    // Passing false leaves ownership with the panel: the canvas is a member and must not be
    // deleted by the viewport.
    viewport.setViewedComponent (&canvas, false);

    for (auto* button : { &currentButton, &offsetButton, &rearrangeButton })
        button->addListener (this);

    currentButton.setClickingTogglesState (true);
    offsetButton.setClickingTogglesState (true);
    currentButton.setToggleState (editorController.getValueMode() == 0, juce::dontSendNotification);
    offsetButton.setToggleState (editorController.getValueMode() == 1, juce::dontSendNotification);

    for (auto* button : { &currentButton, &offsetButton, &rearrangeButton })
        addAndMakeVisible (*button);
}

EditorPanel::~EditorPanel()
{
    // Stops listening first, so that taking the canvas out of the viewport does not call back into
    // the panel.
    canvas.removeComponentListener (this);
    viewport.setViewedComponent (nullptr, false);
}

//==============================================================================
int EditorPanel::canvasValueMode() const
{
    // Translates the toggles' mode to the canvas's: 0 becomes 1, the source side, and 1 becomes 2,
    // the destination side.
    return editorController.getValueMode() == 1 ? 2 : 1;
}

void EditorPanel::bindCanvas()
{
    canvas.setNodeAndAddress (dynamic_cast<Node*> (node.get()), dynamic_cast<Address*> (address.get()), canvasValueMode());
}

void EditorPanel::setNodeAndAddress (Node* n, Address* a)
{
    node = n;
    address = a;
    bindCanvas();
    setEnabled (n != nullptr);
}

void EditorPanel::setEditMode (int mode)
{
    editMode = mode;
    canvas.setEditMode (mode);
}

//==============================================================================
void EditorPanel::resized()
{
    const int cell = cellSizeOf (controller);
    // The strip for bars and buttons is a full cell thick when the touch switch is on and half a
    // cell otherwise.
    const int t = touchSwitchOn (controller) ? cell : cell / 2;
    const int W = getWidth() - t, H = getHeight() - t;

    // The viewport gets its size first, because the layout area, fitToContent and the scroll bars
    // all read it.
    viewport.setBounds (0, 0, W - 2, H - 2);
    canvas.setLayoutArea (viewport.getWidth(), viewport.getHeight());
    canvas.fitToContent();
    updateScrollBars();

    verticalBar.setBounds (W, 0, t, H);
    currentButton.setBounds (0, H, cell, t);
    offsetButton.setBounds (cell, H, cell, t);

    if (editMode == 1)
    {
        horizontalBar.setBounds (2 * cell, H, static_cast<int> (W - cell - t + 1.0), t);
        rearrangeButton.setVisible (false);
    }
    else
    {
        // With a cell of 40, a strip of 20 and a panel 400 wide, W is 380: the bar starts at 80,
        // is 260 wide and ends at 340, just where the rearrange button begins.
        horizontalBar.setBounds (2 * cell, H, W - 3 * cell, t);
        rearrangeButton.setVisible (true);
        rearrangeButton.setBounds (static_cast<int> (getWidth() - 1.5 * cell), H, static_cast<int> (1.5 * cell), t);
    }
}

void EditorPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (panelColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
}

void EditorPanel::buttonClicked (juce::Button* button)
{
    if (button == &rearrangeButton)
    {
        // Clicks while a rearrange is queued are ignored.
        if (! canvas.isRearrangePending())
        {
            // Set before the step is posted; layoutHandles clears it once the boxes are placed.
            canvas.setRearrangePending (true);
            canvas.post (EditorContainer::rearrangeStep);
        }

        return;
    }

    if (button == &currentButton || button == &offsetButton)
    {
        const int mode = button == &offsetButton ? 1 : 0;
        editorController.setValueMode (mode);
        // A click has already flipped the button itself. Setting both states keeps exactly one
        // lit, even when the lit one is clicked again.
        currentButton.setToggleState (mode == 0, juce::dontSendNotification);
        offsetButton.setToggleState (mode == 1, juce::dontSendNotification);
    }

    bindCanvas();
}

void EditorPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    const int cell = cellSizeOf (controller);
    auto start = juce::roundToInt (newRangeStart);

    // Rounds down to a whole cell: with a cell of 40, a start of 130 becomes 120. The test avoids
    // a division by zero.
    if (cell > 0)
        start -= start % cell;

    const auto position = viewport.getViewPosition();

    // Moving the view updates the bars, which may report back here. The comparison ends that
    // circle once the position matches.
    if (bar == &horizontalBar && position.x != start)
        viewport.setViewPosition (start, position.y);
    else if (bar == &verticalBar && position.y != start)
        viewport.setViewPosition (position.x, start);
}

void EditorPanel::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == &canvas)
        updateScrollBars();
}

void EditorPanel::updateScrollBars()
{
    const auto bounds = canvas.getBounds();
    const int vw = viewport.getWidth(), vh = viewport.getHeight();

    // When the canvas fits, the limit is still one more than the visible height, for example 279
    // for 278. A ScrollBar hides itself by default when everything is visible, and this keeps it
    // shown.
    verticalBar.setRangeLimits (0, bounds.getHeight() > vh ? bounds.getHeight() : vh + 1);
    // A scrolled canvas lies at a negative position in the viewport, so y = -120 means the bar
    // starts at 120.
    verticalBar.setCurrentRange (-bounds.getY(), vh);
    horizontalBar.setRangeLimits (0, bounds.getWidth() > vw ? bounds.getWidth() : vw + 1);
    horizontalBar.setCurrentRange (-bounds.getX(), vw);
}
