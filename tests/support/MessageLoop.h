#pragma once

#include <functional>

namespace MessageLoop
{
    /** Runs the message loop until the condition holds or the time-out passes; returns
        whether the condition held. Never sleeps blindly. */
    bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

    /** Runs the message loop for a short while so that queued callbacks are delivered. */
    void pumpFor (int milliseconds);
}
