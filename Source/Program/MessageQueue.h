#pragma once

#include "../Operations/QelMessage.h"

#include <atomic>
#include <mutex>
#include <vector>

/** A FIFO of messages with its own lock, held only while appending, popping or
    clearing. Releasing messages happens outside the lock.

    An entry may carry several input messages (an OSC datagram's); its weight says how
    many, and the size counts them, so a bound on the size bounds the input waiting
    whatever it came in. An entry may also say how much memory it holds; the queue sums
    that too, so that a few large messages are bounded as well as many small ones. Both
    sums are kept in atomics, so that asking for them takes no lock.

    The entries sit in a ring that doubles when full and never shrinks, so a queue that
    has seen its working depth allocates nothing more. The lock is a plain mutex, not
    the framework's priority-inheriting one: its holders never wait for anything, and a
    contended priority-inheriting lock always goes through the system. */
class MessageQueue
{
public:
    MessageQueue();
    ~MessageQueue();

    /** Appends a message that stands for weight input messages (at least 1) holding
        bytes of memory. */
    void push (QelMessage* message, int weight = 1, int bytes = 0);
    QelMessage::Ptr pop();
    /** Pops as pop does, and hands back the entry after it too, still queued (null when
        there is none), so that its reading can begin while the popped one runs. */
    QelMessage::Ptr pop (QelMessage::Ptr& following);
    /** The input messages waiting: the sum of the waiting entries' weights. */
    int size() const noexcept { return count.load (std::memory_order_acquire); }
    /** The memory the waiting entries hold, as their posters weighed it. */
    juce::int64 bytes() const noexcept { return byteCount.load (std::memory_order_acquire); }

    /** Drops every queued message unexecuted. */
    void clear();

private:
    struct Entry
    {
        QelMessage::Ptr message;
        int weight = 0;
        int bytes = 0;
    };

    void grow();
    QelMessage::Ptr popAndPeek (QelMessage::Ptr* following);

    std::mutex lock;
    std::vector<Entry> ring;
    size_t first = 0, entries = 0;
    std::atomic<int> count { 0 };
    std::atomic<juce::int64> byteCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (MessageQueue)
};
