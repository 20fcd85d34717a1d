#pragma once

#include "MappingEntityTreeViewItem.h"

class MappingEntityTreeViewItemComponent;

/** The item of one mapping entity; a group's item lists the group's sub-entities when it
    opens. Its name is the entity's ID, and its openness is kept in the entity under the
    name + "_EditTreeVCO_ME_Tree", so it is saved with the project. Entity rows dropped on
    a group's row go into the group. Its "Delete selection set" deletes every selected
    entity as one undo step.

    Message thread. The entity may go on any thread under the model lock: the item holds
    it by a weak reference and reads it under that lock. */
class MappingEntityTreeViewItemController : public MappingEntityTreeViewItem
{
public:
    MappingEntityTreeViewItemController (Controller* controller, GuiFactory* factory, MappingEntity* entity,
                                         bool pickerMode);
    ~MappingEntityTreeViewItemController() override;

    MappingEntity* getEntity() const { return entity.get(); }
    /** The entity's kind (MappingEntity::getMappingEntityType), read once: it never changes. */
    int getEntityType() const noexcept { return entityType; }

    Comp::Component* getVCOHost() const override;
    Comp::Component* getSelectionComponent() override;
    juce::String getVCOKeySuffix() override { return vcoSuffix; }
    void updateVCOKey() override;
    /** Attaches the view state (a new one is open) and opens or closes the item as it says. */
    void attachVCO() override;

    /** Only groups open. */
    bool mightContainSubItems() override { return isGroup(); }

    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    /** "Group_ME" for a group, "ME" for the others; nothing in mouse-touch mode. */
    juce::var getDragSourceDescription() override;
    /** Entity rows, on a group's row only. */
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemsDropped (juce::Array<EditTreeBase*>& items, int insertIndex) override;

    bool menuAllowed() override { return true; }
    void deleteSelectionSet() override;
    /** The menu's Delete: the same. */
    void deleteItems() override { deleteSelectionSet(); }

private:
    bool isGroup() const { return getEntityType() == 6; }

    juce::WeakReference<MappingEntity> entity;
    int entityType = 0;
    juce::Component::SafePointer<MappingEntityTreeViewItemComponent> row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityTreeViewItemController)
};
