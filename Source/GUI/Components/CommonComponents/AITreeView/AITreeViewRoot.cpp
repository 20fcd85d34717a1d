#include "AITreeViewRoot.h"
#include "AITreeViewAI.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntity.h"
#include "Program/Controller.h"

AITreeViewRoot::AITreeViewRoot (MappingEntity* ownerEntity, int d, Controller* c, int o)
    : AITreeViewItem (ownerEntity, c, o), direction (d), self (this)
{
    updateVCOKey();
}

void AITreeViewRoot::updateVCOKey()
{
    const juce::ScopedLock modelLock (getModelLock());
    auto* entity = getOwner();
    vcoKey = entity != nullptr ? entity->getName() : juce::String();
}

AITreeViewRoot::~AITreeViewRoot() = default;

void AITreeViewRoot::add (std::unique_ptr<AITreeViewItem> item, int index)
{
    if (item == nullptr)
        return;

    // std::function wants a copyable action: the message's copy of the holder owns the
    // item until it is added, and deletes it with the message otherwise.
    auto pending = std::make_shared<std::unique_ptr<AITreeViewItem>> (std::move (item));

    ViewHop::post (*controller, self, [pending, index] (EditTreeBase& root)
    {
        // A closed root lists every instance when it opens again: an insert now would
        // leave it with rows, so the reopen would build nothing. A reopen that came first
        // listed the instance already. Either way the item goes here.
        const juce::ScopedLock modelLock (root.getController()->getModelLock());

        if (! root.isOpen() || listsShownComponentOf (root, **pending))
            return;

        auto* added = pending->release();
        root.addSubItem (added, index);
        added->setOpen (true);
    });
}

bool AITreeViewRoot::listsShownComponentOf (EditTreeBase& root, AITreeViewItem& item)
{
    auto* shown = item.getVCOHost();

    if (shown == nullptr)
        return false;

    for (int i = 0; i < root.getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<AITreeViewItem*> (root.getSubItem (i)); row != nullptr && row->getVCOHost() == shown)
            return true;

    return false;
}

void AITreeViewRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    if (items.size() != 1)
        return;

    auto* row = dynamic_cast<AITreeViewAI*> (items.getFirst());

    if (row == nullptr)
        return;

    {
        const juce::ScopedLock modelLock (getModelLock());
        auto* instance = row->getInstance();
        auto* entity = getOwner();

        if (instance == nullptr || entity == nullptr)
            return;

        const int index = DropPlacement::indicesFor (*this, items, insertIndex).getFirst();

        if (direction == AddressInstance::sourceSide)
            controller->moveSourceInstance (instance, entity, index);
        else
            controller->moveInstanceInEntity (instance, entity, index, AddressInstance::destinationSide);
    }

    treeHasChanged();
}

bool AITreeViewRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* tree = getOwnerView();
    return tree != nullptr && details.sourceComponent.get() == tree;
}
