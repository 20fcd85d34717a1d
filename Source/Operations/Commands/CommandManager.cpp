#include "CommandManager.h"
#include "../../Program/Controller.h"

CommandManager::CommandManager (Controller* c) : controller (c) {}

CommandManager::~CommandManager()
{
    clear();
}

void CommandManager::push (std::unique_ptr<UndoableOperation> operation)
{
    if (operation == nullptr)
        return;

    const juce::ScopedLock modelLock (controller->getModelLock());
    operation->perform();

    if (! isFilingSuspended())
        pending.push_back (std::move (operation));
}

CommandManager::ScopedFilingSuspension::ScopedFilingSuspension (CommandManager& m)
    : manager (m), modelLock (m.controller->getModelLock())
{
    ++manager.filingSuspensions;
}

CommandManager::ScopedFilingSuspension::~ScopedFilingSuspension()
{
    --manager.filingSuspensions;
}

void CommandManager::commit()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    controller->markDocumentChanged();

    // Taken first: performing may push further follow-ups.
    auto toFile = std::move (pending);
    pending.clear();

    for (auto& operation : toFile)
        undoManager.perform (operation.release());

    undoManager.beginNewTransaction();
}

bool CommandManager::perform (std::unique_ptr<juce::UndoableAction> action)
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    return undoManager.perform (action.release());
}

void CommandManager::undo()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    commit();
    undoManager.undo();
}

void CommandManager::redo()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    undoManager.redo();
}

void CommandManager::clear()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    while (! pending.empty())
        pending.pop_back();

    undoManager.clearUndoHistory();
}
