/*
 * Supplies what pick trees share: row and button heights taken from the cell size, scrolling
 * set-up, and the test of whether a model object is still in use.
 */
#include "PickBase.h"

#include "GUI/CellSize.h"
#include "Patterns/Composite/Composite.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

PickBase::PickBase (Controller* c) : controller (c) {}

int PickBase::getItemHeight() const
{
    return cellSizeOf (controller);
}

void PickBase::setUpPickTree (juce::TreeView& tree, int cell)
{
    tree.setMultiSelectEnabled (false);
    tree.setRootItemVisible (false);
    auto* viewport = tree.getViewport();
    viewport->setSingleStepSizes (cell, cell);
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->getVerticalScrollBar().setAutoHide (false);
}

bool PickBase::isLive (const Comp::Component* object)
{
    if (object == nullptr)
        return false;

    // The walk starts at the object itself and climbs to the root, so an unmarked object still
    // fails when, say, its grandparent is marked deleted.
    for (auto* c = object; c != nullptr; c = c->getParent())
        if (c->isDeleted())
            return false;

    return true;
}

int PickBase::pickButtonHeight (const Controller* c)
{
    const int cell = cellSizeOf (c);
    // Integer division: a cell of 25 gives buttons of 12 without touch.
    return c->isMouseTouchEnabled() ? cell : cell / 2;
}
