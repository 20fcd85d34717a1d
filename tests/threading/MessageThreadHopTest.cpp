/*
 * Checks how triggers are gathered into single calls on the controller's GUI queue. Nothing queued
 * runs until a test calls processGuiQueue, so queue size, pending state and call count can be
 * compared before and after each pass. The later cases cover owners that are cancelled or gone, a
 * cleared queue, guarded one-off posts, and several writer threads against one draining thread.
 */
#include "support/EngineFixture.h"

#include "Program/Threading/MessageThreadHop.h"

#include <thread>
#include <vector>

namespace
{
    using MessageThreadHopTest = EngineFixture;

    struct Watched
    {
        JUCE_DECLARE_WEAK_REFERENCEABLE (Watched)
    };
}

TEST_F (MessageThreadHopTest, AStreamOfTriggersQueuesOneCall)
{
    int calls = 0;
    MessageThreadHop hop (controller, [&] { ++calls; });

    for (int i = 0; i < 1000; ++i)
        hop.trigger();

    EXPECT_EQ (controller.getGuiQueueSize(), 1);
    EXPECT_TRUE (hop.isPending());

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (hop.isPending());

    // Once run, the next change hops again.
    hop.trigger();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (controller.getGuiQueueSize(), 0);
}

TEST_F (MessageThreadHopTest, ATriggerDuringTheWorkQueuesTheNextCall)
{
    int calls = 0;
    // Declared before it is filled, so that the lambda can capture the pointer by reference and
    // trigger the very hop that runs it.
    std::unique_ptr<MessageThreadHop> hop;
    hop = std::make_unique<MessageThreadHop> (controller, [&]
    {
        // Only the first call triggers again; without the count, each pass would queue another
        // call.
        if (++calls == 1)
            hop->trigger();   // a change arriving while the view reads
    });

    hop->trigger();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 1);
    EXPECT_TRUE (hop->isPending());

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 2);
}

TEST_F (MessageThreadHopTest, AHopWhoseOwnerIsGoneNeverRuns)
{
    int calls = 0;

    {
        MessageThreadHop hop (controller, [&] { ++calls; });
        hop.trigger();
    }

    MessageThreadHop cancelled (controller, [&] { ++calls; });
    cancelled.trigger();
    cancelled.cancel();
    cancelled.trigger();

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (controller.getGuiQueueSize(), 0);
}

TEST_F (MessageThreadHopTest, AFlagWhoseMessageWasDroppedHopsAgain)
{
    int calls = 0;
    MessageThreadHop hop (controller, [&] { ++calls; });

    hop.trigger();
    controller.clearQueues();   // as every load does
    // Dropping the message must also reset the pending state, or the next trigger would count on a
    // call that never comes.
    EXPECT_FALSE (hop.isPending());

    hop.trigger();
    EXPECT_EQ (controller.getGuiQueueSize(), 1);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 1);
}

TEST_F (MessageThreadHopTest, APostRunsOnceAndOnlyWhileItsViewExists)
{
    auto view = std::make_unique<Watched>();
    juce::WeakReference<Watched> weak (view.get());
    int calls = 0;
    auto stillThere = [weak] { return weak.get() != nullptr; };

    MessageThreadHop::post (controller, stillThere, [&] { ++calls; });
    controller.processGuiQueue (1.0e9);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 1);

    MessageThreadHop::post (controller, stillThere, [&] { ++calls; });
    view.reset();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (calls, 1);
}

TEST_F (MessageThreadHopTest, WritersOnManyThreadsAreSeenAndNeverQueueTwice)
{
    constexpr int writers = 4, writesEach = 2000;
    std::atomic<int> written { 0 };
    std::atomic<int> maxQueued { 0 };
    int seen = 0, calls = 0;
    MessageThreadHop hop (controller, [&] { ++calls; seen = written.load(); });

    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t)
        threads.emplace_back ([&]
        {
            for (int i = 0; i < writesEach; ++i)
            {
                // The write comes before the trigger: a trigger that finds a call pending queues
                // nothing and relies on that call to read the new value.
                ++written;
                hop.trigger();
                const int queued = controller.getGuiQueueSize();
                // Keeps the maximum without a lock: a failed exchange reloads m, so the loop ends
                // once queued is stored or no longer larger.
                for (int m = maxQueued.load(); queued > m && ! maxQueued.compare_exchange_weak (m, queued);) {}
            }
        });

    std::atomic<bool> done { false };
    // Joining on a separate thread leaves this one free to drain the queue while the writers run.
    std::thread joiner ([&] { for (auto& t : threads) t.join(); done = true; });

    while (! done)
        controller.processGuiQueue (1.0e9);

    joiner.join();
    // The loop can end with the last trigger still queued; this pass runs it.
    controller.processGuiQueue (1.0e9);

    EXPECT_EQ (seen, writers * writesEach);   // the last write is never lost
    EXPECT_LE (maxQueued.load(), 1);
    EXPECT_GE (calls, 1);
}
