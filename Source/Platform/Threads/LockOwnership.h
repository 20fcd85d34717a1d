#pragma once

#include <juce_core/juce_core.h>

/** Whether the calling thread holds a framework lock, for checks of the locking rules.
    juce::CriticalSection does not say; on Linux with glibc it is a recursive pthread
    mutex, which records its owner. */
namespace LockOwnership
{
    enum class Answer { held, notHeld, unknown };

    /** unknown where the platform keeps no owner we can read. */
    Answer isHeldByThisThread (const juce::CriticalSection& lock) noexcept;
}
