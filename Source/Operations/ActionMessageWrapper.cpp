/*
 * Runs a stored callable unless invalidate came first; the flag is never cleared again.
 */
#include "ActionMessageWrapper.h"

ActionMessageWrapper::ActionMessageWrapper (Controller* c, Action a)
    : controller (c), action (std::move (a))
{
    jassert (action != nullptr);
}

bool ActionMessageWrapper::execute()
{
    // Tested only before the call, so a later invalidate does not stop a running action.
    if (invalidated)
        return false;

    return action != nullptr && action();
}

void ActionMessageWrapper::invalidate()
{
    invalidated = true;
}
