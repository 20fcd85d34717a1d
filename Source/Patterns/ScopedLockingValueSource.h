#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The storage behind every model juce::Value.

    Reads and writes are guarded by one recursive lock per value. A write that changes
    the value notifies every juce::Value referring to this source synchronously, on the
    writing thread, while the lock is still held; a listener may read or write the same
    value again from its callback. Listener registration must go through ValueListeners,
    which takes the same lock, so that attaching and detaching never races a notification.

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

    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** A new juce::Value over a fresh locked source holding the given value. */
    static juce::Value makeValue (const juce::var& initialValue = {});

    /** Same var type (recursively for arrays) and equal content. */
    static bool isSameTypeAndValue (const juce::var& a, const juce::var& b);

private:
    juce::CriticalSection lock;
    juce::var value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedLockingValueSource)
};
