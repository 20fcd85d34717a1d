#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <functional>
#include <memory>

/** The edits the address and location trees share: each user action is one undo step,
    and objects that an undo step holds are passed over; and the rebuild of their rows.
    Message thread. */
struct SceneTreeEdits
{
    /** Under the model lock: the pending operations committed, then the commands the
        action performs, which make one step. */
    static void asOneStep (Controller& controller, const std::function<void (CommandManager&)>& performCommands)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto& commands = controller.getCommandManager();
        commands.commit();
        performCommands (commands);
    }

    /** The clipboard's objects that are still in the model. */
    static juce::Array<Comp::Component*> liveClipboard (Controller& controller)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        auto clipboard = controller.getSelector().getClipboard();
        clipboard.removeIf ([] (Comp::Component* c) { return ! EditTreeBase::isLiveInModel (c); });
        return clipboard;
    }

    /** Deletes the objects of one kind among those given as one step, each after the
        Selector's slot of that kind is cleared. One inside an object deleted just before
        is no longer in the model and is passed over. Under the model lock, held since the
        objects were collected. */
    template <typename Object, typename DeleteCommand>
    static void deleteAll (Controller& controller, const juce::Array<Comp::Component*>& objects,
                           const std::function<void (Selector&)>& clearSelection)
    {
        auto& selector = controller.getSelector();

        asOneStep (controller, [&] (CommandManager& commands)
        {
            for (auto* object : objects)
            {
                auto* toDelete = dynamic_cast<Object*> (object);

                if (toDelete == nullptr || ! EditTreeBase::isLiveInModel (toDelete))
                    continue;

                clearSelection (selector);
                commands.perform (std::make_unique<DeleteCommand> (&controller, toDelete));
            }
        });
    }

    /** deleteAll for the selection set. */
    template <typename Object, typename DeleteCommand>
    static void deleteSelectionSet (Controller& controller, const std::function<void (Selector&)>& clearSelection)
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        deleteAll<Object, DeleteCommand> (controller, controller.getSelector().getSelectionSet(), clearSelection);
    }

    /** The objects of the tree's selected rows, in the tree's order; under the model lock. */
    static juce::Array<Comp::Component*> selectedObjectsOf (juce::TreeView& tree)
    {
        juce::Array<EditTreeBase*> rows;
        getAllEditTreeItems (&tree, rows);
        juce::Array<Comp::Component*> objects;

        for (auto* row : rows)
            if (auto* object = row->getSelectionComponent())
                objects.add (object);

        return objects;
    }

    /** Builds the rows again from the model, keeping their openness and scroll position
        (not their selection). */
    static void rebuildRows (juce::TreeView& tree)
    {
        auto* root = tree.getRootItem();

        if (root == nullptr)
            return;

        std::unique_ptr<juce::XmlElement> state (tree.getOpennessState (true));
        root->setOpen (false);
        root->setOpen (true);

        if (state != nullptr)
            tree.restoreOpennessState (*state, false);
    }

    /** Selects the row of the object alone (opening it when asked), or none without
        one. Under the model lock. */
    static void selectRowOf (juce::TreeView& tree, Comp::Component* object, bool open)
    {
        auto* root = dynamic_cast<EditTreeBase*> (tree.getRootItem());
        auto* item = root != nullptr && object != nullptr ? root->findItemShowing (object) : nullptr;

        if (item == nullptr || item == root)
        {
            tree.clearSelectedItems();
            return;
        }

        item->setSelected (true, true);

        if (open)
            item->setOpen (true);
    }
};
