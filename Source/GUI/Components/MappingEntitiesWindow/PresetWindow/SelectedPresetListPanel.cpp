/*
 * Shows the states of one scope as rows of a tree with a separate scroll bar, and keeps rows and
 * selection in step with the Selector. Listener callbacks and the public calls go through note,
 * which records the cause and whether the rows are out of date, then sets the hop. The hop runs
 * rebuild on the message thread, which either moves the selection or makes the rows again.
 * Scrolling goes both ways: the bar moves the viewport, and a change of the viewed component's
 * bounds updates the bar.
 */
#include "SelectedPresetListPanel.h"
#include "PresetTVItem.h"

#include "GUI/Components/CommonComponents/TreeScrollBar.h"
#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Threading/ThreadChecks.h"

SelectedPresetListPanel::SelectedPresetListPanel (Controller* c)
    : controller (c),
      root (c),
      thickness (c->isMouseTouchEnabled() ? cellSizeOf (c) : cellSizeOf (c) / 2),
      rebuildHop (*c, [this] { rebuild(); })
{
    controller->addListener (this);
    controller->getSelector().addListener (this);

    tree.setRootItem (&root);
    tree.setRootItemVisible (false);
    tree.setOpenCloseButtonsVisible (false);
    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (0);
    tree.setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));

    auto* viewport = tree.getViewport();
    // Both of the viewport's own bars are hidden, but vertical scrolling without a bar stays
    // allowed, so the mouse wheel still works.
    viewport->setScrollBarsShown (false, false, true, false);
    viewport->setSingleStepSizes (cellSizeOf (c), cellSizeOf (c));

    // The viewed component changes its bounds when rows come or go and when the view scrolls;
    // listening to it keeps the separate bar in step.
    if (auto* viewed = viewport->getViewedComponent())
        viewed->addComponentListener (this);

    addAndMakeVisible (tree);
    scrollBar.setAutoHide (false);
    scrollBar.setSingleStepSize (thickness);
    scrollBar.addListener (this);
    addAndMakeVisible (scrollBar);
}

SelectedPresetListPanel::~SelectedPresetListPanel()
{
    rebuildHop.cancel();
    controller->removeListener (this);
    controller->getSelector().removeListener (this);

    if (auto* viewed = tree.getViewport()->getViewedComponent())
        viewed->removeComponentListener (this);

    scrollBar.removeListener (this);
    // The tree does not own its root item, and root is destroyed before tree, so the tree has to
    // let go of it here.
    tree.setRootItem (nullptr);
    root.clearSubItems();
}

//==============================================================================
void SelectedPresetListPanel::setScope (PresetScope scope)
{
    QEL_ASSERT_MESSAGE_THREAD();
    root.setScope (scope);
    note (none, true);
}

void SelectedPresetListPanel::requestRebuild()
{
    note (none, true);
}

// Both atomics are written before the hop is set, so the rebuild it causes finds them. Example: an
// entity change followed by a selection leaves "selected" with stale rows, so the rows are made
// again but the first row is not forced on the user.
void SelectedPresetListPanel::note (Pending what, bool rowsChanged)
{
    // A selection arriving behind a structural change leaves the change's code.
    if (what != selected || pending.load() == none)
        pending = what;

    if (rowsChanged)
        rowsStale = true;

    rebuildHop.set();
}

void SelectedPresetListPanel::rebuild()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const auto cause = pending.exchange (none);

    // Only the selection changed: the existing rows are kept, and a selected state without a row
    // here clears the tree's selection.
    if (! rowsStale.exchange (false))
    {
        if (! root.selectRowOfSelectedPreset())
            tree.clearSelectedItems();

        return;
    }

    // setOpen acts only on a change of openness, so the root must be closed first for the opening
    // to have an effect.
    root.setOpen (false);
    root.setOpen (true);

    if (cause != none)
        return;

    if (auto* first = root.getSubItem (0))
        first->setSelected (true, true);
    else
        controller->getSelector().selectPreset (nullptr);
}

PresetBase* SelectedPresetListPanel::getPresetAfterSelection() const
{
    for (int i = 0; i < root.getNumSubItems(); ++i)
    {
        if (root.getSubItem (i)->isSelected())
        {
            // After the last row getSubItem gives null, which the cast passes on, so the result is
            // null there too.
            auto* next = dynamic_cast<PresetTVItem*> (root.getSubItem (i + 1));
            return next != nullptr ? next->getPreset() : nullptr;
        }
    }

    return nullptr;
}

//==============================================================================
void SelectedPresetListPanel::resized()
{
    const auto cell = cellSizeOf (controller);
    thickness = controller->isMouseTouchEnabled() ? cell : cell / 2;
    scrollBar.setSingleStepSize (thickness);

    if (controller->isMouseTouchEnabled() && leftHanded)
    {
        tree.setBounds (cell, 0, getWidth() - thickness, getHeight());
        scrollBar.setBounds (0, 0, thickness, getHeight());
    }
    else
    {
        tree.setBounds (0, 0, getWidth() - thickness, getHeight());
        scrollBar.setBounds (getWidth() - thickness, 0, thickness, getHeight());
    }

    updateScrollBar();
}

void SelectedPresetListPanel::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar != &scrollBar)
        return;

    // The view rests at multiples of the bar's thickness: the one below.
    auto v = juce::roundToInt (newRangeStart);

    // With a thickness of 20, a range start of 47 gives 47 - 7 = 40. The check keeps the remainder
    // from dividing by zero.
    if (thickness > 0)
        v -= v % thickness;

    auto* viewport = tree.getViewport();
    viewport->setViewPosition (viewport->getViewPositionX(), v);
    // The bar is put on the rounded position without a notification, which would otherwise call
    // this method again.
    scrollBar.setCurrentRangeStart ((double) v, juce::dontSendNotification);
}

void SelectedPresetListPanel::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == tree.getViewport()->getViewedComponent())
        updateScrollBar();
}

void SelectedPresetListPanel::updateScrollBar()
{
    TreeScrollBar::showTreeRange (tree, scrollBar);
}
