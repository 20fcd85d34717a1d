/*
 * Exercises a scoped attempt on a juce::CriticalSection through its outcomes: taken at once, taken
 * after a wait, given up on a stop or at a deadline. Stop checks double as probes that count or
 * signal, so a test knows the attempt is waiting before it changes anything. Results leave the
 * trying thread through variables read after its join.
 */
#include "support/LockHolder.h"

#include "Program/Threading/ModelLockAttempt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    bool never() { return false; }

    /** Whether another thread could take the lock now. */
    bool isFreeForOthers (const juce::CriticalSection& lock)
    {
        // The try needs its own thread: the lock is re-entrant, so tryEnter on the owning thread
        // would succeed and report a held lock as free.
        bool free = false;
        std::thread ([&] { if ((free = lock.tryEnter())) lock.exit(); }).join();
        return free;
    }
}

TEST (ModelLockAttempt, TakesAFreeOrOwnLockAndReleasesItAtTheEnd)
{
    juce::CriticalSection lock;

    {
        const ModelLockAttempt outer (&lock, never);
        ASSERT_TRUE (outer.isHeld());
        EXPECT_FALSE (isFreeForOthers (lock));

        {
            // Held by this thread already: taken again, not waited for.
            const ModelLockAttempt inner (&lock, never);
            EXPECT_TRUE (inner.isHeld());
        }

        // The inner attempt gave back just its own entry; the outer one still counts.
        EXPECT_FALSE (isFreeForOthers (lock));
    }

    EXPECT_TRUE (isFreeForOthers (lock));
}

TEST (ModelLockAttempt, NoLockCountsAsTakenWithoutAskingTheStopCheck)
{
    int asked = 0;
    // The check answers true, so asking it even once would show in the count.
    const ModelLockAttempt attempt (nullptr, [&] { ++asked; return true; });
    EXPECT_TRUE (attempt.isHeld());
    EXPECT_EQ (asked, 0);
}

TEST (ModelLockAttempt, TakesTheLockOnceItsHolderLetsGo)
{
    juce::CriticalSection lock;
    LockHolder holder (lock);
    std::atomic<int> asked { 0 };
    std::atomic<bool> held { false };

    std::thread trying ([&]
    {
        const ModelLockAttempt attempt (&lock, [&] { ++asked; return false; }, { .yieldsFirst = 3 });
        held = attempt.isHeld();
    });

    // Ten asks exceed yieldsFirst (3), so the lock is released after the attempt has gone on past
    // that number.
    while (asked < 10)
        std::this_thread::yield();

    holder.release();
    trying.join();
    EXPECT_TRUE (held);
    EXPECT_TRUE (isFreeForOthers (lock));
}

// The shape it is for: a thread holds the lock while it waits for the trying thread to end.
TEST (ModelLockAttempt, GivesUpWhenStoppedSoAHolderCanJoinTheTryingThread)
{
    for (const bool withWakeUp : { false, true })
    {
        juce::CriticalSection lock;
        std::atomic<bool> stop { false }, held { true };
        juce::WaitableEvent wakeUp, trying;

        const juce::ScopedLock sl (lock);   // the joining thread holds it throughout

        std::thread worker ([&]
        {
            ModelLockAttempt::Patience patience;
            patience.wakeUp = withWakeUp ? &wakeUp : nullptr;
            const ModelLockAttempt attempt (&lock, [&] { trying.signal(); return stop.load(); }, patience);
            held = attempt.isHeld();
        });

        ASSERT_TRUE (trying.wait (5000));
        // Set before the signal, so a woken worker finds the stop already true.
        stop = true;
        wakeUp.signal();
        worker.join();
        EXPECT_FALSE (held) << "wake-up " << withWakeUp;
    }
}

TEST (ModelLockAttempt, GivesUpAtItsDeadline)
{
    juce::CriticalSection lock;
    LockHolder holder (lock);
    // Starts true, so the false expected below must come from the attempt.
    bool held = true;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    std::thread ([&]
    {
        const ModelLockAttempt attempt (&lock, never, { .deadlineMs = 20 });
        held = attempt.isHeld();
    }).join();

    EXPECT_FALSE (held);
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 19.0);
}
