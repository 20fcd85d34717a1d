/*
 * Keeps one entity's tree item in step with the entity, the row on screen, the stored view state
 * and the selector. Opening builds child items from the sub-entities and closing drops them;
 * either way the new state is then written to the view state and the row. attachVCO goes the other
 * way, from the stored flag to the item. The row belongs to the tree view and can vanish at any
 * time, so it is held by a SafePointer and tested before use.
 */
#include "MappingEntityTreeViewItemController.h"
#include "MappingEntityTreeViewItemControllerComponent.h"

#include "GUI/Components/SceneDefinitionWindow/SceneTreeEdits.h"
#include "Model/MappingEntity.h"
#include "Operations/Commands/DeleteME.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

MappingEntityTreeViewItemController::MappingEntityTreeViewItemController (Controller* c, GuiFactory* f,
                                                                          MappingEntity* e, bool picker)
    : MappingEntityTreeViewItem (c, f, picker), entity (e)
{
    // Held over the name, the type and the listener registration, so that the entity cannot go
    // between them. updateVCOKey locks again, which the re-entrant lock allows.
    const juce::ScopedLock modelLock (controller->getModelLock());
    updateVCOKey();

    if (e != nullptr)
    {
        entityType = e->getMappingEntityType();
        e->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

MappingEntityTreeViewItemController::~MappingEntityTreeViewItemController()
{
    // Entities go only under the model lock: this one cannot go meanwhile.
    const juce::ScopedLock modelLock (controller->getModelLock());

    // A null reference means the entity went first, and there is nothing left to unregister from.
    if (auto* e = entity.get())
        e->removeListener (static_cast<Comp::Component::Listener*> (this));
}

Comp::Component* MappingEntityTreeViewItemController::getVCOHost() const
{
    return entity.get();
}

Comp::Component* MappingEntityTreeViewItemController::getSelectionComponent()
{
    return entity.get();
}

void MappingEntityTreeViewItemController::updateVCOKey()
{
    {
        // The lock covers only the reading of the name; the row's refresh comes after this block
        // and locks for itself. If the entity is gone, the old key stays.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* e = entity.get())
            vcoKey = e->getName();
    }

    if (auto* r = row.getComponent())
        r->refresh();
}

void MappingEntityTreeViewItemController::attachVCO()
{
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        EditTreeBase::attachVCO();
    }

    // Opening through setOpen leads to itemOpennessChanged, which fills the children under its own
    // lock.
    if (auto* v = vco.get())
        setOpen (v->isOpen());
}

//==============================================================================
void MappingEntityTreeViewItemController::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        dropChildren();
    }
    else if (getNumSubItems() == 0)
    {
        // Reached only while there are no children, so a filled item is not filled twice. The lock
        // spans both the collecting of the raw pointers and the making of the items, because an
        // entity deleted in between would leave a dangling pointer.
        const juce::ScopedLock modelLock (controller->getModelLock());
        juce::Array<MappingEntity*> subEntities;

        if (auto* e = entity.get())
            for (int i = 0; i < e->getNumSubEntities(); ++i)
                if (auto* sub = e->getSubEntity (i))
                    subEntities.add (sub);

        addEntityItems (subEntities);
    }

    // Stored on opening and on closing alike; attachVCO reads this flag back for a later item.
    if (auto* v = vco.get())
        v->setOpen (isNowOpen);

    if (auto* r = row.getComponent())
        r->setOpenState (isNowOpen);
}

void MappingEntityTreeViewItemController::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    // Only a selection is passed on here; losing the selection leaves the selector's entity as it
    // is.
    if (isNowSelected)
        controller->getSelector().selectMappingEntity (entity.get());
}

std::unique_ptr<juce::Component> MappingEntityTreeViewItemController::createItemComponent()
{
    auto made = std::make_unique<MappingEntityTreeViewItemControllerComponent> (controller, factory, getVCOKey(),
                                                                                entity.get(), this);
    // The caller owns the component; the item keeps just this observing pointer.
    row = made.get();
    return made;
}

//==============================================================================
juce::var MappingEntityTreeViewItemController::getDragSourceDescription()
{
    // A void description tells juce::TreeView not to start a drag.
    if (controller->isMouseTouchEnabled())
        return {};

    return isGroup() ? groupDescription : entityDescription;
}

bool MappingEntityTreeViewItemController::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return isEntityDrag (details) && isGroup();
}

void MappingEntityTreeViewItemController::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    // The group's own entity is the target parent, where the root passes null for the top level.
    if (isGroup())
        moveDroppedEntity (items, entity.get(), insertIndex);
}

void MappingEntityTreeViewItemController::deleteSelectionSet()
{
    SceneTreeEdits::deleteSelectionSet<MappingEntity, DeleteME> (*controller, [] (Selector& selector)
    {
        if (selector.getSelectedMappingEntity() != nullptr)
            selector.selectMappingEntity (nullptr);
    });
}
