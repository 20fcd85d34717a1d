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
    const OptionalLock oldSource (lockOf (value));
    const OptionalLock newSource (lockOf (target));
    value.referTo (target);
}
