#pragma once

#include <juce_core/juce_core.h>

/** Lets one thread interrupt another thread's wait on a socket: a non-blocking pipe
    whose read end is watched next to the socket. Waking is sticky until drained, so a
    wake-up that comes before the wait is not lost. */
class WakeUpPipe final
{
public:
    WakeUpPipe();
    ~WakeUpPipe();

    /** Any thread. Never blocks. */
    void wake() noexcept;
    /** Empties the pipe; the waiting thread calls it after it was woken. */
    void drain() noexcept;
    /** Waits until woken or the time-out passes; true when woken. */
    bool wait (int timeoutMs) const noexcept;

    int getReadHandle() const noexcept { return readEnd; }

private:
    int readEnd = -1, writeEnd = -1;

    JUCE_DECLARE_NON_COPYABLE (WakeUpPipe)
};
