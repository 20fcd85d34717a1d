/*
 * Supplies real time: one shared clock, its two kinds of timer and a bounded wait.
 */
#include "SystemClock.h"
#include "MessageThreadTickTimer.h"
#include "WorkerTickTimer.h"

Clock& Clock::getSystemClock()
{
    static SystemClock clock;
    return clock;
}

juce::int64 SystemClock::getMilliseconds() const
{
    // The cast drops the fraction: 12.9 ms reads as 12.
    return static_cast<juce::int64> (juce::Time::getMillisecondCounterHiRes());
}

std::unique_ptr<TickTimer> SystemClock::createTickTimer (const juce::String& name, TickTimer::Callback callback)
{
    return std::make_unique<WorkerTickTimer> (name, std::move (callback));
}

std::unique_ptr<TickTimer> SystemClock::createMessageThreadTimer (const juce::String&, TickTimer::Callback callback)
{
    return std::make_unique<MessageThreadTickTimer> (std::move (callback));
}

void SystemClock::waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target)
{
    const auto remaining = target - getMilliseconds();

    // Waits at most a minute per call: with 150000 ms left it returns after 60000, so callers must
    // loop. A target already reached returns at once.
    if (remaining > 0)
        wakeUp.wait (static_cast<int> (juce::jmin<juce::int64> (remaining, 60000)));
}
