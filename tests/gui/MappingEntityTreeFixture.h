/*
 * Gives tests a tree panel over real model entities and the means to look up its rows. A test
 * makes entities with addEntity, shows them with showPanel, then goes from an entity to its tree
 * item with itemOf or to its painted row with rowOf. Model changes reach the tree through the
 * message queue, so settle() belongs between an edit and a look at the rows. The list helpers
 * return plain arrays, so that model order and shown order can be compared directly.
 */
#pragma once

#include "PanelsFixture.h"

#include "support/MessageLoop.h"

#include "GUI/CellSize.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntitiesTreePanel.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntityTreeViewItemController.h"
#include "GUI/Components/MappingEntitiesWindow/MappingEntityTreeViewItemControllerComponent.h"
#include "Model/MappingEntity.h"
#include "Model/Model.h"
#include "Operations/Commands/AddME.h"
#include "Operations/Commands/CommandManager.h"

/** Entities made as the user makes them, and the entity tree panel over them. */
class MappingEntityTreeFixture : public PanelsFixture
{
protected:
    ~MappingEntityTreeFixture() override
    {
        /* The panel goes first, so that clearing the selection finds no panel left to update. */
        treePanel.reset();
        controller.getSelector().selectMappingEntity (nullptr);
    }

    /** A new entity of the kind at the end of "Controllers", or in the group; one step. */
    MappingEntity* addEntity (int kind, MappingEntity* group = nullptr)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        /* Closes whatever step is open, and the commit at the end closes this one, so the add and
           the optional move are undone together. */
        commands.commit();
        auto add = std::make_unique<AddME> (&controller, kind);
        /* Fetched before the command is moved into perform(), since add is null from then on. */
        auto* entity = add->getEntity();
        commands.perform (std::move (add));

        if (group != nullptr)
            controller.moveMappingEntity (entity, group, -1);

        commands.commit();
        return entity;
    }

    /** The panel in the mapping-entities window's form (or the state picker's), laid out. */
    MappingEntitiesTreePanel& showPanel (bool buttonMode = true, bool pickerMode = false, int width = 250, int height = 500)
    {
        /* The old panel is deleted and its queued work run before a new one exists, so nothing
           left from it mixes with the new panel's start. */
        treePanel.reset();
        drain();
        treePanel = std::make_unique<MappingEntitiesTreePanel> (&controller, &gui, buttonMode, pickerMode);
        treePanel->setLookAndFeel (&lookAndFeel);
        treePanel->setBounds (0, 0, width, height);
        settle();
        return *treePanel;
    }

    using PanelsFixture::settle;

    /** Runs the queues until every visible row of the panel's tree has its component. */
    void settle() { settle (treePanel->getTreeView()); }

    /** The item of the entity among the open items, or null. */
    MappingEntityTreeViewItemController* itemOf (const MappingEntity* entity)
    {
        /* A std::function, because the lambda has to call itself by name. The search goes depth
           first and passes over sub items of another type together with all below them. */
        std::function<MappingEntityTreeViewItemController* (juce::TreeViewItem&)> find =
            [&] (juce::TreeViewItem& parent) -> MappingEntityTreeViewItemController*
        {
            for (int i = 0; i < parent.getNumSubItems(); ++i)
            {
                auto* child = dynamic_cast<MappingEntityTreeViewItemController*> (parent.getSubItem (i));

                if (child != nullptr && child->getEntity() == entity)
                    return child;

                if (auto* found = child != nullptr ? find (*child) : nullptr)
                    return found;
            }

            return nullptr;
        };

        return find (treePanel->getRoot());
    }

    MappingEntityTreeViewItemControllerComponent* rowOf (const MappingEntity* entity)
    {
        /* Row components are made late, so the queues run first; a caller that must see the state
           before a hop cannot use rowOf. */
        settle();
        auto* item = itemOf (entity);
        auto* wrapper = item != nullptr ? treePanel->getTreeView().getItemComponent (item) : nullptr;
        return wrapper != nullptr && wrapper->getNumChildComponents() > 0
                   ? dynamic_cast<MappingEntityTreeViewItemControllerComponent*> (wrapper->getChildComponent (0))
                   : nullptr;
    }

    /** The entities of the item's rows, in order. */
    static juce::Array<MappingEntity*> shownEntities (juce::TreeViewItem& parent)
    {
        juce::Array<MappingEntity*> shown;

        for (int i = 0; i < parent.getNumSubItems(); ++i)
            if (auto* child = dynamic_cast<MappingEntityTreeViewItemController*> (parent.getSubItem (i)))
                shown.add (child->getEntity());

        return shown;
    }

    juce::Array<MappingEntity*> topLevelEntities() const
    {
        juce::Array<MappingEntity*> entities;

        for (int i = 0; i < model->getNumMappingEntities(); ++i)
            entities.add (model->getMappingEntity (i));

        return entities;
    }

    static juce::Array<MappingEntity*> subEntitiesOf (const MappingEntity& group)
    {
        juce::Array<MappingEntity*> entities;

        for (int i = 0; i < group.getNumSubEntities(); ++i)
            entities.add (group.getSubEntity (i));

        return entities;
    }

    /* Counts the steps that can be undone. Tests take it before an edit and compare after a
       commit, since an open step could otherwise blur the count. */
    int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

    /* Null until showPanel() has run; settle(), itemOf() and rowOf() use it unchecked. */
    std::unique_ptr<MappingEntitiesTreePanel> treePanel;
};
