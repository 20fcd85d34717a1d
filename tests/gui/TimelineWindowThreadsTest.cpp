/*
 * Checks that changes made to the transport or the model on a second thread reach the timeline
 * window's components only once the message queue is drained. Each test joins its worker at once,
 * so the writes are finished before the first expectation and nothing races. The components are
 * then read in their old state, drain() runs the waiting work, and the same components are read
 * again. The transport is asked directly, and its own state may change before the drain.
 */
#include "TimelineWindowFixture.h"

#include "Model/TimelineLanes/ClipLane.h"

#include <thread>

namespace
{
    struct Moves : juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component&, bool, bool) override { ++count; }
        int count = 0;
    };

    using TimelineWindowThreadsTest = TimelineWindowFixture;
}

TEST_F (TimelineWindowThreadsTest, TicksOnTheTimerThreadMoveTheIndicatorOnlyAfterDrainOncePerStream)
{
    // A view that scrolled along with the time would shift the indicator too, so following is off
    // while its x is compared.
    transport().getFollowScrollValue() = false;
    transport().setCurrentTime (2000);
    transport().play();
    // Drained before the listener is attached, so that moves caused by the set-up are not counted.
    drain();
    Moves moves;
    window->getIndicator().addComponentListener (&moves);
    const auto before = window->getIndicator().getX();

    std::thread ([this] { ticks (50); }).join();
    EXPECT_EQ (window->getIndicator().getX(), before) << "no move on the timer thread";
    EXPECT_EQ (moves.count, 0);

    drain();
    EXPECT_EQ (moves.count, 1) << "one hop for the stream of ticks";
    EXPECT_GT (window->getIndicator().getX(), before);
    // The listener is a local that dies before the window does, so it has to be taken off here.
    window->getIndicator().removeComponentListener (&moves);
    transport().stop();
    drain();
}

TEST_F (TimelineWindowThreadsTest, TheEndOfRangeStopOnTheTimerThreadReleasesPlayOnlyAfterDrain)
{
    transport().setLoopEnabled (false);
    // Starting 40 short of the end with looping off lets three ticks pass the end, where the
    // transport stops itself.
    transport().setCurrentTime (transport().getTotalDuration() - 40);
    transport().play();
    drain();
    ASSERT_TRUE (window->getTransportPanel().getPlayButton().getToggleState());

    std::thread ([this] { ticks (3); }).join();
    EXPECT_FALSE (transport().isPlaying());
    EXPECT_TRUE (window->getTransportPanel().getPlayButton().getToggleState()) << "no toggle on the timer thread";
    drain();
    EXPECT_FALSE (window->getTransportPanel().getPlayButton().getToggleState());
}

TEST_F (TimelineWindowThreadsTest, ViewPositionFormatAndLaneChoiceFromAnotherThreadWaitForTheHop)
{
    transport().setLaneChoice (1);
    drain();
    // Kept for its address alone: a new time format replaces the row, so the old pointer is
    // compared and not used.
    auto* time = window->getTimeRow();

    std::thread ([this]
    {
        transport().setViewPosition (250);
        transport().setTimeFormat (GlobalTransport::barsBeatsSixteenths);
        transport().setLaneChoice (2);
    }).join();
    EXPECT_EQ (bar().getCurrentRangeStart(), 0.0);
    EXPECT_EQ (window->getTimeRow(), time);
    EXPECT_EQ (window->getLaneChoiceButton().getButtonText(), "Current");

    drain();
    EXPECT_EQ (bar().getCurrentRangeStart(), 250.0);
    EXPECT_NE (window->getTimeRow(), time);
    EXPECT_EQ (window->getLaneChoiceButton().getButtonText(), "Offset");
}

// A clip lane added and removed on another thread reaches both trees only through the hop.
TEST_F (TimelineWindowThreadsTest, ClipLanesAddedAndRemovedElsewhereReachTheTreesAfterTheHop)
{
    ClipLane* lane = nullptr;

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        lane = new ClipLane ("Lane", &controller, &transport(), nullptr, true);
        controller.addClipLane (lane);
    }).join();

    EXPECT_EQ (window->getLabelRoot().getNumSubItems(), 0) << "no row made on that thread";
    drain();
    EXPECT_EQ (window->getLabelRoot().getNumSubItems(), 1);
    EXPECT_EQ (window->getLaneRoot().getNumSubItems(), 1);

    std::thread ([&]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        // The row outlives the removal until the drain, and the lane stays alive through the
        // test's pointer.
        controller.removeClipLane (lane);
    }).join();

    EXPECT_EQ (window->getLaneRoot().getNumSubItems(), 1);
    drain();
    EXPECT_EQ (window->getLabelRoot().getNumSubItems(), 0);
    EXPECT_EQ (window->getLaneRoot().getNumSubItems(), 0);
    std::unique_ptr<ClipLane> removed (lane);   // out of the model, ours now
}
