/*
 * Fills the address tree with one ControllerTVA per address shown, using the shared opening and
 * closing of strips. Unlike the label root it does not move addresses on a drop.
 */
#include "ControllerTVRoot.h"
#include "ControllerTVA.h"

#include "Program/Controller.h"

ControllerTVRoot::ControllerTVRoot (ControllerME* shown, Controller* c) : ControllerTVItem (shown, c, 2)
{
    vcoKey = "RootItem";
}

ControllerTVRoot::~ControllerTVRoot()
{
    clearSubItems();
}

void ControllerTVRoot::itemOpennessChanged (bool isNowOpen)
{
    openStrips (isNowOpen, [this] (Address* address)
    {
        return new ControllerTVA (controllerME.get(), address, controller, getOrientation());
    });
}

void ControllerTVRoot::setItemWidth (int width)
{
    ControllerTVItem::setItemWidth (width);
    // The width is handed to the strips first, so the tree is laid out with their new widths.
    treeHasChanged();
}

void ControllerTVRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int)
{
    if (items.size() == 1)
        treeHasChanged();
}

bool ControllerTVRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return isOwnTreeDrag (details);
}
