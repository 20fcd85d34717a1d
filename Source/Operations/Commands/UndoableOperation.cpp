/*
 * Runs a command's two functions alternately, guarded by the done flag: perform, perform, undo
 * calls each function once.
 */
#include "UndoableOperation.h"

UndoableOperation::UndoableOperation (Controller* c, Function doFn, Function undoFn)
    : doFunction (std::move (doFn)), undoFunction (std::move (undoFn)), controller (c)
{
}

UndoableOperation::UndoableOperation (Controller* c)
    : controller (c)
{
}

void UndoableOperation::setFunctions (Function doFn, Function undoFn)
{
    doFunction = std::move (doFn);
    undoFunction = std::move (undoFn);
}

bool UndoableOperation::perform()
{
    if (! done)
    {
        // The function's own result is dropped, so done becomes true even if it returns false.
        if (doFunction != nullptr)
            doFunction();

        done = true;
    }

    return true;
}

bool UndoableOperation::undo()
{
    if (done)
    {
        if (undoFunction != nullptr)
            undoFunction();

        done = false;
    }

    return true;
}
