/*
 * Checks that transport changes made on another thread leave the slider alone until the message
 * queue is drained. The tests follow one pattern: note the slider's state, do the work on a second
 * thread, find the slider unchanged, then drain and find it up to date.
 */
#include "TimelineRulerFixture.h"

#include <thread>

namespace
{
    struct SliderMoves : juce::Slider::Listener
    {
        void sliderValueChanged (juce::Slider*) override { ++count; }
        int count = 0;
    };

    class TimelineRulerThreadsTest : public TimelineRulerFixture
    {
    protected:
        template <typename Work>
        static void onAnotherThread (Work&& work)
        {
            // Joining before returning means the work is finished and its writes are visible to
            // the checks that follow. What is left over is the queued update, which waits for
            // drain().
            std::thread other (std::forward<Work> (work));
            other.join();
        }
    };
}

TEST_F (TimelineRulerThreadsTest, TicksOnTheTimerThreadMoveTheSliderOnlyAfterDrainOncePerStream)
{
    SliderMoves moves;
    slider().addListener (&moves);
    transport().setCurrentTime (10000);
    drain();
    transport().play();
    drain();
    // Seeking and starting may have moved the slider, so counting begins after their updates have
    // been drained.
    moves.count = 0;
    const auto before = sliderMs();

    onAnotherThread ([this] { ticks (5); });
    EXPECT_EQ (sliderMs(), before) << "no slider change on the timer thread";
    EXPECT_EQ (moves.count, 0);

    drain();
    EXPECT_EQ (moves.count, 1) << "one hop for the stream of ticks";
    const auto position = (juce::int64) transport().getCurrentTimeValue().getValue();
    EXPECT_GT (position, 10000);
    // The slider rounds to steps of 12 ms for a duration of 120000 ms, while getLastPosition()
    // keeps the exact millisecond.
    EXPECT_NEAR ((double) sliderMs(), (double) position, 12.0) << "within the slider's interval";
    EXPECT_EQ (content().getLastPosition(), position);
    // moves dies at the end of this test but the slider lives on in the fixture, so the listener
    // has to be removed first.
    slider().removeListener (&moves);
}

TEST_F (TimelineRulerThreadsTest, TheEndOfRangeStopOnTheTimerThreadKeepsThePositionAfterDrain)
{
    // With the loop off, playback stops at the end of the range. Starting 40 ms before it lets
    // three ticks get there.
    transport().setLoopEnabled (false);
    transport().setCurrentTime (transport().getTotalDuration() - 40);
    transport().play();
    drain();
    const auto before = sliderMs();

    onAnotherThread ([this] { ticks (3); });
    EXPECT_FALSE (transport().isPlaying());
    EXPECT_EQ (sliderMs(), before);
    drain();
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (sliderMs(), 120000) << "the slider ends at the end of the range";
}

TEST_F (TimelineRulerThreadsTest, TransportChangesFromTheControllerThreadReachTheSliderOnlyInTheHop)
{
    onAnotherThread ([this]
    {
        // Two separate changes are queued before one drain, which must deliver both the single
        // thumb and the shorter range.
        transport().setLoopEnabled (false);
        transport().getTotalDurationValue() = juce::var ((juce::int64) 60000);
    });
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::ThreeValueHorizontal);
    EXPECT_DOUBLE_EQ (slider().getMaximum(), 120.0);
    EXPECT_EQ (content().getMapping().end, 120000);

    drain();
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_DOUBLE_EQ (slider().getMaximum(), 60.0);
    EXPECT_EQ (content().getMapping().end, 60000);
}
