/*
 * Checks how the interpolator makes pairs when the transport plays, drops them when it stops and
 * brings the destination to the state of a placed clip. play() creates the pairs, but values are
 * written only at the first transport tick, so a test calls tick() before it reads the
 * destination. Both helpers drain the queue, since results arrive as posted work. The
 * parameterized suite at the end covers arrangements that yield no pairs.
 */
#include "timeline/GlideFixture.h"

#include "Model/Presets/TtiPresetRunningPair.h"

namespace
{
    class TimelineInterpolatorTest : public GlideFixture
    {
    protected:
        /** One transport tick (the timer runs every 33 ms), then what it posted. */
        void tick()
        {
            clock.advance (GlobalTransport::timerIntervalMs);
            drain();
        }

        void play()
        {
            transport()->play();
            drain();
        }
    };
}

TEST_F (TimelineInterpolatorTest, PlaySetsTheDestinationToTheClipStateAtTheFirstTickOnce)
{
    place (1000, 3000, clip);
    // Differs from the clip's state of 0.5 and 7, so a write by the interpolator shows.
    setDestination (0.0, 0);
    play();

    EXPECT_EQ (interpolator()->getNumPairs(), 2);
    EXPECT_TRUE (interpolator()->isActive());
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.0)) << "nothing before the first tick";

    tick();
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.5));
    // Checked apart from the value, because a juce::var holding 7.0 also compares equal to one
    // holding 7.
    EXPECT_TRUE (valueOf (destination, 1).isInt());
    EXPECT_EQ (valueOf (destination, 1), juce::var (7));

    // Finished pairs stay, and are not stepped again.
    setDestination (0.25, 1);

    for (int i = 0; i < 3; ++i)
        tick();

    EXPECT_EQ (interpolator()->getNumPairs(), 2);
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.25));
    EXPECT_EQ (valueOf (destination, 1), juce::var (1));
}

TEST_F (TimelineInterpolatorTest, StopDeletesThePairsAndTheNextPlayMakesThemAgain)
{
    place (1000, 3000, clip);
    play();
    tick();
    ASSERT_EQ (interpolator()->getNumPairs(), 2);

    transport()->stop();
    EXPECT_EQ (interpolator()->getNumPairs(), 0);
    EXPECT_FALSE (interpolator()->isActive());

    setDestination (0.0, 0);
    play();
    EXPECT_EQ (interpolator()->getNumPairs(), 2);
    tick();
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.5));
}

// A clip keyframe's clip is a weak reference: once the clip is taken off it, the lane's
// next clip keyframe with a clip supplies the state.
TEST_F (TimelineInterpolatorTest, AClipKeyframeWithoutItsClipIsPassedOver)
{
    place (0, 500, nullptr);
    place (1000, 3000, clip);
    setDestination (0.0, 0);
    play();
    tick();

    EXPECT_EQ (interpolator()->getNumPairs(), 2);
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.5));
}

TEST_F (TimelineInterpolatorTest, EachSpeedChangeScalesTheDurationsByTheSpeedBefore)
{
    place (1000, 3000, clip);
    play();
    EXPECT_EQ (interpolator()->getReferenceSpeed(), 1.0);

    // Pairs of duration 0 stay as they are; give one a run of 1000 ms.
    auto* pair = interpolator()->getPair (0);
    ASSERT_NE (pair, nullptr);

    {
        // Model lock first, then the interpolator's lock. Keep one order, since threads that take
        // two locks in opposite orders can deadlock.
        const ScopedModelLock ml (&controller);
        const juce::ScopedLock sl (interpolator()->getLock());
        pair->start (clock.getMilliseconds(), 1000, 0);
    }

    // Each factor is old speed over new speed: 1000 * 1 / 2 = 500, then 500 * 2 / 4 = 250. Scaling
    // the second step from speed 1 would give 125.
    for (auto [speed, duration] : { std::pair { 2.0, 500 }, { 4.0, 250 } })
    {
        setSpeed (speed);
        EXPECT_EQ (interpolator()->getReferenceSpeed(), speed);
        EXPECT_EQ (pair->getDuration(), duration) << "at speed " << speed;
        EXPECT_EQ (interpolator()->getPair (1)->getDuration(), 0);
    }
}

namespace
{
    struct NoPairsCase
    {
        const char* name;
        std::function<void (GlideFixture&)> arrange;
    };

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    void PrintTo (const NoPairsCase& c, std::ostream* os) { *os << c.name; }

    class InterpolatorWithoutPairs : public TimelineInterpolatorTest,
                                     public ::testing::WithParamInterface<NoPairsCase>
    {
    public:
        // The case lambdas are not members of the fixture, so what they need is offered here as
        // public functions.
        void placeClip (juce::int64 time, MessageClip* playing) { place (time, 3000, playing); }
        void unbindNode() { address->setNode (nullptr, false); }
        MessageClip* theClip() const { return clip; }
    };

    const NoPairsCase noPairsCases[] = {
        { "NoClipKeyframe", [] (GlideFixture&) {} },
        { "OnlyAClipKeyframeWithoutClip", [] (GlideFixture& f)
          { static_cast<InterpolatorWithoutPairs&> (f).placeClip (1000, nullptr); } },
        { "AnAddressWithoutNode", [] (GlideFixture& f)
          {
              auto& t = static_cast<InterpolatorWithoutPairs&> (f);
              t.placeClip (1000, t.theClip());
              t.unbindNode();
          } },
    };
}

TEST_P (InterpolatorWithoutPairs, MakesNoPairsAndSetsNothing)
{
    // Has to come before play(), which is when pairs are made. The downcasts in the cases hold
    // because the object passed is an InterpolatorWithoutPairs.
    GetParam().arrange (*this);
    setDestination (0.0, 0);
    play();
    tick();

    EXPECT_EQ (interpolator()->getNumPairs(), 0);
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.0));
}

INSTANTIATE_TEST_SUITE_P (Lanes, InterpolatorWithoutPairs, ::testing::ValuesIn (noPairsCases),
                          [] (const auto& info) { return std::string (info.param.name); });
