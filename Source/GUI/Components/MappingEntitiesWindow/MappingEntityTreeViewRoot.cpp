/*
 * Fills the top level of the tree from the model when the root opens and empties it when the root
 * closes. Having no entity of its own, the root passes null both to the selector and as the target
 * of a drop.
 */
#include "MappingEntityTreeViewRoot.h"

#include "Model/MappingEntity.h"
#include "Model/Model.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

MappingEntityTreeViewRoot::MappingEntityTreeViewRoot (Controller* c, GuiFactory* f, bool picker)
    : MappingEntityTreeViewItem (c, f, picker)
{
    // Entity items take their key from the entity's name; the root has none, so its key is fixed.
    vcoKey = "RootItem";
}

void MappingEntityTreeViewRoot::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        dropChildren();
        return;
    }

    // Already filled: going on would add every entity a second time.
    if (getNumSubItems() > 0)
        return;

    juce::Array<MappingEntity*> entities;
    {
        // Held until the items exist, since the array carries raw pointers to entities that may be
        // deleted under this lock.
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* model = controller->getModel())
            for (int i = 0; i < model->getNumMappingEntities(); ++i)
                if (auto* entity = model->getMappingEntity (i))
                    entities.add (entity);

        addEntityItems (entities);
    }
}

void MappingEntityTreeViewRoot::itemSelectionChanged (bool isNowSelected)
{
    EditTreeBase::itemSelectionChanged (isNowSelected);

    if (isNowSelected)
        controller->getSelector().selectMappingEntity (nullptr);
}

bool MappingEntityTreeViewRoot::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return isEntityDrag (details);
}

void MappingEntityTreeViewRoot::itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex)
{
    moveDroppedEntity (items, nullptr, insertIndex);
}
