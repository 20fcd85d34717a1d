#include "timeline/GlideFixture.h"

#include "Model/TimelineLanes/ClipLanePlaybackBase.h"

#include <map>

namespace
{
    /** Plays the glide clip and samples the destination side on the manual clock, in
        steps that each wait for both playback threads to sleep again. */
    class OutputPlayback : public GlideFixture
    {
    protected:
        /** Both playback threads went back to sleep; what the transport deferred to the
            message thread while another thread held the model lock runs meanwhile. */
        bool waitForBoth (int count)
        {
            return clock.waitForSleeperAfter (count, 5000, 2, [this] { controller.processGuiQueue (1.0e9); });
        }

        /** The destination's float value at each step, after what the step posted. */
        std::map<juce::int64, juce::var> playUntil (juce::int64 end, int tag = 0)
        {
            std::map<juce::int64, juce::var> samples;
            const int before = clock.getNumWaitsBegun();
            transport()->play();
            EXPECT_TRUE (waitForBoth (before));
            drain();

            while (clock.getMilliseconds() < end)
            {
                const int count = clock.getNumWaitsBegun();
                clock.advance (step);
                EXPECT_TRUE (waitForBoth (count)) << clock.getMilliseconds();
                drain();
                samples[clock.getMilliseconds()] = valueOf (destination, tag);
            }

            return samples;
        }

        static constexpr juce::int64 step = 10;
    };

    struct GlideCase
    {
        double speed;
        juce::int64 halfway, arrival;   // clock times: midway between the keyframes, and the later one
    };

    void PrintTo (const GlideCase& c, std::ostream* os) { *os << "speed " << c.speed; }
}

namespace
{
    class OutputGlide : public OutputPlayback,
                        public ::testing::WithParamInterface<GlideCase> {};
}

// Keyframes at clip times 0 (0.2, 2) and 1000 (1.0, 10); the clip keyframe starts at 1000.
TEST_P (OutputGlide, TheDestinationGlidesFromThePassedKeyframeToTheNextOne)
{
    const auto c = GetParam();
    record (0, { 0.2, 2 });
    record (1000, { 1.0, 10 });
    place (1000, 3000, clip);
    setSpeed (c.speed);
    setDestination (0.0, 0);

    const auto samples = playUntil (c.arrival + 200);
    ASSERT_FALSE (samples.empty());

    // Towards the first keyframe before the clip begins, then on to the second.
    const auto justBefore = static_cast<double> (samples.at (c.arrival / 2 - step));
    EXPECT_GT (justBefore, 0.15);
    EXPECT_LE (justBefore, 0.2);
    const auto midway = static_cast<double> (samples.at (c.halfway));
    EXPECT_GT (midway, 0.4);
    EXPECT_LT (midway, 0.8);

    double last = 0.0;

    for (auto& [time, value] : samples)
    {
        EXPECT_GE (static_cast<double> (value), last) << "at " << time;
        last = static_cast<double> (value);
    }

    EXPECT_EQ (valueOf (destination, 0), juce::var (1.0));
    EXPECT_TRUE (valueOf (destination, 1).isInt()) << "the end value keeps the recorded type";
    EXPECT_EQ (valueOf (destination, 1), juce::var (10));
}

INSTANTIATE_TEST_SUITE_P (Speeds, OutputGlide,
                          ::testing::Values (GlideCase { 1.0, 1500, 2000 }, GlideCase { 2.0, 750, 1000 }),
                          [] (const auto& info) { return "Speed" + std::to_string (static_cast<int> (info.param.speed)); });

// A keyframe recorded before the second tag existed holds one value: the second pair
// keeps its last target instead of reading past the values.
TEST_F (OutputPlayback, AKeyframeWithFewerValuesLeavesTheMissingOnesAlone)
{
    record (0, { 0.2, 2 });
    record (1000, { 1.0 });
    place (1000, 3000, clip);
    playUntil (2200);

    EXPECT_EQ (valueOf (destination, 0), juce::var (1.0));
    EXPECT_EQ (valueOf (destination, 1), juce::var (2));
}

TEST_F (OutputPlayback, NothingGlidesWhileStopped)
{
    record (0, { 0.2, 2 });
    record (1000, { 1.0, 10 });
    place (1000, 3000, clip);
    setDestination (0.0, 0);

    clock.advance (2000);
    drain();
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.0));
    EXPECT_FALSE (lane->getOutputPlayback()->isThreadRunning());
}

namespace
{
    class ClipLaneOutputInRealTime : public GlideFixture
    {
    protected:
        ClipLaneOutputInRealTime() : GlideFixture (&Clock::getSystemClock()) {}
    };
}

TEST_F (ClipLaneOutputInRealTime, GlidesOnTheSystemClock)
{
    record (0, { 0.0, 0 });
    record (300, { 1.0, 10 });
    place (100, 2000, clip);
    setDestination (0.0, 0);
    transport()->play();

    bool between = false;
    const auto end = juce::Time::getMillisecondCounter() + 5000;

    while (juce::Time::getMillisecondCounter() < end && valueOf (destination, 0) != juce::var (1.0))
    {
        juce::Thread::sleep (5);
        drain();
        const auto f = static_cast<double> (valueOf (destination, 0));
        between = between || (f > 0.05 && f < 0.95);
    }

    EXPECT_TRUE (between) << "the value passes through the values between the keyframes";
    EXPECT_EQ (valueOf (destination, 0), juce::var (1.0));
    EXPECT_EQ (valueOf (destination, 1), juce::var (10));
}

// Transport callbacks run under the model and transport locks, which a playback thread
// about to drive the pairs waits for: stopping signals it and never waits for it.
TEST_F (OutputPlayback, AStopUnderTheModelLockDoesNotWaitForTheThread)
{
    record (0, { 0.2, 2 });
    record (1000, { 1.0, 10 });
    place (1000, 3000, clip);
    playUntil (990);

    const auto started = juce::Time::getMillisecondCounter();

    {
        const ScopedModelLock ml (&controller);
        clock.advance (10);
        juce::Thread::sleep (20);
        transport()->stop();
    }

    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 1000u);
    EXPECT_EQ (interpolator()->getNumPairs(), 0);

    const int count = clock.getNumWaitsBegun();
    clock.advance (10);
    EXPECT_TRUE (waitForBoth (count)) << "both threads idle again";
}
