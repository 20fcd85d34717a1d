#include "RowEdit.h"

#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

namespace
{
    void performStep (Controller& controller, juce::Value& modelValue, const juce::var& newValue,
                      const juce::var* undoValue)
    {
        QEL_ASSERT_MESSAGE_THREAD();
        auto& commands = controller.getCommandManager();

        if (commands.isUndoRedoInProgress())
            return;

        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            QEL_ASSERT_MODEL_LOCK_HELD (&controller);
            auto change = std::make_unique<ValueChangeMessage> (&modelValue, newValue, [] { return true; });

            if (undoValue != nullptr)
                change->setUndoValue (*undoValue);

            commands.commit();
            commands.perform (std::move (change));
        }

        controller.markDocumentChanged();
    }
}

void RowEdit::perform (Controller& controller, juce::Value& modelValue, const juce::var& newValue)
{
    performStep (controller, modelValue, newValue, nullptr);
}

void RowEdit::file (Controller& controller, juce::Value& modelValue, const juce::var& undoValue)
{
    performStep (controller, modelValue, modelValue.getValue(), &undoValue);
}
