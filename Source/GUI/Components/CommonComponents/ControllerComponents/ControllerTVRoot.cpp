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
    if (! isNowOpen)
    {
        clearStrips();
        return;
    }

    if (getNumSubItems() > 0)
        return;

    for (auto* address : addressesShown())
    {
        if (! isOpen())
            break;

        auto* strip = new ControllerTVA (controllerME.get(), address, controller, getOrientation());
        strip->attachVCO();
        addSubItem (strip);
    }
}

void ControllerTVRoot::setItemWidth (int width)
{
    ControllerTVItem::setItemWidth (width);
    treeHasChanged();
}

void ControllerTVRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int)
{
    if (items.size() == 1)
        treeHasChanged();
}

bool ControllerTVRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (controller->isMouseTouchEnabled())
        return false;

    auto* tree = getOwnerView();
    return tree != nullptr && details.sourceComponent.get() == tree;
}
