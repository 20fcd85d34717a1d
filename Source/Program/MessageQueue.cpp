#include "MessageQueue.h"

namespace
{
    constexpr size_t initialCapacity = 64;
}

MessageQueue::MessageQueue() : ring (initialCapacity) {}

MessageQueue::~MessageQueue()
{
    clear();
}

void MessageQueue::grow()
{
    // Oldest first again, in twice the room.
    std::vector<QelMessage::Ptr> larger (ring.size() * 2);
    const auto n = static_cast<size_t> (count.load (std::memory_order_relaxed));

    for (size_t i = 0; i < n; ++i)
        larger[i] = std::move (ring[(first + i) % ring.size()]);

    ring.swap (larger);
    first = 0;
}

void MessageQueue::push (QelMessage* message)
{
    if (message == nullptr)
        return;

    QelMessage::Ptr reference (message);
    const juce::ScopedLock sl (lock);
    const auto n = static_cast<size_t> (count.load (std::memory_order_relaxed));

    if (n == ring.size())
        grow();

    ring[(first + n) % ring.size()] = std::move (reference);
    count.store (static_cast<int> (n + 1), std::memory_order_release);
}

QelMessage::Ptr MessageQueue::pop()
{
    QelMessage::Ptr message;
    const juce::ScopedLock sl (lock);
    const int n = count.load (std::memory_order_relaxed);

    if (n == 0)
        return message;

    message = std::move (ring[first]);
    first = (first + 1) % ring.size();
    count.store (n - 1, std::memory_order_release);
    return message;
}

void MessageQueue::clear()
{
    std::vector<QelMessage::Ptr> dropped;

    {
        const juce::ScopedLock sl (lock);
        const auto n = static_cast<size_t> (count.load (std::memory_order_relaxed));
        dropped.reserve (n);

        for (size_t i = 0; i < n; ++i)
            dropped.push_back (std::move (ring[(first + i) % ring.size()]));

        first = 0;
        count.store (0, std::memory_order_release);
    }
}
