#include "ValueListeners.h"
#include "ScopedLockingValueSource.h"

#include <functional>
#include <optional>
#include <utility>

namespace
{
    struct OptionalLock
    {
        explicit OptionalLock (const juce::CriticalSection* l) : lock (l)
        {
            if (lock != nullptr)
                lock->enter();
        }

        ~OptionalLock()
        {
            if (lock != nullptr)
                lock->exit();
        }

        const juce::CriticalSection* lock;
    };
}

const juce::CriticalSection* ValueListeners::lockOf (const juce::Value& value)
{
    auto& source = const_cast<juce::Value&> (value).getValueSource();

    if (auto* locked = dynamic_cast<ScopedLockingValueSource*> (&source))
        return &locked->getLock();

    return nullptr;
}

void ValueListeners::attach (juce::Value& value, juce::Value::Listener* listener)
{
    const OptionalLock sl (lockOf (value));
    value.addListener (listener);
}

void ValueListeners::detach (juce::Value& value, juce::Value::Listener* listener)
{
    const OptionalLock sl (lockOf (value));
    value.removeListener (listener);
}

void ValueListeners::referTo (juce::Value& value, const juce::Value& target)
{
    // Keeps the old source, and the lock held on it, alive until the lock is released:
    // the value may have been its only holder.
    const juce::Value formerSource (value);

    // Both sources' locks, always in address order: two threads that refer Values between
    // the same two sources in opposite directions must not wait for each other.
    auto* first = lockOf (value);
    auto* second = lockOf (target);

    if (second == first)
        second = nullptr;
    else if (first != nullptr && second != nullptr && std::less<const juce::CriticalSection*>() (second, first))
        std::swap (first, second);

    const OptionalLock firstLock (first);
    const OptionalLock secondLock (second);
    value.referTo (target);
}
