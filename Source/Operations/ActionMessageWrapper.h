#pragma once

#include "QelMessage.h"

#include <atomic>
#include <functional>

class Controller;

/** Runs a callable on the thread that drains its queue. */
class ActionMessageWrapper final : public QelMessage
{
public:
    using Action = std::function<bool()>;

    ActionMessageWrapper (Controller* controller, Action action);

    /** Calls the action, or returns false when the message was invalidated. */
    bool execute() override;
    void invalidate() override;

    bool isInvalidated() const noexcept { return invalidated; }

private:
    Controller* controller;
    Action action;
    std::atomic<bool> invalidated { false };
};
