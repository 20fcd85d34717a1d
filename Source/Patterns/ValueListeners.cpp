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

    ScopedLockingValueSource* lockedSourceOf (const juce::Value& value)
    {
        return dynamic_cast<ScopedLockingValueSource*> (&const_cast<juce::Value&> (value).getValueSource());
    }

    /** Holds a value source's lock and counts its listening Values again when it ends. */
    struct ListenerEdit
    {
        explicit ListenerEdit (const juce::Value& value) : source (lockedSourceOf (value)), lock (source != nullptr ? &source->getLock() : nullptr) {}

        ~ListenerEdit()
        {
            if (source != nullptr)
                source->noteListenersChanged();
        }

        juce::ReferenceCountedObjectPtr<ScopedLockingValueSource> source;
        OptionalLock lock;
    };
}

const juce::CriticalSection* ValueListeners::lockOf (const juce::Value& value)
{
    auto* locked = lockedSourceOf (value);
    return locked != nullptr ? &locked->getLock() : nullptr;
}

void ValueListeners::attach (juce::Value& value, juce::Value::Listener* listener)
{
    const ListenerEdit edit (value);
    value.addListener (listener);
}

void ValueListeners::detach (juce::Value& value, juce::Value::Listener* listener)
{
    const ListenerEdit edit (value);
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
    auto* oldSource = lockedSourceOf (value);
    auto* newSource = lockedSourceOf (target);
    value.referTo (target);

    // Both count their listening Values again, under their locks still held (formerSource
    // keeps the old one alive).
    for (auto* s : { oldSource, newSource })
        if (s != nullptr)
            s->noteListenersChanged();
}
