/*
 * Holds no state of its own, so the single instance that Clock::getSystemClock hands out can serve
 * callers that need real time, timers or waits.
 */
#pragma once

#include "Clock.h"

/** Time from the framework's high-resolution millisecond counter. */
class SystemClock final : public Clock
{
public:
    juce::int64 getMilliseconds() const override;
    std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) override;
    std::unique_ptr<TickTimer> createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback) override;
    void waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target) override;
};
