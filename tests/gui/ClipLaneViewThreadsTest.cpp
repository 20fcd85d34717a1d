#include "ClipLaneViewFixture.h"

#include <thread>

namespace
{
    using ClipLaneViewThreadsTest = ClipLaneViewFixture;

    bool childrenTakeClicks (juce::Component& c)
    {
        bool self = true, children = true;
        c.getInterceptsMouseClicks (self, children);
        return children;
    }
}

// Play and recording started and stopped on the controller thread lock and unlock the live
// lane only in the hop, on the message thread.
TEST_F (ClipLaneViewThreadsTest, TransportCallsElsewhereLockTheLaneOnlyAfterTheHop)
{
    place (10000, 10000);
    auto onAnotherThread = [] (std::function<void()> work) { std::thread (std::move (work)).join(); };

    for (auto start : { std::function<void()> ([this] { transport().play(); }),
                        std::function<void()> ([this] { transport().startRecording(); }) })
    {
        onAnotherThread (start);
        EXPECT_TRUE (childrenTakeClicks (lane())) << "no component touched on that thread";
        settle();
        EXPECT_FALSE (childrenTakeClicks (lane()));

        onAnotherThread ([this] { transport().stopRecording(); transport().stop(); });
        EXPECT_FALSE (childrenTakeClicks (lane()));
        settle();
        EXPECT_TRUE (childrenTakeClicks (lane()));
    }
}

// A clip placed and one grown on another thread (a recording) reach the lane through the
// hop; the growth only moves the bar and fits nothing.
TEST_F (ClipLaneViewThreadsTest, ClipsPlacedAndGrownElsewhereFollowThroughTheHop)
{
    auto* grown = place (10000, 10000);
    place (25000, 10000);
    auto command = std::make_unique<CreateClipKeyframe> (&controller, 60000, 10000, 0, take, &keyLane());

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        command->perform();
        grown->getDurationValue() = juce::var ((juce::int64) 20000);
    }).join();

    EXPECT_EQ (lane().getNumHandles(), 2);
    EXPECT_EQ (handleFor (grown)->getWidth(), 100);
    settle();
    EXPECT_EQ (lane().getNumHandles(), 3);
    EXPECT_EQ (handleFor (grown)->getWidth(), 200);
    EXPECT_EQ (laneSpans()[1], (ClipSpan { 25000, 10000, 0 })) << "no fit for a duration written elsewhere";
    EXPECT_EQ (commands().getNumPending(), 0);
}
