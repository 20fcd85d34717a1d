/*
 * Checks a scoped lock on a free lock, on one its own thread already holds, and on one another
 * thread holds. A CriticalSection is re-entrant, so whether it is held is probed from a second
 * thread.
 */
#include "support/LockHolder.h"

#include "Platform/Threads/ScopedOuterLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    bool isFreeForAnotherThread (const juce::CriticalSection& lock)
    {
        bool free = false;

        // The join orders the write to free before the return reads it.
        std::thread ([&]
        {
            free = lock.tryEnter();

            if (free)
                lock.exit();
        }).join();

        return free;
    }
}

TEST (ScopedOuterLock, HoldsTheLockForItsScopeWhetherOrNotItEntersIt)
{
    const juce::CriticalSection lock;

    {
        const ScopedOuterLock alone (lock);
        EXPECT_TRUE (alone.entered());
        EXPECT_FALSE (isFreeForAnotherThread (lock));
    }

    EXPECT_TRUE (isFreeForAnotherThread (lock));

    {
        const juce::ScopedLock outer (lock);

        {
            const ScopedOuterLock nested (lock);

            // When ownership cannot be told, entered() may go either way, so only the lock's state
            // is checked.
            if (LockOwnership::isHeldByThisThread (lock) != LockOwnership::Answer::unknown)
                EXPECT_FALSE (nested.entered());

            EXPECT_FALSE (isFreeForAnotherThread (lock));
        }

        EXPECT_FALSE (isFreeForAnotherThread (lock));
    }

    EXPECT_TRUE (isFreeForAnotherThread (lock));
}

// A lock another thread holds is not this thread's: the scope waits for it.
TEST (ScopedOuterLock, WaitsForALockAnotherThreadHolds)
{
    const juce::CriticalSection lock;
    LockHolder other (lock);
    std::atomic<bool> inside { false }, entered { false };

    std::thread waiting ([&]
    {
        const ScopedOuterLock scope (lock);
        entered = scope.entered();
        inside = true;
    });

    // A waiting thread that starts late also leaves inside false, so a slow machine cannot fail
    // this check.
    juce::Thread::sleep (50);
    EXPECT_FALSE (inside.load());
    other.release();
    waiting.join();
    EXPECT_TRUE (inside.load());
    EXPECT_TRUE (entered.load());
}
