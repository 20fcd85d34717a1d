#pragma once

#include <juce_core/juce_core.h>

#include "AcquireReleaseSpinLock.h"

#include <algorithm>
#include <atomic>

/** A listener list that calls its listeners without holding its lock.

    Adding, removing and each step of a walk hold the list's own lock, a leaf held only
    around the list itself: a listener may add or remove listeners, take other locks or
    write Values without putting this lock before them.

    A walk keeps juce::ListenerList's rules: the last added is called first, one added
    during the walk is not called by it, one removed during the walk is not called after
    its removal. remove() returns only once no other thread is inside a call to that
    listener, so a listener that removes itself on being destroyed is never called after.
    Walks on different threads may run at once. The lock is a spin lock: it guards a few
    words at a time on the message road, and a walk of an empty list takes no lock.
    The first listener is kept inside the list, so that a list of one (a type-tag
    instance told to its address instance, for every message) reads no other memory, and
    a list of one is called in one hold of the lock, its call marked in a slot.
*/
template <class ListenerClass>
class LockedListenerList
{
public:
    LockedListenerList() = default;

    void add (ListenerClass* listener)
    {
        if (listener == nullptr)
            return;

        const Lock::ScopedLockType sl (lock);
        listeners.addIfNotAlreadyThere (listener);
        count.store (listeners.size(), std::memory_order_release);
    }

    void remove (ListenerClass* listener)
    {
        if (listener == nullptr)
            return;

        lock.enter();
        const auto index = listeners.removeFirstMatchingValue (listener);
        count.store (listeners.size(), std::memory_order_release);

        for (auto* walk = walks; walk != nullptr; walk = walk->next)
            if (0 <= index && index < walk->index)
                --walk->index;

        while (isBeingCalledOnAnotherThread (listener))
        {
            lock.exit();
            juce::Thread::yield();
            lock.enter();
        }

        lock.exit();
    }

    /** Removes every listener; a walk in progress calls none after this. */
    void clear()
    {
        const Lock::ScopedLockType sl (lock);
        listeners.clear();
        count.store (0, std::memory_order_release);
    }

    bool contains (ListenerClass* listener) const
    {
        const Lock::ScopedLockType sl (lock);
        return listeners.contains (listener);
    }

    int size() const
    {
        return count.load (std::memory_order_acquire);
    }

    bool isEmpty() const { return size() == 0; }

    /** A copy of the listeners, in the order they were added. */
    juce::Array<ListenerClass*> getListeners() const
    {
        const Lock::ScopedLockType sl (lock);
        juce::Array<ListenerClass*> copy;

        for (int i = 0; i < listeners.size(); ++i)
            copy.add (listeners.getUnchecked (i));

        return copy;
    }

    /** Calls callback (ListenerClass&) on each listener, the last added first. */
    template <typename Callback>
    void call (Callback&& callback)
    {
        // Empty now: the same as a walk that began before the next add.
        if (count.load (std::memory_order_acquire) == 0)
            return;

        // A list of one is called in one hold of the lock: the call is marked in a slot
        // that remove() reads and that is cleared without the lock.
        Walk walk;
        Calling* only = nullptr;
        auto* listener = begin (walk, only);

        if (only != nullptr)
        {
            const juce::ScopeGuard called { [only] { only->listener.store (nullptr, std::memory_order_release); } };
            callback (*listener);
            return;
        }

        // Otherwise the walk is entered with its first listener and left with the step
        // that finds no more.
        const juce::ScopeGuard ended { [&] { if (walk.entered) end (walk); } };

        while (listener != nullptr)
        {
            callback (*listener);
            listener = next (walk);
        }
    }

private:
    /** The few operations the list needs of an array, the first element held inline. */
    class Listeners
    {
    public:
        int size() const noexcept                       { return used; }
        ListenerClass* getUnchecked (int i) const noexcept { return data()[i]; }
        bool contains (ListenerClass* l) const noexcept   { return indexOf (l) >= 0; }
        void clear() noexcept                           { used = 0; }

        void addIfNotAlreadyThere (ListenerClass* l)
        {
            if (contains (l))
                return;

            if (used == capacity)
                grow();

            data()[used++] = l;
        }

        /** The index it had, or -1. */
        int removeFirstMatchingValue (ListenerClass* l) noexcept
        {
            const int index = indexOf (l);

            if (index < 0)
                return -1;

            auto* items = data();

            for (int i = index + 1; i < used; ++i)
                items[i - 1] = items[i];

            --used;
            return index;
        }

