/*
 * Keeps reference-counted messages in a ring where the oldest sits at "first" and the next free
 * slot is "entries" places further on, modulo the ring's size. Push, pop and clear change the ring
 * and both sums under the lock, while the size getters read only the atomics.
 */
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
    std::vector<Entry> larger (ring.size() * 2);

    // With 64 slots and first at 10, entry 60 comes from slot 6. The caller holds the lock.
    for (size_t i = 0; i < entries; ++i)
        larger[i] = std::move (ring[(first + i) % ring.size()]);

    ring.swap (larger);
    first = 0;
}

void MessageQueue::push (QelMessage* message, int weight, int bytes)
{
    if (message == nullptr)
        return;

    QelMessage::Ptr reference (message);
    weight = juce::jmax (1, weight);
    const std::lock_guard<std::mutex> sl (lock);

    if (entries == ring.size())
        grow();

    auto& entry = ring[(first + entries) % ring.size()];
    entry.message = std::move (reference);
    // The clamped values are stored, so popping subtracts exactly what pushing added.
    entry.weight = weight;
    entry.bytes = juce::jmax (0, bytes);
    ++entries;
    // Writers hold the lock, so a separate load and store lose no update.
    byteCount.store (byteCount.load (std::memory_order_relaxed) + entry.bytes, std::memory_order_release);
    count.store (count.load (std::memory_order_relaxed) + weight, std::memory_order_release);
}

QelMessage::Ptr MessageQueue::pop()                            { return popAndPeek (nullptr); }
QelMessage::Ptr MessageQueue::pop (QelMessage::Ptr& following) { return popAndPeek (&following); }

QelMessage::Ptr MessageQueue::popAndPeek (QelMessage::Ptr* following)
{
    QelMessage::Ptr message;
    const std::lock_guard<std::mutex> sl (lock);

    if (entries == 0)
        return message;

    auto& entry = ring[first];
    message = std::move (entry.message);
    first = (first + 1) % ring.size();
    --entries;
    byteCount.store (byteCount.load (std::memory_order_relaxed) - entry.bytes, std::memory_order_release);
    count.store (count.load (std::memory_order_relaxed) - entry.weight, std::memory_order_release);

    // Copied, not moved: the queue keeps its own reference.
    if (following != nullptr && entries > 0)
        *following = ring[first].message;

    return message;
}

void MessageQueue::clear()
{
    // Declared outside the locked block, so the messages are released after the lock.
    std::vector<QelMessage::Ptr> dropped;

    {
        const std::lock_guard<std::mutex> sl (lock);
        dropped.reserve (entries);

        for (size_t i = 0; i < entries; ++i)
            dropped.push_back (std::move (ring[(first + i) % ring.size()].message));

        first = 0;
        entries = 0;
        byteCount.store (0, std::memory_order_release);
        count.store (0, std::memory_order_release);
    }
}
