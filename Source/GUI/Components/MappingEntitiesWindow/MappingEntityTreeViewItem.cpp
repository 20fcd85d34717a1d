#include "MappingEntityTreeViewItem.h"
#include "MappingEntityTreeViewItemController.h"

#include "GUI/Components/CommonComponents/DropPlacement.h"
#include "Model/MappingEntity.h"
#include "Model/Model.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/MoveComponent.h"
#include "Program/Controller.h"
#include "Program/Selector.h"
#include "SettingsModel.h"

MappingEntityTreeViewItem::Kind MappingEntityTreeViewItem::kindOf (int type)
{
    switch (type)
    {
        case 1:  return { "Matrix", "MatrixIcon.svg", false, true };
        case 2:  return { "Global Editor", "ControllerIcon.svg", false, true };
        case 3:  return { "Monitor", nullptr, false, false };
        case 4:  return { "Expander", "ExpanderIcon.svg", false, false };
        case 5:  return { "Router", "RouterIcon.svg", false, false };
        case 6:  return { "Controller Group", "GroupIcon.svg", true, true };
        case 7:  return { "Recorder", "PlayRecIcon.svg", false, false };
        default: return { "", nullptr, false, false };
    }
}

MappingEntityTreeViewItem::MappingEntityTreeViewItem (Controller* c, GuiFactory* f, bool picker)
    : EditTreeBase (c), factory (f), pickerMode (picker)
{
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = settings->getTreeWidth();
}

void MappingEntityTreeViewItem::dropChildren()
{
    const bool had = getNumSubItems() > 0;
    clearSubItems();

    if (had && getOwnerView() != nullptr)
        treeHasChanged();
}

void MappingEntityTreeViewItem::addEntityItems (const juce::Array<MappingEntity*>& entities)
{
    auto& selector = controller->getSelector();

    for (auto* entity : entities)
    {
        if (pickerMode && ! kindOf (entity->getMappingEntityType()).listedInPickerMode)
            continue;

        auto* item = new MappingEntityTreeViewItemController (controller, factory, entity, pickerMode);
        addSubItem (item);

        // Selected before it opens, so that a group's rows below it do not take the selection.
        if (auto* chosen = selector.getSelectedMappingEntity(); chosen == nullptr || chosen == entity)
            item->setSelected (true, true);

        item->attachVCO();
    }
}

bool MappingEntityTreeViewItem::isEntityDrag (const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto description = details.description.toString();
    return description == groupDescription || description == entityDescription;
}

void MappingEntityTreeViewItem::moveDroppedEntity (juce::Array<EditTreeBase*>& items, MappingEntity* newParent,
                                                   int insertIndex)
{
    if (items.size() != 1)
        return;

    auto* dropped = dynamic_cast<MappingEntityTreeViewItemController*> (items.getFirst());

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* entity = dropped != nullptr ? dropped->getEntity() : nullptr;

        if (entity == nullptr || ! isLiveInModel (entity))
            return;

        using Move = MoveComponent<MappingEntity, MappingEntity>;
        auto& commands = controller->getCommandManager();
        commands.commit();
        const int target = DropPlacement::indicesFor (*this, items, insertIndex).getFirst();
        commands.perform (std::make_unique<Move> (controller, entity, newParent, target));

        // A move into another list appends: the same step puts it where it was dropped.
        if (const int index = indexIn (newParent, *entity); index >= 0 && target >= 0 && index != target)
            commands.perform (std::make_unique<Move> (controller, entity, newParent, target));
    }

    treeHasChanged();
}

int MappingEntityTreeViewItem::indexIn (MappingEntity* parent, MappingEntity& entity) const
{
    if (parent != nullptr)
        return parent->indexOfSubEntity (&entity);

    auto* model = controller->getModel();
    auto* list = model != nullptr ? model->getList (Model::controllersList) : nullptr;
    return list != nullptr ? list->indexOfChild (&entity) : -1;
}
