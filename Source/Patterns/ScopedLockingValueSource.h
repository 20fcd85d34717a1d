#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "AcquireReleaseSpinLock.h"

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

    The storage (the count, the storage lock and the var) lies in the source, or, for a
    value the message road writes for every message, in its owner (a type-tag instance),
    beside what the road reads next: the owner reads and stores it where it lies
    (Storage::read, storeTellingOthers) and calls release before it goes; from then on
    the source keeps the last value for whoever still holds a Value of it. Everything
    else (views, expressions, presets, the writer, undo) keeps its juce::Value, its
    listeners and the locking above.
*/
class ScopedLockingValueSource final : public juce::Value::ValueSource
{
public:
    /** A value's storage: the count of listening Values, the storage lock (a leaf, held
        only to copy the var) and the var. */
    struct Storage
    {
        Storage() = default;
        explicit Storage (const juce::var& initialValue) : value (initialValue) {}

        juce::var read() const;
        /** Stores the value unless it is the same; false then. */
        bool store (const juce::var& newValue);
        /** The same, and on a change the count of listening Values read with it. */
        bool store (const juce::var& newValue, int& listeningAfter);

        std::atomic<int> listeningValues { 0 };
        mutable AcquireReleaseSpinLock lock;
        /** Not the storage's: a flag its owner keeps on the storage's cache line, in
            what would be padding. */
        std::atomic<bool> ownersFlag { false };
        juce::var value;

        JUCE_DECLARE_NON_COPYABLE (Storage)
    };

    ScopedLockingValueSource() = default;
    explicit ScopedLockingValueSource (const juce::var& initialValue);
    /** Over storage its owner keeps; the owner calls release before the storage goes. */
    explicit ScopedLockingValueSource (Storage& ownersStorage);
    ~ScopedLockingValueSource() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

    /** Stores like setValue, but notifies only while more than ownListeningValues Values
        of this source have listeners; the owner reacts to the change itself. A listener
        attached meanwhile either reads the new value after attaching or is told of it.
        Answers whether the value changed. */
    bool setValueTellingOthers (const juce::var& newValue, int ownListeningValues);

    /** The same, by the owner of the storage, through its own Value over it: the Value
        and its source are touched only to notify. */
    static bool storeTellingOthers (Storage& ownersStorage, juce::Value& valueOverIt,
                                    const juce::var& newValue, int ownListeningValues);

    /** The owner's storage goes: the source keeps its value (and count) from now on. */
    void release();

    /** ValueListeners, under the notification lock, after listeners were attached or
        detached: counts the Values of this source that have listeners again. */
    void noteListenersChanged() noexcept;

    /** The lock that notification and listener registration run under. */
    const juce::CriticalSection& getLock() const noexcept { return notificationLock; }

    /** A new juce::Value over a fresh locked source holding the given value. */
    static juce::Value makeValue (const juce::var& initialValue = {});
    /** A new juce::Value over a locked source over the owner's storage, which is given
        the value. */
    static juce::Value makeValue (Storage& ownersStorage, const juce::var& initialValue);

    /** Same var type (recursively for arrays) and equal content. */
    static bool isSameTypeAndValue (const juce::var& a, const juce::var& b);

private:
    template <typename SourceOf>
    static bool storeTellingOthers (Storage& target, SourceOf&& sourceOf, const juce::var& newValue, int ownListeningValues);

    /** Runs the function on the storage; over an owner's storage under the redirect
        lock, which release takes to move it. */
    template <typename Function>
    auto withStorage (Function&& function)
    {
        if (! overOwnersStorage)
            return function (own);

        const juce::SpinLock::ScopedLockType rl (redirectLock);
        return function (*storage);
    }

    // What a store or a read touches lies on one cache line of its own, past the base's
    // (a call through this final class reads no virtual table): a message road that
    // sets thousands of values in turn reads one line a value.
    alignas (64) Storage own;
    Storage* storage = &own;
    mutable juce::SpinLock redirectLock;
    bool overOwnersStorage = false;
    juce::CriticalSection notificationLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopedLockingValueSource)
};
