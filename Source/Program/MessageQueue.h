#pragma once

#include "../Operations/QelMessage.h"

#include <deque>

/** A FIFO of messages with its own lock, held only while appending, popping or
    clearing. Releasing messages happens outside the lock. */
class MessageQueue
{
public:
    MessageQueue() = default;
    ~MessageQueue();

    void push (QelMessage* message);
    QelMessage::Ptr pop();
    int size() const;

    /** Drops every queued message unexecuted. */
    void clear();

private:
    mutable juce::CriticalSection lock;
    std::deque<QelMessage::Ptr> messages;

    JUCE_DECLARE_NON_COPYABLE (MessageQueue)
};
