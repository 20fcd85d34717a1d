#pragma once

#include "LockOwnership.h"

/** Holds a critical section for its lifetime, as juce::ScopedLock does, but enters it
    only when the calling thread does not hold it yet: a nested hold then costs a read of
    the owner, not a recursive entry (which, for the framework's priority-inheriting
    mutex, takes glibc's slow path). Where the owner cannot be read it always enters.

    Only for holds nested inside balanced ones: an outer holder that released the lock
    in the middle of this scope would release it for this scope too. */
class ScopedOuterLock
{
public:
    explicit ScopedOuterLock (const juce::CriticalSection& l) noexcept
        : lock (LockOwnership::isHeldByThisThread (l) == LockOwnership::Answer::held ? nullptr : &l)
    {
        if (lock != nullptr)
            lock->enter();
    }

    ~ScopedOuterLock() noexcept
    {
        if (lock != nullptr)
            lock->exit();
    }

    /** Whether this scope entered the lock itself. */
    bool entered() const noexcept { return lock != nullptr; }

private:
    const juce::CriticalSection* lock;

    JUCE_DECLARE_NON_COPYABLE (ScopedOuterLock)
};
