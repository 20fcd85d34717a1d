#pragma once

#include "../Operations/QelMessage.h"

#include <atomic>
#include <mutex>
#include <vector>

/** A FIFO of messages with its own lock, held only while appending, popping or
    clearing. Releasing messages happens outside the lock.

    An entry may carry several input messages (an OSC datagram's); its weight says how
    many, and the size counts them, so a bound on the size bounds the input waiting
    whatever it came in. The size is kept in an atomic, so that asking for it takes no
    lock.

    The entries sit in a ring that doubles when full and never shrinks, so a queue that
    has seen its working depth allocates nothing more. The lock is a plain mutex, not
    the framework's priority-inheriting one: its holders never wait for anything, and a
    contended priority-inheriting lock always goes through the system. */
class MessageQueue
{
public:
    MessageQueue();
    ~MessageQueue();

    /** Appends a message that stands for weight input messages (at least 1). */
    void push (QelMessage* message, int weight = 1);
    QelMessage::Ptr pop();
    /** The input messages waiting: the sum of the waiting entries' weights. */
    int size() const noexcept { return count.load (std::memory_order_acquire); }

    /** Drops every queued message unexecuted. */
    void clear();

private:
    struct Entry
    {
        QelMessage::Ptr message;
        int weight = 0;
    };

    void grow();

    std::mutex lock;
    std::vector<Entry> ring;
    size_t first = 0, entries = 0;
    std::atomic<int> count { 0 };

    JUCE_DECLARE_NON_COPYABLE (MessageQueue)
};
