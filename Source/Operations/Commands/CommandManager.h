#pragma once

#include "UndoableOperation.h"

#include <atomic>
#include <limits>
#include <memory>
#include <vector>

class Controller;

/** Collects the operations that model code performs while it reacts to a user action,
    so that the action and its follow-ups are one undo step. Used on the message thread. */
class CommandManager
{
public:
    explicit CommandManager (Controller* controller);
    ~CommandManager();

    /** Performs the operation at once and files it with the current action's follow-ups. */
    void push (std::unique_ptr<UndoableOperation> operation);

    /** Marks the document changed, hands the pending operations to the undo manager as
        part of its current transaction and begins a new transaction. */
    void commit();

    /** Hands an action to the undo manager's perform. */
    bool perform (std::unique_ptr<juce::UndoableAction> action);

    void undo();
    void redo();

    /** Deletes pending operations without undoing them and clears the history. */
    void clear();

    /** While one exists, pushed operations are performed at once and then discarded
        instead of filed: for changes that are no undo step themselves (a merge of a
        file), whose follow-ups must not join the user's next undo step. It holds the
        model lock, under which every push runs, so only its own thread's pushes go
        unfiled. */
    class ScopedFilingSuspension
    {
    public:
        explicit ScopedFilingSuspension (CommandManager& manager);
        ~ScopedFilingSuspension();

    private:
        CommandManager& manager;
        juce::ScopedLock modelLock;

        JUCE_DECLARE_NON_COPYABLE (ScopedFilingSuspension)
    };

    bool isFilingSuspended() const noexcept { return filingSuspensions > 0; }

    void setUndoRedoInProgress (bool inProgress) noexcept { undoRedoInProgress = inProgress; }
    bool isUndoRedoInProgress() const noexcept { return undoRedoInProgress; }

    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    int getNumPending() const noexcept { return static_cast<int> (pending.size()); }

private:
    std::atomic<bool> undoRedoInProgress { false };
    int filingSuspensions = 0;   // changed and read under the model lock
    Controller* controller;
    juce::UndoManager undoManager { std::numeric_limits<int>::max(), 10000 };
    std::vector<std::unique_ptr<UndoableOperation>> pending;

    JUCE_DECLARE_NON_COPYABLE (CommandManager)
};
