#pragma once

#include "Clock.h"

#include <atomic>

/** Lets a worker thread wait until the clock reaches a counter value, and lets another
    thread interrupt that wait. */
class Sleeper
{
public:
    explicit Sleeper (Clock& clock);

    /** Returns true when the clock reached target, false when interrupted. An interrupt
        made while no one sleeps ends the next sleep at once. */
    bool sleepUntil (juce::int64 target);
    void interrupt();

private:
    Clock& clock;
    juce::WaitableEvent wakeUp;
    std::atomic<bool> interrupted { false };
};
