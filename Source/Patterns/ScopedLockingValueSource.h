#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The storage behind every model juce::Value.

    Two locks per value. The notification lock (recursive) serialises writers, listener
    registration and notification: a write that changes the value notifies every
    juce::Value referring to this source synchronously, on the writing thread, while the
    notification lock is held; a listener may read or write the same value again from its
    callback. The stored var has a leaf lock of its own, held only to copy it, so a read
    never waits for a notification in progress. Listener registration must go through
    ValueListeners, which takes the notification lock, so that attaching and detaching
    never races a notification.

    A write counts as unchanged only when the new var has the same type and an equal
    value: an int 1 replacing a double 1.0 is a change.
*/
class ScopedLockingValueSource final : public juce::Value::ValueSource
{
public:
    ScopedLockingValueSource() = default;
    explicit ScopedLockingValueSource (const juce::var& initialValue);

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

    /** The lock that notification and listener registration run under. */
    const juce::CriticalSection& getLock() const noexcept { return notificationLock; }

    /** A new juce::Value over a fresh locked source holding the given value. */
    static juce::Value makeValue (const juce::var& initialValue = {});

    /** Same var type (recursively for arrays) and equal content. */
    static bool isSameTypeAndValue (const juce::var& a, const juce::var& b);

private:
    juce::CriticalSection notificationLock;
    mutable juce::SpinLock storageLock;
    juce::var value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedLockingValueSource)
};