    private:
        ListenerClass** data() noexcept             { return capacity > 1 ? heap.get() : &first; }
        ListenerClass* const* data() const noexcept { return capacity > 1 ? heap.get() : &first; }

        int indexOf (ListenerClass* l) const noexcept
        {
            auto* items = data();

            for (int i = 0; i < used; ++i)
                if (items[i] == l)
                    return i;

            return -1;
        }

        void grow()
        {
            const int newCapacity = capacity * 2 + 2;
            juce::HeapBlock<ListenerClass*> bigger (static_cast<size_t> (newCapacity));
            std::copy (data(), data() + used, bigger.get());
            heap.swapWith (bigger);
            capacity = newCapacity;
        }

        // What a list of one reads first; the heap only once it has grown.
        ListenerClass* first = nullptr;
        int used = 0, capacity = 1;
        juce::HeapBlock<ListenerClass*> heap;
    };

    /** Tells threads apart by the address of a variable each has of its own: read
        without a call, on every walk. */
    static const void* currentThread() noexcept
    {
        static thread_local char mark = 0;
        return &mark;
    }

    struct Walk
    {
        int index = 0;
        ListenerClass* current = nullptr;
        const void* thread = currentThread();
        Walk* next = nullptr;
        bool entered = false;
    };

    /** A call to the only listener, made without a walk. The thread is written under the
        list's lock; the listener is cleared without it when the call returns. */
    struct Calling
    {
        std::atomic<ListenerClass*> listener { nullptr };
        const void* thread = nullptr;
    };

    // One: a second call at once (another thread, or the listener calling the list
    // again) walks instead, and the list stays small enough to share its owner's line.
    static constexpr int numCallingSlots = 1;

    /** Enters the walk and returns its first listener; with none, leaves it again. The
        only listener of a list of one is marked in the slot instead (only), when the slot
        is free. */
    ListenerClass* begin (Walk& walk, Calling*& only)
    {
        const Lock::ScopedLockType sl (lock);

        if (listeners.size() == 1)
        {
            for (auto& slot : calling)
            {
                if (slot.listener.load (std::memory_order_acquire) == nullptr)
                {
                    auto* listener = listeners.getUnchecked (0);
                    slot.thread = walk.thread;
                    slot.listener.store (listener, std::memory_order_relaxed);
                    only = &slot;
                    return listener;
                }
            }
        }

        walk.index = listeners.size();
        walk.next = walks;
        walks = &walk;
        walk.entered = true;
        return stepOrLeave (walk);
    }

    /** The next listener; at the end the walk is left in the same hold of the lock. */
    ListenerClass* next (Walk& walk)
    {
        const Lock::ScopedLockType sl (lock);
        return stepOrLeave (walk);
    }

    ListenerClass* stepOrLeave (Walk& walk)
    {
        if (auto* listener = step (walk))
            return listener;

        unlink (walk);
        return nullptr;
    }

    ListenerClass* step (Walk& walk)
    {
        walk.current = nullptr;

        // As juce::ListenerList's iterator: the index stays on the next one to call
        // while listeners before it are removed.
        if (walk.index <= 0)
            return nullptr;

        if (--walk.index >= listeners.size())
            walk.index = listeners.size() - 1;

        if (walk.index < 0)
            return nullptr;

        walk.current = listeners.getUnchecked (walk.index);
        return walk.current;
    }

    /** Leaves a walk a callback threw out of. */
    void end (Walk& walk)
    {
        const Lock::ScopedLockType sl (lock);
        unlink (walk);
    }

    void unlink (Walk& walk)
    {
        walk.entered = false;
        walk.current = nullptr;

        for (auto** link = &walks; *link != nullptr; link = &(*link)->next)
        {
            if (*link == &walk)
            {
                *link = walk.next;
                break;
            }
        }
    }

    bool isBeingCalledOnAnotherThread (ListenerClass* listener) const
    {
        const auto* self = currentThread();

        for (auto* walk = walks; walk != nullptr; walk = walk->next)
            if (walk->current == listener && walk->thread != self)
                return true;

        for (auto& slot : calling)
            if (slot.listener.load (std::memory_order_acquire) == listener && slot.thread != self)
                return true;

        return false;
    }

    using Lock = AcquireReleaseSpinLock;
    // What a call of a list of one reads lies in the first 40 bytes: an owner that keeps
    // the list behind 24 bytes of its own finds it on one cache line.
    mutable Lock lock;
    std::atomic<int> count { 0 };   // listeners.size(), written under the lock
    Calling calling[numCallingSlots];
    Listeners listeners;
    Walk* walks = nullptr;

    JUCE_DECLARE_NON_COPYABLE (LockedListenerList)
};
