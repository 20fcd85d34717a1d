#include "ValueListeners.h"
#include "ScopedLockingValueSource.h"

#include <optional>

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
    const ListenerEdit oldSource (value);
    const ListenerEdit newSource (target);
    value.referTo (target);
}
