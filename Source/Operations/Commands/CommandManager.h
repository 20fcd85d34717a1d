#pragma once

#include "UndoableOperation.h"

#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class Controller;

/** Collects the operations that model code performs while it reacts to a user action,
    so that the action and its follow-ups are one undo step. Used on the message thread.

    undo and redo are the one way into the history for the application's commands, the
    main window's buttons and the edit trees' menus alike: each sets the
    undo/redo-in-progress flag and posts its clearing to the message-thread queue, so
    that reactions to the replayed commands, those queued meanwhile included, push
    nothing. The flag stays set until the last of these clearings has run. */
class CommandManager
{
public:
    explicit CommandManager (Controller* controller);
    ~CommandManager();

    /** Performs the operation at once and files it with the current action's follow-ups.
        Pushed from another thread (the controller thread's node operations, loading and
        learning), the operation is performed at once too, and the message thread files
        what that thread pushed as one undo step of its own. */
    void push (std::unique_ptr<UndoableOperation> operation);

    /** Marks the document changed, hands the pending operations to the undo manager as
        part of its current transaction and begins a new transaction. */
    void commit();

    /** Hands an action to the undo manager's perform. */
    bool perform (std::unique_ptr<juce::UndoableAction> action);

    /** Sets the flag, commits, then undoes the last step. */
    void undo();
    /** Sets the flag, then redoes the next step (without committing). */
    void redo();

    /** Deletes pending operations without undoing them and clears the history. An undo
        or redo whose clearing was still queued ends here, as the queue may be emptied. */
    void clear();

    /** While one exists, pushed operations are performed at once and then discarded
        instead of filed, on any thread: for changes that are no undo step themselves (a
        merge of a file), whose follow-ups must not become one, nor join the user's next.
        It holds the model lock, under which every push runs, so only its own thread's
        pushes go unfiled. */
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

    /** For work that an undo or redo hands to another thread: keeps the flag set until
        the returned function has been called (on any thread, once) and the message thread
        has caught up with it. Empty when no undo or redo runs. */
    std::function<void()> holdUndoRedoUntilDone();

    void setUndoRedoInProgress (bool inProgress) noexcept { undoRedoInProgress = inProgress; }
    bool isUndoRedoInProgress() const noexcept { return undoRedoInProgress; }

    juce::UndoManager& getUndoManager() noexcept { return undoManager; }
    int getNumPending() const noexcept { return static_cast<int> (pending.size()); }

private:
    bool isOnMessageThread() const;
    void beginUndoRedo();
    void postUndoRedoEnd();
    void postUndoRedoEnd (int epoch);
    void endUndoRedo (int epoch);
    void pushFromOtherThread (std::unique_ptr<UndoableOperation> operation);
    void fileOtherThreadOperations();

    std::atomic<bool> undoRedoInProgress { false };
    int filingSuspensions = 0;   // changed and read under the model lock
    Controller* controller;
    juce::UndoManager undoManager { std::numeric_limits<int>::max(), 10000 };
    std::vector<std::unique_ptr<UndoableOperation>> pending;

    // Message thread only: undo/redo calls whose clearing has not run yet, and the
    // generation that clear() bumps so that clearings posted before it do nothing.
    int unfinishedUndoRedos = 0;
    int undoRedoEpoch = 0;

    // Operations pushed off the message thread, waiting to be filed; guarded by their
    // own lock, which is held only around the list.
    juce::CriticalSection otherThreadLock;
    std::vector<std::unique_ptr<UndoableOperation>> otherThreadOperations;

    JUCE_DECLARE_NON_COPYABLE (CommandManager)
};
