#pragma once

#include <juce_core/juce_core.h>

/** How long and how a ModelLockAttempt keeps trying. (Outside the class so that its
    defaults can serve as a default argument there.) */
struct ModelLockPatience
{
    /** Gives up after trying for about this many milliseconds; below 0, never. */
    int deadlineMs = -1;
    /** Tries this many times with only a yield in between before pausing. */
    int yieldsFirst = 0;
    /** Waited on (1 ms) between tries, so that whoever stops the attempt can end the
        pause at once; without it the thread sleeps. */
    juce::WaitableEvent* wakeUp = nullptr;
};

/** Takes a lock without ever blocking on it: tries it, pausing about a millisecond between
    tries, until it is taken, the stop check answers true or the deadline passes.

    For threads that another thread may wait for while it holds the lock: a timer or
    worker joined by a destructor that runs under the model lock, an input callback whose
    device is closed under it. Holds what it took until destroyed. A null lock (no
    controller, so nothing to guard) counts as taken at once.

    @code
    const ModelLockAttempt attempt (&c->getModelLock(), [this] { return closing.load(); });
    if (! attempt.isHeld())
        return;
    @endcode */
class ModelLockAttempt
{
public:
    using Patience = ModelLockPatience;

    /** Tries until the lock is taken, shouldStop() answers true (asked after every
        failed try) or the deadline passes. */
    template <typename StopCheck>
    ModelLockAttempt (juce::CriticalSection* lockToTake, StopCheck&& shouldStop, Patience patience = {})
        : lock (lockToTake)
    {
        if (lock == nullptr)
        {
            held = true;
            return;
        }

        const auto startedAt = juce::Time::getMillisecondCounter();

        for (int attempt = 0; ! lock->tryEnter(); ++attempt)
        {
            if (shouldStop() || isPastDeadline (patience, startedAt))
                return;

            pause (patience, attempt);
        }

        held = true;
    }

    ~ModelLockAttempt();

    /** True when the lock was taken (or there was none to take). */
    bool isHeld() const noexcept { return held; }
    explicit operator bool() const noexcept { return held; }

private:
    static bool isPastDeadline (const Patience&, juce::uint32 startedAt);
    static void pause (const Patience&, int attempt);

    juce::CriticalSection* lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (ModelLockAttempt)
};
