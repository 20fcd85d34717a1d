// The queues between the threads: order, clearing, and what a queue costs once it has
// seen its working depth.
#include "support/AllocationCounter.h"

#include "Program/MessageQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // A message that carries a number, so a test can tell which one came out. The tests just queue
    // it, so executing and invalidating have nothing to do.
    class Numbered final : public QelMessage
    {
    public:
        explicit Numbered (int n) : number (n) {}
        bool execute() override { return true; }
        void invalidate() override {}
        const int number;
    };

    // Returns -1 for an empty queue too, since dynamic_cast of a null pointer is null. The numbers
    // pushed start at 0, so -1 cannot be mistaken for one of them.
    int popNumber (MessageQueue& queue)
    {
        auto message = queue.pop();
        auto* numbered = dynamic_cast<Numbered*> (message.get());
        return numbered != nullptr ? numbered->number : -1;
    }
}

// The depth after the five steps is 10, 40, 50, 240 and 0, with peaks of 40, 60, 140, 250 and 245.
// Pushes and pops both add up to 395, so the queue ends empty.
TEST (MessageQueue, KeepsTheOrderWhileItWrapsAndGrows)
{
    MessageQueue queue;
    int next = 0, expected = 0;

    // Pushes and pops in uneven steps, so the ring wraps at many depths and grows twice.
    for (const auto [pushes, pops] : { std::pair { 40, 30 }, { 50, 20 }, { 100, 90 }, { 200, 10 }, { 5, 245 } })
    {
        for (int i = 0; i < pushes; ++i)
            queue.push (new Numbered (next++));

        for (int i = 0; i < pops; ++i)
            ASSERT_EQ (popNumber (queue), expected++);

        // Each push without a count stands for one message, so the size equals the numbers handed
        // out minus those already popped.
        EXPECT_EQ (queue.size(), next - expected);
    }

    EXPECT_EQ (queue.size(), 0);
    EXPECT_EQ (queue.pop(), nullptr);
}

TEST (MessageQueue, PoppingHandsBackTheNextEntryStillQueued)
{
    MessageQueue queue;
    int next = 0, expected = 0;
    auto numberOf = [] (const QelMessage::Ptr& m)
    {
        auto* numbered = dynamic_cast<Numbered*> (m.get());
        return numbered != nullptr ? numbered->number : -1;
    };

    // Across the ring's wrap and growth, down to the last entry and an empty queue.
    for (const auto [pushes, pops] : { std::pair { 12, 9 }, { 30, 20 }, { 1, 14 } })
    {
        // Each entry counts as two messages, which makes size() differ from the number of entries:
        // after 12 pushes and one pop it is 2 * (12 - 1) = 22.
        for (int i = 0; i < pushes; ++i)
            queue.push (new Numbered (next++), 2);

        for (int i = 0; i < pops; ++i)
        {
            QelMessage::Ptr following;
            const auto popped = queue.pop (following);
            ASSERT_EQ (numberOf (popped), expected++);
            EXPECT_EQ (queue.size(), 2 * (next - expected)) << "only the popped entry left the queue";

            // The check above has already advanced expected, so it now names the entry that should
            // come next; once it reaches next, nothing is left to hand back.
            if (expected < next)
            {
                EXPECT_EQ (numberOf (following), expected);
                EXPECT_EQ (following->getReferenceCount(), 2) << "the queue's and ours";
            }
            else
            {
                EXPECT_EQ (following, nullptr);
            }
        }
    }

    QelMessage::Ptr following;
    EXPECT_EQ (queue.pop (following), nullptr);
    EXPECT_EQ (following, nullptr);

    // One handed back outlives a clear of the queue.
    queue.push (new Numbered (100));
    queue.push (new Numbered (101));
    const auto popped = queue.pop (following);
    // 100 has left the queue and 101 is its last entry. Clearing drops the queue's reference,
    // which leaves the one held by following.
    queue.clear();
    EXPECT_EQ (numberOf (following), 101);
    EXPECT_EQ (following->getReferenceCount(), 1);
}

TEST (MessageQueue, ClearingReleasesEveryMessageAndStartsAgain)
{
    MessageQueue queue;
    // This reference keeps the message alive through the clear, so its count can still be read
    // afterwards. Pushing the raw pointer adds the queue's own reference, hence 2.
    QelMessage::Ptr kept (new Numbered (7));

    queue.push (kept.get());
    queue.push (new Numbered (8));
    EXPECT_EQ (kept->getReferenceCount(), 2);

    queue.clear();
    EXPECT_EQ (queue.size(), 0);
    EXPECT_EQ (kept->getReferenceCount(), 1);

    queue.push (new Numbered (9));
    EXPECT_EQ (popNumber (queue), 9);
}

TEST (MessageQueue, CountsTheMessagesAndTheMemoryOfTheWaitingEntries)
{
    MessageQueue queue;
    // The arguments after the message are its message count and its bytes, 1 and 0 when left out.
    // That gives 16 + 1 + 2 = 19 messages and 5000 + 0 + 300 = 5300 bytes; popping the first entry
    // takes off 16 and 5000.
    queue.push (new Numbered (1), 16, 5000);
    queue.push (new Numbered (2));
    queue.push (new Numbered (3), 2, 300);
    EXPECT_EQ (queue.size(), 19);
    EXPECT_EQ (queue.bytes(), 5300);

    queue.pop();
    EXPECT_EQ (queue.size(), 3);
    EXPECT_EQ (queue.bytes(), 300);

    queue.clear();
    EXPECT_EQ (queue.size(), 0);
    EXPECT_EQ (queue.bytes(), 0);
}

TEST (MessageQueue, AQueueAtItsWorkingDepthAllocatesNothing)
{
    constexpr int depth = 300;
    MessageQueue queue;
    std::vector<QelMessage::Ptr> messages;

    for (int i = 0; i < depth; ++i)
        messages.emplace_back (new Numbered (i));

    // This first fill lets the queue grow to its working depth. Growth may allocate, so it has to
    // happen before the counter exists.
    for (auto& m : messages)
        queue.push (m.get());

    // The vector still holds a reference to each message, so dropping the popped ones deletes
    // nothing, and the rounds below can push the same objects again.
    while (queue.pop() != nullptr) {}

    // The messages exist already: only the queue could allocate here.
    const AllocationCounter allocations;

    for (int round = 0; round < 3; ++round)
    {
        for (auto& m : messages)
            queue.push (m.get());

        while (queue.pop() != nullptr) {}
    }

    EXPECT_EQ (allocations.getCount(), 0u);
}
