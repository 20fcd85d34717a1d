#pragma once

#include <juce_core/juce_core.h>

#include <thread>

/** Holds a lock on a thread of its own from construction until release() or destruction. */
class LockHolder
{
public:
    explicit LockHolder (const juce::CriticalSection& l) : lock (l)
    {
        thread = std::thread ([this]
        {
            const juce::ScopedLock sl (lock);
            taken.signal();
            released.wait (-1);
        });

        taken.wait (-1);
    }

    ~LockHolder() { release(); }

    void release()
    {
        released.signal();

        if (thread.joinable())
            thread.join();
    }

private:
    const juce::CriticalSection& lock;
    juce::WaitableEvent taken, released;
    std::thread thread;
};
