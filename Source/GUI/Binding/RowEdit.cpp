/*
 * Carries edits to model Values: perform and file each wrap a single write for performAll, which
 * holds the model lock while it performs all the changes as one step. writeWithoutStep takes the
 * same lock but goes past the command manager.
 */
#include "RowEdit.h"

#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

bool RowEdit::performAll (Controller& controller, const std::vector<Write>& writes, const StillValid& stillValid)
{
    QEL_ASSERT_MESSAGE_THREAD();
    auto& commands = controller.getCommandManager();

    if (writes.empty() || commands.isUndoRedoInProgress())
        return false;

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        QEL_ASSERT_MODEL_LOCK_HELD (&controller);

        // Asked with the lock held, so the answer still stands when the writes below run.
        if (stillValid != nullptr && ! stillValid())
            return false;

        // The commit begins the step; every change performed before the next one joins it.
        commands.commit();

        for (const auto& write : writes)
        {
            auto change = std::make_unique<ValueChangeMessage> (&write.value, write.newValue, [] { return true; });

            // After a gesture the Value already holds the new value, so the old one must be given:
            // a drag from 2 to 8 arrives with newValue 8 and undoValue 2.
            if (write.undoValue.has_value())
                change->setUndoValue (*write.undoValue);

            commands.perform (std::move (change));
        }
    }

    // Reached only when a step was made; the refusals above return first and leave the document's
    // changed mark alone.
    controller.markDocumentChanged();
    return true;
}

bool RowEdit::perform (Controller& controller, juce::Value& modelValue, const juce::var& newValue,
                       const StillValid& stillValid)
{
    return performAll (controller, { { modelValue, newValue } }, stillValid);
}

void RowEdit::file (Controller& controller, juce::Value& modelValue, const juce::var& undoValue)
{
    performAll (controller, { { modelValue, modelValue.getValue(), undoValue } });
}

void RowEdit::writeWithoutStep (Controller& controller, juce::Value& modelValue, const juce::var& newValue)
{
    QEL_ASSERT_MESSAGE_THREAD();

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        modelValue.setValue (newValue);
    }

    controller.markDocumentChanged();
}
