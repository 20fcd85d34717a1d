/*
 * Fills the label tree with one row per address shown and turns a dropped row into a move within
 * the controller's list. A drop arrives as an index among the rows, which targetIndexFor
 * translates into a list position before the controller is asked to move the address.
 */
#include "ControllerTVLabelRoot.h"
#include "ControllerTVA_Label.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Program/Controller.h"

ControllerTVLabelRoot::ControllerTVLabelRoot (ControllerME* shown, Controller* c, GuiFactory* factory)
    : ControllerTVItem (shown, c, 2), guiFactory (factory)
{
    vcoKey = "RootItem";
}

ControllerTVLabelRoot::~ControllerTVLabelRoot()
{
    clearSubItems();
}

void ControllerTVLabelRoot::itemOpennessChanged (bool isNowOpen)
{
    openStrips (isNowOpen, [this] (Address* address)
    {
        return new ControllerTVA_Label (controllerME.get(), address, controller, guiFactory, getOrientation());
    });
}

bool ControllerTVLabelRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return isOwnTreeDrag (details);
}

int ControllerTVLabelRoot::targetIndexFor (Address* moved, int insertIndex) const
{
    auto* entity = controllerME.get();

    if (entity == nullptr)
        return -1;

    const juce::ScopedLock modelLock (controller->getModelLock());
    const int rows = getNumSubItems();
    const int listed = entity->getNumAddresses();
    int dropPoint = listed;

    // Rows and list match one to one here: with A B C D, dropping A at index 3 gives drop point 3,
    // and A lands at 2, between C and D.
    if (rows == listed)
    {
        dropPoint = insertIndex;
    }
    else if (insertIndex >= 0 && insertIndex < rows)
    {
        // With B hidden the rows are A C D, so index 1 means C, at list position 2. Dropping D
        // there puts it at 2, ahead of C.
        auto* label = dynamic_cast<ControllerTVA_Label*> (getSubItem (insertIndex));

        if (label == nullptr || entity->indexOfAddress (label->getAddress()) < 0)
            return -1;

        dropPoint = entity->indexOfAddress (label->getAddress());
    }

    return DropPlacement::indexFor (entity->indexOfAddress (moved), dropPoint);
}

void ControllerTVLabelRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    // Only a single label row can be moved; a drop of several is ignored.
    auto* label = items.size() == 1 ? dynamic_cast<ControllerTVA_Label*> (items.getFirst()) : nullptr;
    auto* entity = controllerME.get();

    if (label == nullptr || entity == nullptr || label->getAddress() == nullptr)
        return;

    // Not an undoable step: the controller marks the document changed.
    controller->moveControllerAddress (label->getAddress(), entity, targetIndexFor (label->getAddress(), insertIndex));
    treeHasChanged();
}
