/*
 * Detects floods by counting records that arrive in the same millisecond as the one before,
 * carrying the last arrival time and the count from call to call.
 */
#include "MessageMonitorConsole.h"

MessageMonitorConsole::MessageMonitorConsole()
    : RecordTable ({ { "Address Pattern", 400 }, { "Type Tag", 100 }, { "Values", 300 }, { "Source", 200 } })
{
}

bool MessageMonitorConsole::isFlooded (juce::uint32 nowMilliseconds)
{
    const auto now = static_cast<juce::uint64> (nowMilliseconds);
    // The difference is unsigned, so when the 32-bit clock wraps round to zero it becomes huge and
    // counts as a gap.
    const auto gap = now - lastTime;

    if (gap < minimumGap)
    {
        ++burstCount;
        inBurst = true;
    }
    else if (inBurst)
    {
        inBurst = false;
        burstCount = 0;
    }

    lastTime = now;

    // The record that opens a millisecond is not counted itself, so with a maximum of 100 it is
    // the 102nd record of that millisecond that returns true.
    if (burstCount > maximumBurst)
    {
        burstCount = 0;
        inBurst = false;
        return true;
    }

    return false;
}
