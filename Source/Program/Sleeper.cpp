/*
 * Waits on the clock in a loop and checks the interrupt flag and the target again after each
 * wake-up.
 */
#include "Sleeper.h"

Sleeper::Sleeper (Clock& c) : clock (c) {}

bool Sleeper::sleepUntil (juce::int64 target)
{
    for (;;)
    {
        if (interrupted.exchange (false))
            return false;

        if (clock.getMilliseconds() >= target)
            return true;

        clock.waitForChange (wakeUp, target);
    }
}

void Sleeper::interrupt()
{
    // Set before the signal, so the woken sleeper finds the flag.
    interrupted = true;
    wakeUp.signal();
}
