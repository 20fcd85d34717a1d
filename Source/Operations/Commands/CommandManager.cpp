/*
 * Performs model operations at once and files them later in JUCE's undo manager, grouped into
 * steps. On the message thread they wait in pending until commit; from another thread they wait in
 * a list of their own, which a posted message files as a separate step. Undo and redo raise a flag
 * that falls only when a counter of posted clearings reaches zero, and an epoch number cancels
 * clearings posted before clear. Where both locks are needed, the model lock is taken before the
 * list lock.
 */
#include "CommandManager.h"
#include "../ActionMessageWrapper.h"
#include "../../Program/Controller.h"
#include "../../Program/Threading/ThreadChecks.h"

CommandManager::CommandManager (Controller* c) : controller (c) {}

CommandManager::~CommandManager()
{
    // Takes the controller's model lock, so the controller must outlive this object.
    clear();
}

bool CommandManager::isOnMessageThread() const
{
    // Without a message loop there is no other thread to hand the filing to.
    return ThreadChecks::isMessageThread();
}

void CommandManager::push (std::unique_ptr<UndoableOperation> operation)
{
    if (operation == nullptr)
        return;

    if (! isOnMessageThread())
    {
        pushFromOtherThread (std::move (operation));
        return;
    }

    const juce::ScopedLock modelLock (controller->getModelLock());
    // JUCE's undo manager calls perform again when commit files the operation, so an operation has
    // to cope with a second perform with no undo between.
    operation->perform();

    if (! isFilingSuspended())
        pending.push_back (std::move (operation));
}

CommandManager::ScopedFilingSuspension::ScopedFilingSuspension (CommandManager& m)
    : manager (m), modelLock (m.controller->getModelLock())
{
    // The member initialiser already holds the model lock here, and the destructor lowers the
    // count before that lock is released, so the count changes only under it.
    ++manager.filingSuspensions;
}

CommandManager::ScopedFilingSuspension::~ScopedFilingSuspension()
{
    --manager.filingSuspensions;
}

void CommandManager::pushFromOtherThread (std::unique_ptr<UndoableOperation> operation)
{
    // Only the controller thread edits the model off the message thread (without its
    // thread, whoever drains the controller queues stands in for it).
    QEL_CHECK_THREAD_RULE (juce::Thread::getCurrentThread() == static_cast<juce::Thread*> (controller)
                               || ! controller->isThreadRunning(),
                           "commands pushed from the message thread or the controller thread");

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        operation->perform();

        if (isFilingSuspended())
            return;
    }

    bool first = false;

    {
        const juce::ScopedLock sl (otherThreadLock);
        // Only a push into an empty list posts a message. Three pushes before the message runs
        // give one message and one undo step holding all three.
        first = otherThreadOperations.empty();
        otherThreadOperations.push_back (std::move (operation));
    }

    if (first)
        controller->postToMessageThread (new ActionMessageWrapper (controller, [this]
        {
            fileOtherThreadOperations();
            return true;
        }));
}

void CommandManager::fileOtherThreadOperations()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    std::vector<std::unique_ptr<UndoableOperation>> toFile;

    {
        const juce::ScopedLock sl (otherThreadLock);
        // Emptying the shared list makes the next push post a new message, and lets the operations
        // run without the list lock.
        toFile.swap (otherThreadOperations);
    }

    if (toFile.empty())
        return;

    // The previous action's follow-ups stay with it; these make a step of their own.
    commit();

    for (auto& operation : toFile)
        undoManager.perform (operation.release());

    undoManager.beginNewTransaction();
}

void CommandManager::commit()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    controller->markDocumentChanged();

    // Taken first: performing may push further follow-ups.
    auto toFile = std::move (pending);
    // Follow-ups pushed by the loop below collect here and wait for the next commit.
    pending.clear();

    for (auto& operation : toFile)
        undoManager.perform (operation.release());

    undoManager.beginNewTransaction();
}

bool CommandManager::perform (std::unique_ptr<juce::UndoableAction> action)
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    return undoManager.perform (action.release());
}

void CommandManager::undo()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    beginUndoRedo();
    // Files outstanding follow-ups into the current transaction first, so the undo below takes
    // them back together with their action.
    commit();
    undoManager.undo();
    postUndoRedoEnd();
}

void CommandManager::redo()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const juce::ScopedLock modelLock (controller->getModelLock());
    beginUndoRedo();
    // Pending operations are left unfiled, because a new action makes JUCE's undo manager drop the
    // steps that could be redone.
    undoManager.redo();
    postUndoRedoEnd();
}

void CommandManager::beginUndoRedo()
{
    ++unfinishedUndoRedos;
    undoRedoInProgress = true;
}

void CommandManager::postUndoRedoEnd()
{
    // Behind everything the undo or redo queued for the message thread.
    postUndoRedoEnd (undoRedoEpoch);
}

std::function<void()> CommandManager::holdUndoRedoUntilDone()
{
    if (! undoRedoInProgress || ! isOnMessageThread())
        return {};

    // An undo counts 1 and this hold makes it 2. The undo's own clearing leaves 1, so the flag
    // stays up until the returned function's clearing brings it to 0.
    ++unfinishedUndoRedos;
    const int epoch = undoRedoEpoch;
    return [this, epoch] { postUndoRedoEnd (epoch); };
}

void CommandManager::postUndoRedoEnd (int epoch)
{
    controller->postToMessageThread (new ActionMessageWrapper (controller, [this, epoch]
    {
        endUndoRedo (epoch);
        return true;
    }));
}

void CommandManager::endUndoRedo (int epoch)
{
    // The epoch is compared first, so a clearing from before clear() does not lower the count of a
    // newer undo.
    if (epoch != undoRedoEpoch || --unfinishedUndoRedos > 0)
        return;

    unfinishedUndoRedos = 0;
    undoRedoInProgress = false;
}

void CommandManager::clear()
{
    const juce::ScopedLock modelLock (controller->getModelLock());

    // Popping from the back destroys the newest operation first, an order that vector's clear does
    // not promise.
    while (! pending.empty())
        pending.pop_back();

    {
        const juce::ScopedLock sl (otherThreadLock);

        while (! otherThreadOperations.empty())
            otherThreadOperations.pop_back();
    }

    undoManager.clearUndoHistory();

    ++undoRedoEpoch;

    // A flag raised through setUndoRedoInProgress alone, with nothing counted, is left as it is.
    if (unfinishedUndoRedos > 0)
    {
        unfinishedUndoRedos = 0;
        undoRedoInProgress = false;
    }
}
