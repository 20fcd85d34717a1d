#pragma once

#include "TickTimer.h"

#include <juce_core/juce_core.h>
#include <memory>

/** The engine's source of time: a monotonic millisecond counter, periodic timers and
    waits. Production code uses the system clock; tests substitute a manual one. */
class Clock
{
public:
    virtual ~Clock() = default;

    /** Milliseconds of a monotonic counter. */
    virtual juce::int64 getMilliseconds() const = 0;

    /** A timer ticking on a worker thread of its own. */
    virtual std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) = 0;

    /** A timer ticking on the message thread, for objects that live there. */
    virtual std::unique_ptr<TickTimer> createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback) = 0;

    /** Blocks until the counter may have reached target or wakeUp is signalled.
        Callers re-check the counter: a return promises nothing. */
    virtual void waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target) = 0;

    /** The process-wide system clock. */
    static Clock& getSystemClock();
};
