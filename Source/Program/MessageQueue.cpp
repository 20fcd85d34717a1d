#include "MessageQueue.h"

MessageQueue::~MessageQueue()
{
    clear();
}

void MessageQueue::push (QelMessage* message)
{
    if (message == nullptr)
        return;

    QelMessage::Ptr reference (message);
    const juce::ScopedLock sl (lock);
    messages.push_back (std::move (reference));
}

QelMessage::Ptr MessageQueue::pop()
{
    const juce::ScopedLock sl (lock);

    if (messages.empty())
        return {};

    auto message = std::move (messages.front());
    messages.pop_front();
    return message;
}

int MessageQueue::size() const
{
    const juce::ScopedLock sl (lock);
    return static_cast<int> (messages.size());
}

void MessageQueue::clear()
{
    std::deque<QelMessage::Ptr> dropped;

    {
        const juce::ScopedLock sl (lock);
        dropped.swap (messages);
    }
}
