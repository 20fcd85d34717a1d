#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"

class GuiFactory;
class MappingEntity;

/** The common base of the mapping-entity tree's items: rows span the tree's width, and
    rows of mapping entities ("Group_ME" for groups, "ME" for the others) can be dropped
    on the root and on group rows. It also holds the table of entity kinds that the rows
    and the picker mode read. Message thread. */
class MappingEntityTreeViewItem : public EditTreeBase
{
public:
    /** What the tree shows of one kind of entity (MappingEntity::getMappingEntityType). */
    struct Kind
    {
        const char* text;        ///< empty for an unknown kind
        const char* icon;        ///< icon file name, or null
        bool hasOpenCloseButton; ///< groups only
        bool listedInPickerMode; ///< matrices, controllers and groups
    };

    static Kind kindOf (int mappingEntityType);

    static constexpr const char* groupDescription = "Group_ME";
    static constexpr const char* entityDescription = "ME";
    static constexpr const char* vcoSuffix = "_EditTreeVCO_ME_Tree";

    MappingEntityTreeViewItem (Controller* controller, GuiFactory* factory, bool pickerMode);

    int getItemWidth() const override { return -1; }

    bool isPickerMode() const noexcept { return pickerMode; }

protected:
    /** Deletes the child items (closing); tells the tree when there were any. */
    void dropChildren();
    /** Appends one item per entity of the list that the picker mode lets through, each
        attached to its view state once it is in the tree. An item is selected, the others
        deselected, when the Selector has no mapping entity or has this one. */
    void addEntityItems (const juce::Array<MappingEntity*>& entities);
    /** A "Group_ME" or "ME" drag. */
    static bool isEntityDrag (const juce::DragAndDropTarget::SourceDetails& details);
    /** A drop of exactly one entity row moves its entity under newParent (none: the top
        level) to the drop position, as one undo step; a drop of several rows does nothing. */
    void moveDroppedEntity (juce::Array<EditTreeBase*>& items, MappingEntity* newParent, int insertIndex);
    /** The entity's index among the parent's sub-entities (none: the top level), -1 when
        it is not there. Under the model lock. */
    int indexIn (MappingEntity* parent, MappingEntity& entity) const;

    GuiFactory* factory;
    bool pickerMode;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappingEntityTreeViewItem)
};
