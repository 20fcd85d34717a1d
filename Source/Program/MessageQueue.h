#pragma once

#include "../Operations/QelMessage.h"

#include <atomic>
#include <vector>

/** A FIFO of messages with its own lock, held only while appending, popping or
    clearing. Releasing messages happens outside the lock.

    The messages sit in a ring that doubles when full and never shrinks, so a queue
    that has seen its working depth allocates nothing more. The size is also kept in an
    atomic, so that asking for it takes no lock. */
class MessageQueue
{
public:
    MessageQueue();
    ~MessageQueue();

    void push (QelMessage* message);
    QelMessage::Ptr pop();
    int size() const noexcept { return count.load (std::memory_order_acquire); }

    /** Drops every queued message unexecuted. */
    void clear();

private:
    void grow();

    juce::CriticalSection lock;
    std::vector<QelMessage::Ptr> ring;
    size_t first = 0;
    std::atomic<int> count { 0 };

    JUCE_DECLARE_NON_COPYABLE (MessageQueue)
};
