#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** A spin lock for the few words guarded on the message road, in juce::SpinLock's form
    (not re-entrant, yields while it waits), but one byte, and ordered only as a lock
    needs: taking it acquires, leaving it releases. Leaving is a plain store, where
    juce::SpinLock's sequentially consistent one is a full barrier; the road takes such
    locks dozens of times a message. */
class AcquireReleaseSpinLock
{
public:
    AcquireReleaseSpinLock() = default;

    void enter() const noexcept
    {
        if (! tryEnter())
            spinUntilEntered();
    }

    bool tryEnter() const noexcept
    {
        juce::uint8 expected = 0;
        return held.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }

    void exit() const noexcept
    {
        jassert (held.load (std::memory_order_relaxed) == 1);
        held.store (0, std::memory_order_release);
    }

    using ScopedLockType = juce::GenericScopedLock<AcquireReleaseSpinLock>;

private:
    void spinUntilEntered() const noexcept
    {
        for (int i = 20; --i >= 0;)
            if (held.load (std::memory_order_relaxed) == 0 && tryEnter())
                return;

        while (held.load (std::memory_order_relaxed) != 0 || ! tryEnter())
            juce::Thread::yield();
    }

    mutable std::atomic<juce::uint8> held { 0 };

    JUCE_DECLARE_NON_COPYABLE (AcquireReleaseSpinLock)
};
