#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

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

    An owner that reacts to changes of its own Value itself (a type-tag instance to its
    message and sent values) stores through setValueTellingOthers: while no other Value
    of the source has listeners, the write takes neither the notification lock nor
    notifies. Values are counted, not listeners: the owner listens through a Value that
    no one else listens to. ValueListeners keeps the count of listening Values current;
    a Value that dies with listeners leaves the count high, which only costs the lock.
*/
class ScopedLockingValueSource final : public juce::Value::ValueSource
{
public:
    ScopedLockingValueSource() = default;
    explicit ScopedLockingValueSource (const juce::var& initialValue);

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

    /** Stores like setValue, but notifies only while more than ownListeningValues Values
        of this source have listeners; the owner reacts to the change itself. A listener
        attached meanwhile either reads the new value after attaching or is told of it.
        Answers whether the value changed. */
    bool setValueTellingOthers (const juce::var& newValue, int ownListeningValues);

    /** ValueListeners, under the notification lock, after listeners were attached or
        detached: counts the Values of this source that have listeners again. */
    void noteListenersChanged() noexcept;

    /** The lock that notification and listener registration run under. */
    const juce::CriticalSection& getLock() const noexcept { return notificationLock; }

    /** A new juce::Value over a fresh locked source holding the given value. */
    static juce::Value makeValue (const juce::var& initialValue = {});

    /** Same var type (recursively for arrays) and equal content. */
    static bool isSameTypeAndValue (const juce::var& a, const juce::var& b);

private:
    /** Stores the value unless it is the same; false then. */
    bool store (const juce::var& newValue);

    // What a store or a read touches lies on one cache line of its own, past the base's
    // (a call through this final class reads no virtual table): a message road that
    // sets thousands of values in turn reads one line a value.
    alignas (64) std::atomic<int> listeningValues { 0 };
    mutable juce::SpinLock storageLock;
    juce::var value;
    juce::CriticalSection notificationLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedLockingValueSource)
};
