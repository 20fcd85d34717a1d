#pragma once

#include "GUI/Components/CommonComponents/EditTreeBase.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Controller.h"
#include "Program/Selector.h"

#include <functional>
#include <memory>

/** The edits the address and location trees share: each user action is one undo step,
    and objects that an undo step holds are passed over. Message thread. */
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

    /** Deletes the selection set's objects of one kind as one step, each after the
        Selector's slot of that kind is cleared. One inside an object deleted just before
        is no longer in the model and is passed over. */
    template <typename Object, typename DeleteCommand>
    static void deleteSelectionSet (Controller& controller, const std::function<void (Selector&)>& clearSelection)
    {
        auto& selector = controller.getSelector();
        const auto selection = selector.getSelectionSet();

        asOneStep (controller, [&] (CommandManager& commands)
        {
            for (auto* object : selection)
            {
                auto* toDelete = dynamic_cast<Object*> (object);

                if (toDelete == nullptr || ! EditTreeBase::isLiveInModel (toDelete))
                    continue;

                clearSelection (selector);
                commands.perform (std::make_unique<DeleteCommand> (&controller, toDelete));
            }
        });
    }
};
