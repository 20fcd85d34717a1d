/*
 * Drives a real GlobalTransport with a clock that moves only when a test advances it, so
 * positions, loop restarts and stops can be checked to the exact millisecond. A test sets the
 * transport up through its methods or its juce::Value objects, advances the clock by whole ticks,
 * then compares what a recorder and the fixture's broadcaster have noted. Taking events or ticks
 * from the recorder also empties that log, so setup noise is taken out before the part under test.
 * The broadcaster's reports pile up over a whole test unless they are cleared by hand. The last
 * tests add keyframe lanes to the model and check how the total duration adapts to them.
 */
#include "support/EngineFixture.h"
#include "support/TransportRecorder.h"

#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Patterns/ValueListeners.h"

#include <cmath>
#include <limits>

namespace
{
    using Events = juce::StringArray;
    using Ticks = std::vector<TransportRecorder::Tick>;

    // Not zero, so that a tick's position and its clock counter differ: the first tick is { 33,
    // 1033 }, and mixing up the two would show.
    constexpr juce::int64 startOfTest = 1000; // the manual clock's counter when a test begins

    class Transport : public EngineFixture
    {
    protected:
        Transport() { clock.setTime (startOfTest); }

        // Two separate writes: for a moment the new start stands beside the old end, and a playing
        // transport reacts to each write, so it restarts twice.
        void setLoop (juce::int64 start, juce::int64 end)
        {
            transport.getLoopStartValue().setValue (start);
            transport.getLoopEndValue().setValue (end);
        }

        // Reads the published Value, which is what a view sees; computeCurrentTime() works the
        // position out from the clock instead.
        juce::int64 position() { return static_cast<juce::int64> (transport.getCurrentTimeValue().getValue()); }

        /** Advances the clock until just past the n-th tick after now. */
        void ticks (int n) { clock.advance (n * GlobalTransport::timerIntervalMs); }

        // Declared before the recorder, so it is built first and destroyed last; the recorder
        // holds a pointer to it throughout.
        GlobalTransport transport { "GlobalTransport", &controller };
        TransportRecorder recorder { &transport };
    };
}

// Later tests lean on these defaults without setting them, above all the loop from 0 to 120000,
// the total duration of 120000 and the speed of 1.0.
TEST_F (Transport, StartsWithItsDefaults)
{
    EXPECT_EQ (transport.getTotalDuration(), 120000);
    EXPECT_TRUE (transport.isLoopEnabled());
    EXPECT_EQ (transport.getLoopStart(), 0);
    EXPECT_EQ (transport.getLoopEnd(), 120000);
    EXPECT_EQ (transport.getPlaybackSpeed(), 1.0);
    EXPECT_EQ (static_cast<int> (transport.getNumeratorValue().getValue()), 4);
    EXPECT_EQ (static_cast<int> (transport.getDenominatorValue().getValue()), 4);
    EXPECT_EQ (static_cast<double> (transport.getZoomValue().getValue()), 8.0);
    EXPECT_EQ (transport.getTimeFormat(), GlobalTransport::hoursMinutesSeconds);
    EXPECT_EQ (transport.getLaneChoice(), 2);
    EXPECT_TRUE (static_cast<bool> (transport.getSnapValue().getValue()));
    EXPECT_TRUE (transport.getFollowScroll());
    EXPECT_EQ (static_cast<int> (transport.getGridValue().getValue()), 100);
    EXPECT_FALSE (transport.isPlaying());
}

//==============================================================================
namespace
{
    // Speed acts as the tempo: 120 beats per minute times the speed, where a beat is one unit of
    // the denominator. At speed 2 in 6/8 that is 240 beats per minute, 250 ms per beat, 6 x 250 =
    // 1500 ms per bar and, with two sixteenths to an eighth, 125 ms per sixteenth.
    struct TempoCase
    {
        double speed;
        int numerator, denominator;
        double beatsPerMinute, msPerBeat, msPerBar, msPerSixteenth;
    };

    struct MusicalCase
    {
        double speed;
        int numerator, denominator;
        double ms;
        // Bars, beats, sixteenths and ticks count from 1, so time zero is (1, 1, 1, 1).
        GlobalTransport::MusicalTime expected;
    };

    void setTempo (GlobalTransport& t, double speed, int numerator, int denominator)
    {
        t.getPlaybackSpeedValue().setValue (speed);
        t.getNumeratorValue().setValue (numerator);
        t.getDenominatorValue().setValue (denominator);
    }
}

TEST_F (Transport, TempoFollowsSpeedAndTimeSignature)
{
    const TempoCase cases[] = {
        { 1.0, 4, 4, 120.0, 500.0, 2000.0, 125.0 },
        { 2.0, 6, 8, 240.0, 250.0, 1500.0, 125.0 },
        { 0.5, 3, 4,  60.0, 1000.0, 3000.0, 250.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.speed) + " " + juce::String (c.numerator) + "/" + juce::String (c.denominator));
        setTempo (transport, c.speed, c.numerator, c.denominator);
        EXPECT_DOUBLE_EQ (transport.getBeatsPerMinute(), c.beatsPerMinute);
        EXPECT_DOUBLE_EQ (transport.getMillisecondsPerBeat(), c.msPerBeat);
        EXPECT_DOUBLE_EQ (transport.getMillisecondsPerBar(), c.msPerBar);
        EXPECT_DOUBLE_EQ (transport.getMillisecondsPerSixteenth(), c.msPerSixteenth);
        // A sixteenth has 240 ticks, so at speed 1 in 4/4 a tick lasts 125 / 240, about 0.52 ms.
        EXPECT_DOUBLE_EQ (transport.getMillisecondsPerTick(), c.msPerSixteenth / 240.0);
    }
}

TEST_F (Transport, ConvertsMillisecondsToMusicalTimeWithoutCarry)
{
    // At speed 1 in 4/4, 2750 ms is one bar (2000), one beat (500) and two sixteenths (250),
    // giving (2, 2, 3, 1). 124.9 ms is about 239.8 ticks, which rounds to 240 and reads as tick
    // 241, although the sixteenth is not yet over.
    const MusicalCase cases[] = {
        { 1.0, 4, 4, 0.0,    { 1, 1, 1, 1 } },
        { 1.0, 4, 4, 2750.0, { 2, 2, 3, 1 } },
        { 1.0, 4, 4, 124.9,  { 1, 1, 1, 241 } }, // the tick count is not carried
        { 2.0, 6, 8, 1000.0, { 1, 5, 1, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ms);
        setTempo (transport, c.speed, c.numerator, c.denominator);
        const auto m = transport.getMusicalTime (c.ms);
        EXPECT_EQ (m.bars, c.expected.bars);
        EXPECT_EQ (m.beats, c.expected.beats);
        EXPECT_EQ (m.sixteenths, c.expected.sixteenths);
        EXPECT_EQ (m.ticks, c.expected.ticks);
    }

    // The last case left speed 2 and 6/8 behind; the figures below need speed 1 in 4/4.
    setTempo (transport, 1.0, 4, 4);
    EXPECT_DOUBLE_EQ (transport.musicalToMilliseconds (2, 2, 3, 1), 2750.0);
    // The uncarried tick 241 converts back cleanly: 240 whole ticks are one sixteenth, 125 ms.
    EXPECT_DOUBLE_EQ (transport.musicalToMilliseconds (1, 1, 1, 241), 125.0);
    // The tolerance is one tick, about 0.52 ms, so a distance of 0.5 is within it and 0.6 is not.
    EXPECT_TRUE (transport.isWithinTick (1000.0, 1000.5));
    EXPECT_FALSE (transport.isWithinTick (1000.0, 1000.6));
}

//==============================================================================
TEST_F (Transport, TicksReportThePositionAndTheClockCounter)
{
    transport.play();
    EXPECT_EQ (recorder.takeEvents(), (Events { "play on user" }));
    ticks (3);

    // Each pair is the position and the clock counter at that tick. Ticks come 33 ms apart, and at
    // speed 1 the position moves on by the same amount.
    EXPECT_EQ (recorder.takeTicks(), (Ticks { { 33, 1033 }, { 66, 1066 }, { 99, 1099 } }));
    EXPECT_EQ (position(), 99);
    EXPECT_EQ (transport.getMusicalPosition().ticks, transport.getMusicalTime (99).ticks);
}

// The clock moves by single milliseconds here, less than a tick, so the position has to be
// computed on request and not taken from the last tick.
TEST_F (Transport, PositionsBelowTwoMillisecondsReadAsZero)
{
    transport.play();
    clock.advance (1);
    EXPECT_EQ (transport.computeCurrentTime(), 0);
    clock.advance (1);
    EXPECT_EQ (transport.computeCurrentTime(), 2);
}

TEST_F (Transport, EachRealChangeOfPlayStateIsReportedOnce)
{
    // play() and stop() also write the playing Value; that echo must not report again.
    transport.play();
    // A second play() or stop() in the same state must be silent; a repeat would show up as an
    // extra entry in the events below.
    transport.play();
    transport.stop();
    transport.stop();
    EXPECT_EQ (recorder.takeEvents(), (Events { "play on user", "play off user" }));

    // A view that only toggles the playing Value starts and stops the transport.
    transport.getPlayingValue().setValue (true);
    EXPECT_TRUE (transport.isPlaying());
    transport.getPlayingValue().setValue (false);
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (recorder.takeEvents(), (Events { "play on user", "play off user" }));

    // This list was not cleared in between, so it holds both rounds: the one through the methods
    // and the one through the Value.
    EXPECT_EQ (broadcaster.playReports, (std::vector<bool> { true, false, true, false }));
}

// Covers just the five Values listed; another one that gets written off the message thread has to
// be added here to be checked.
TEST_F (Transport, ValuesWrittenOffTheMessageThreadAreLocked)
{
    // The timer thread and the controller thread write these.
    for (auto* v : { &transport.getPlayingValue(), &transport.getCurrentTimeValue(), &transport.getRecordingValue(),
                     &transport.getTotalDurationValue(), &transport.getPlaybackSpeedValue() })
        EXPECT_NE (ValueListeners::lockOf (*v), nullptr);
}

//==============================================================================
namespace
{
    // The range is the loop when looping, otherwise zero to the total duration. Its end is outside
    // it: a position of 5000 with the loop 1000 to 5000 goes back to 1000.
    struct RangeStartCase
    {
        bool looping;
        juce::int64 position, expectedStart;
    };
}

TEST_F (Transport, PlayOutsideTheRangeStartsFromTheRangeStart)
{
    const RangeStartCase cases[] = {
        { false, 120000, 0 },    // at the end, no loop
        { false, 130000, 0 },    // after the end
        { false, 500, 500 },     // inside
        { true, 5000, 1000 },    // at the loop end
        { true, 7000, 1000 },    // after it
        { true, 200, 1000 },     // before the loop start
        { true, 3000, 3000 },    // inside the loop
    };

    // Set once for the whole table. With looping off it must have no effect, which is why 500
    // stays 500 although it lies before the loop start.
    setLoop (1000, 5000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.looping ? "loop " : "") + juce::String (c.position));
        transport.setLoopEnabled (c.looping);
        // The transport is stopped here, so the seek only stores the position; it is play() that
        // moves it into the range.
        transport.setCurrentTime (c.position);
        transport.play();
        EXPECT_TRUE (transport.isPlaying());
        EXPECT_EQ (position(), c.expectedStart);
        EXPECT_EQ (transport.getPlaybackStartOffset(), c.expectedStart);
        ticks (1);
        EXPECT_EQ (recorder.takeTicks().back().position, c.expectedStart + 33);
        // Needed between cases: a seek during playback restarts or stops the transport at once,
        // and play() would no longer be what is tested.
        transport.stop();
    }
}

namespace
{
    // What counts is the range divided by the speed, which must reach 1 ms: 1 ms at speed 2 lasts
    // 0.5 ms and is refused, while at speed 0.5 it lasts 2 ms and plays.
    struct ShortRangeCase
    {
        juce::int64 loopStart, loopEnd;
        double speed;
        bool plays;
    };
}

TEST_F (Transport, ARangeShorterThanOneMillisecondAtTheSpeedStaysStoppedAndSilent)
{
    const ShortRangeCase cases[] = {
        { 1000, 1000, 1.0, false },
        { 1000, 1001, 2.0, false }, // half a millisecond of real time
        { 1000, 1001, 1.0, true },
        { 1000, 1001, 0.5, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.loopEnd - c.loopStart) + " ms at " + juce::String (c.speed));
        transport.getPlaybackSpeedValue().setValue (c.speed);
        setLoop (c.loopStart, c.loopEnd);
        // Changing the loop raises events of its own; they are dropped so that the silence checked
        // below is that of play() alone.
        recorder.takeEvents();
        broadcaster.playReports.clear();

        transport.play();
        EXPECT_EQ (transport.isPlaying(), c.plays);
        // A refused start must also leave the playing Value false, or a button bound to it would
        // show playback that is not running.
        EXPECT_EQ (static_cast<bool> (transport.getPlayingValue().getValue()), c.plays);

        if (! c.plays)
        {
            EXPECT_TRUE (recorder.takeEvents().isEmpty());
            EXPECT_TRUE (broadcaster.playReports.empty());
            ticks (2);
            // The clock is advanced only in the refused cases, so no tick may have been recorded
            // at any point in this loop.
            EXPECT_EQ (recorder.getNumTicks(), 0u);
        }

        transport.stop();
        // Goes back to the default loop so that each case narrows the same wide range.
        setLoop (0, 120000);
    }
}

namespace
{
    struct LoopCase
    {
        double speed;
        juce::int64 loopEnd;
        int restartTick;              // the first tick at or beyond loop end + speed
        juce::int64 lastPosition;     // the position that tick reports before restarting
    };
}

TEST_F (Transport, LoopRestartsOnTheFirstTickPastTheEndWithoutCarryingTheOvershoot)
{
    // The restart waits until the position reaches the loop end plus the speed, that is, one
    // millisecond of real time past the end. At speed 2 a tick moves 66 ms: tick 15 is at 990,
    // below 1002, and tick 16 at 1056 restarts.
    const LoopCase cases[] = {
        { 1.0, 1000, 31, 1023 },  // 990 + 33 >= 1001
        { 1.0, 990, 31, 1023 },   // 990 is the end itself, not past it
        { 2.0, 1000, 16, 1056 },  // 990 < 1002 <= 1056
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.speed) + " to " + juce::String (c.loopEnd));
        transport.getPlaybackSpeedValue().setValue (c.speed);
        setLoop (0, c.loopEnd);
        transport.setCurrentTime (0);
        recorder.takeEvents();
        recorder.takeTicks();

        transport.play();
        ticks (c.restartTick - 1);
        // Holds for the later cases only because the stop at the end of the case before set the
        // count back to zero.
        EXPECT_EQ (transport.getLoopCount(), 0);
        ticks (1);

        EXPECT_EQ (recorder.takeTicks().back().position, c.lastPosition);
        // The 23 or 56 ms beyond the end are dropped: the new pass begins at 0 exactly, although
        // the tick itself still reported the overshot position.
        EXPECT_EQ (position(), 0);
        EXPECT_EQ (transport.getLoopCount(), 1);

        // The next pass starts afresh from the loop start.
        ticks (1);
        EXPECT_EQ (recorder.takeTicks(), (Ticks { { juce::roundToInt (33 * c.speed), static_cast<juce::uint32> (clock.getMilliseconds()) } }));
        // A restart announces the loop first and then a new start, with no "play off" in between.
        EXPECT_EQ (recorder.takeEvents(), (Events { "play on user", "loop 1", "play on user" }));
        transport.stop();
    }
}

TEST_F (Transport, LoopCountGrowsWithEachPassAndIsZeroAfterAStop)
{
    // A pass takes 11 ticks and not 10: tick 10 lands on 330, the end itself, and tick 11 at 363
    // is the first to reach 331. Since overshoot is not carried, three passes take exactly 33
    // ticks.
    setLoop (0, 330);
    transport.play();
    ticks (3 * 11);

    const auto events = recorder.takeEvents();
    EXPECT_TRUE (events.contains ("loop 1"));
    EXPECT_TRUE (events.contains ("loop 2"));
    EXPECT_TRUE (events.contains ("loop 3"));
    EXPECT_EQ (transport.getLoopCount(), 3);

    transport.stop();
    EXPECT_EQ (transport.getLoopCount(), 0);
}

TEST_F (Transport, WithoutLoopPlaybackStopsOnTheFirstTickPastTheEnd)
{
    transport.setLoopEnabled (false);
    transport.getTotalDurationValue().setValue (1000);
    // Drops the events raised by switching the loop off and changing the duration.
    recorder.takeEvents();

    transport.play();
    ticks (31);
    EXPECT_FALSE (transport.isPlaying());
    // Reaching the end is reported as "play off" without the "user" mark that a call to stop()
    // gets.
    EXPECT_EQ (recorder.takeEvents(), (Events { "play on user", "play off" }));
    EXPECT_EQ (broadcaster.playReports, (std::vector<bool> { true, false }));

    ticks (3);
    // The tick that stops playback, at 1023, is still reported; the three intervals after it add
    // nothing.
    EXPECT_EQ (recorder.takeTicks().size(), 31u);
}

TEST_F (Transport, WhileRecordingPlaybackRunsPastTheEnd)
{
    transport.setLoopEnabled (false);
    transport.getTotalDurationValue().setValue (1000);

    // Recording starts playback by itself when the transport is stopped, so "play on user" comes
    // before "record on" below.
    transport.startRecording();
    EXPECT_TRUE (transport.isPlaying());
    EXPECT_TRUE (transport.isRecording());
    ticks (60);
    EXPECT_TRUE (transport.isPlaying());
    // 1980 ms, nearly twice the duration, and neither a stop nor a further "duration" event
    // occurs: running past the end does not lengthen the duration by itself.
    EXPECT_EQ (position(), 60 * 33);

    transport.stop();
    EXPECT_FALSE (transport.isRecording());
    EXPECT_EQ (recorder.takeEvents(), (Events { "loop changed", "duration 1000", "play on user", "record on",
                                                "play off user", "record off" }));
}

TEST_F (Transport, RecordingLeadIsTheTimeFromPlayStartToRecordStart)
{
    transport.play();
    // Not a multiple of 33, so a lead taken from the last tick, at 231, would fail; it has to come
    // from the clock.
    clock.advance (250);
    transport.startRecording();
    EXPECT_EQ (transport.getRecordingLead(), 250);
}

//==============================================================================
TEST_F (Transport, ASeekWhilePlayingRestartsFromTheNewPositionAtOnce)
{
    transport.play();
    ticks (3);
    recorder.takeTicks();
    recorder.takeEvents();

    // Puts the seek 1 ms off the old tick grid. The next tick must come a full 33 ms after the
    // seek, at 5033; a timer still on the old grid would fire 1 ms earlier.
    clock.advance (1);
    transport.setCurrentTime (5000);
    EXPECT_EQ (transport.getPlaybackStartOffset(), 5000);
    ticks (1);

    // The first tick after the seek counts from the seek, not from the old start.
    EXPECT_EQ (recorder.takeTicks(), (Ticks { { 5033, static_cast<juce::uint32> (clock.getMilliseconds()) } }));
    EXPECT_EQ (recorder.takeEvents(), (Events { "play on user" }));
}

// Unlike play() at the end, which goes back to the range start, a seek to the end during playback
// stops it, and this counts as a user stop.
TEST_F (Transport, ASeekToTheEndWithoutLoopStops)
{
    transport.setLoopEnabled (false);
    transport.play();
    recorder.takeEvents();

    transport.setCurrentTime (120000);
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (recorder.takeEvents(), (Events { "play off user" }));
}

// The loop start is the target only while looping is on; with it off, the loop is still stored but
// rewind ignores it.
TEST_F (Transport, RewindGoesToTheLoopStartOrToZero)
{
    setLoop (2000, 9000);
    transport.setCurrentTime (4000);
    transport.rewind();
    EXPECT_EQ (position(), 2000);

    transport.setLoopEnabled (false);
    transport.rewind();
    EXPECT_EQ (position(), 0);
}

//==============================================================================
namespace
{
    struct SpeedChangeCase
    {
        int format;
        bool playing;
        juce::int64 expectedPosition; // after the change; when playing, one tick later
    };
}

TEST_F (Transport, ASpeedChangeKeepsTheMillisecondsOrTheMusicalPosition)
{
    // In the bars format the musical position is kept and the milliseconds change: (2, 2, 3, 1) at
    // speed 2 is 1000 + 250 + 125 = 1375. While playing, one more tick at speed 2 adds 33 x 2 =
    // 66.
    const SpeedChangeCase cases[] = {
        { GlobalTransport::hoursMinutesSeconds, false, 2750 },
        { GlobalTransport::barsBeatsSixteenths, false, 1375 },       // (2, 2, 3, 1) at speed 2
        { GlobalTransport::hoursMinutesSeconds, true, 2750 + 66 },
        { GlobalTransport::barsBeatsSixteenths, true, 1375 + 66 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.format) + (c.playing ? " playing" : ""));
        transport.getPlaybackSpeedValue().setValue (1.0);
        transport.setTimeFormat (c.format);
        // Must come after the speed is reset, since that reset can itself move the position when
        // the previous case left the bars format on.
        transport.setCurrentTime (2750);

        if (c.playing)
        {
            transport.play();
            clock.advance (0);
        }

        const auto before = transport.getMusicalPosition();
        transport.getPlaybackSpeedValue().setValue (2.0);

        if (c.playing)
            ticks (1);

        EXPECT_EQ (position(), c.expectedPosition);

        // Compared only when stopped; while playing, the tick above has already moved the position
        // on.
        if (c.format == GlobalTransport::barsBeatsSixteenths && ! c.playing)
        {
            const auto after = transport.getMusicalPosition();
            EXPECT_EQ (after.bars, before.bars);
            EXPECT_EQ (after.beats, before.beats);
            EXPECT_EQ (after.sixteenths, before.sixteenths);
        }

        transport.stop();
    }

    // Seven reports for eight writes: the first case sets speed 1.0, which is already in use, and
    // an unchanged speed is not reported.
    EXPECT_EQ (broadcaster.speedReports, (std::vector<float> { 2.0f, 1.0f, 2.0f, 1.0f, 2.0f, 1.0f, 2.0f }));
}

TEST_F (Transport, ASpeedOfZeroOrBelowIsRefusedAndPlaybackCarriesOn)
{
    transport.play();
    ticks (1);
    recorder.takeEvents();
    recorder.takeTicks();

    // NaN and infinity need their own entries: NaN fails every ordered comparison, so a test for
    // "zero or below" would not catch it, and infinity is above zero.
    for (const double refused : { 0.0, -1.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (refused);
        transport.getPlaybackSpeedValue().setValue (refused);
        // The refused number is replaced in the Value too, so a bound control shows the speed
        // really in use.
        EXPECT_EQ (static_cast<double> (transport.getPlaybackSpeedValue().getValue()), 1.0);
        EXPECT_EQ (transport.getPlaybackSpeed(), 1.0);
        EXPECT_DOUBLE_EQ (transport.getMillisecondsPerBeat(), 500.0);
    }

    ticks (1);
    EXPECT_TRUE (transport.isPlaying());
    // 66 is the second tick counted from the original start, so the refused writes did not restart
    // playback.
    EXPECT_EQ (recorder.takeTicks().back().position, 66);
    EXPECT_TRUE (recorder.takeEvents().isEmpty());
    EXPECT_TRUE (broadcaster.speedReports.empty());
}

//==============================================================================
TEST_F (Transport, ChangingTheLoopWhilePlayingRestartsWithTheNewRange)
{
    transport.play();
    ticks (3);
    recorder.takeEvents();

    // The start is written first and puts position 99 outside the range, so playback jumps to
    // 2000; writing the end then restarts it once more. Hence the same three events twice, without
    // the "user" mark.
    setLoop (2000, 3000);
    EXPECT_TRUE (transport.isPlaying());
    EXPECT_EQ (position(), 2000);
    EXPECT_EQ (recorder.takeEvents(), (Events { "play off", "play on", "loop changed",
                                                "play off", "play on", "loop changed" }));
}

TEST_F (Transport, ShutdownStopsRecordingAndPlayback)
{
    transport.startRecording();
    recorder.takeEvents();

    transport.shutdownRequested();
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_FALSE (transport.isRecording());
    // Recording ends before playback here, the reverse of the order stop() gives.
    EXPECT_EQ (recorder.takeEvents(), (Events { "record off", "play off" }));
}

TEST_F (Transport, ListenersDetachWhenTheTransportGoesAway)
{
    auto other = std::make_unique<GlobalTransport> ("Other", &controller);
    TransportRecorder listener (other.get());
    EXPECT_EQ (listener.getTransport(), other.get());

    // The transport goes first while its listener lives on, so the listener's pointer must be
    // cleared or it would dangle when the listener is destroyed.
    other.reset();
    EXPECT_EQ (listener.getTransport(), nullptr);
}

//==============================================================================
namespace
{
    // Adds a plain lane to the model's timeline lanes, which is where the transport finds
    // keyframes when it works out the latest time.
    class Fitting : public Transport
    {
    protected:
        Fitting()
        {
            lane = new TimelineLane ("Lane", &controller, &transport, true);
            model->getList (Model::timelineLanesList)->insertChild (lane, -1, true);
        }

        ValuesKeyframe* addKeyframeAt (juce::int64 time)
        {
            auto* k = new ValuesKeyframe ("k", &controller);
            k->getTimeValue().setValue (time);
            // Called once the time is set, so that later edits of the time are heard as changes
            // but this first write is not.
            k->listenToTime();
            lane->addKeyframe (k, lane->getIndexOfNextKeyframe (time), false);
            return k;
        }

        TimelineLane* lane = nullptr;
    };

    // A latest time of 0 stands for an empty lane, and the loop end matters as a lower limit only
    // while looping is on.
    struct FitCase
    {
        juce::int64 duration, latest;
        bool looping;
        juce::int64 loopEnd;
        bool changes;
        juce::int64 expected;
    };
}

TEST_F (Fitting, GrowsBeyondNinetyFivePercentAndShrinksBelowTwoThirds)
{
    // Growing needs latest above 95 % of the duration: 114001 is above 114000 and gives 142501.25,
    // cut to 142501. Shrinking needs the duration above 1.5 x latest and goes to 1.25 x latest,
    // but never below 120000 or an active loop end.
    const FitCase cases[] = {
        { 120000, 114001, true, 120000, true, 142501 },   // grows to 1.25 x latest
        { 120000, 114000, true, 120000, false, 120000 },  // exactly 95 %: stays
        { 300000, 100000, true, 120000, true, 125000 },   // shrinks to 1.25 x latest
        { 300000, 10000, true, 200000, true, 200000 },    // not below the loop end
        { 300000, 10000, false, 200000, true, 120000 },   // nor below 120000
        { 150000, 100000, true, 120000, false, 150000 },  // 1.5 x latest is not more
        { 120000, 0, true, 120000, false, 120000 },       // already at the floor
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.duration) + " / " + juce::String (c.latest));

        while (lane->getNumKeyframes() > 0)
            lane->removeKeyframe (lane->getKeyframe (0), true, true);

        transport.setLoopEnabled (c.looping);
        transport.setLoopEnd (c.loopEnd);
        // Written after the lane is emptied and the loop is set, so the case starts from its own
        // duration whatever those steps did to it.
        transport.getTotalDurationValue().setValue (c.duration);

        if (c.latest > 0)
        {
            auto* k = new ValuesKeyframe ("k", &controller);
            k->getTimeValue().setValue (c.latest);
            lane->addKeyframe (k, -1, true);
        }

        EXPECT_EQ (transport.getLatestKeyframeTime(), c.latest);
        const bool grew = transport.growDurationToFitKeyframes();
        // Shrinking is tried only when growing changed nothing, so one case never applies both.
        const bool shrank = ! grew && transport.shrinkDurationToFitKeyframes();
        EXPECT_EQ (grew || shrank, c.changes);
        EXPECT_EQ (transport.getTotalDuration(), c.expected);
    }
}

TEST_F (Fitting, RecordingExtendsTheDurationPastEightyPercent)
{
    transport.getTotalDurationValue().setValue (1000);
    transport.extendDurationWhileRecording (900);
    EXPECT_EQ (transport.getTotalDuration(), 1000); // not recording

    transport.startRecording();
    transport.extendDurationWhileRecording (800);
    EXPECT_EQ (transport.getTotalDuration(), 1000);
    transport.extendDurationWhileRecording (801);
    // The duration itself grows by a quarter, 1000 to 1250; 1.25 times the position 801 would give
    // only 1001.
    EXPECT_EQ (transport.getTotalDuration(), 1250);
}

TEST_F (Fitting, AKeyframeTimeChangeFitsTheDurationUnlessRecording)
{
    auto* k = addKeyframeAt (1000);

    k->getTimeValue().setValue (juce::int64 { 118000 });
    // 118000 is above 95 % of 120000, so the edit alone sets the duration to 1.25 x 118000 =
    // 147500, with no call to the fitting methods.
    EXPECT_EQ (transport.getTotalDuration(), 147500);

    transport.startRecording();
    k->getTimeValue().setValue (juce::int64 { 200000 });
    // Without the recording, 200000 would have grown the duration to 250000.
    EXPECT_EQ (transport.getTotalDuration(), 147500);
}

TEST_F (Fitting, ClipsOnClipLanesCountWhereTheirPlacementsEnd)
{
    auto* clipLane = new ClipLane ("Row", &controller, &transport, nullptr, true);
    model->getList (Model::recordingLanesList)->insertChild (clipLane, -1, true);
    // Takes the loop end out of the calculation, leaving the clips to decide the duration.
    transport.setLoopEnabled (false);

    // Either lane of a clip lane counts; the plain lane holds nothing.
    struct Case { int choice; juce::int64 time, duration; };
    // Both placements end at 260000, one with a late start and one with a long duration, so
    // counting only the start times would give the wrong latest time.
    const Case cases[] = {
        { MessageClip::keyLane, 200000, 60000 },
        { MessageClip::interpolatedLane, 150000, 110000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.choice);
        auto* lane = clipLane->getLane (c.choice);
        ASSERT_NE (lane, nullptr);
        transport.getTotalDurationValue().setValue (juce::int64 { 300000 });

        auto* placed = new ClipKeyframe ("ClipKeyframe", &controller);
        placed->getTimeValue().setValue (c.time);
        placed->getDurationValue().setValue (c.duration);
        placed->listenToTime();
        lane->addKeyframe (placed, -1, true);

        EXPECT_EQ (transport.getLatestKeyframeTime(), 260000);
        // 1.5 x 260000 = 390000 is more than 300000, so there is nothing to shrink.
        EXPECT_FALSE (transport.shrinkDurationToFitKeyframes());

        // An ordinary edit of the clip fits the duration to it, not to the plain lanes.
        placed->getTimeValue().setValue (c.time - 1000);
        // The end is now 259000, which neither grows nor shrinks 300000. Had only the empty plain
        // lane counted, the duration would have dropped to 120000.
        EXPECT_EQ (transport.getTotalDuration(), 300000);

        // The next case uses the other lane; a placement left here would still count and hide a
        // lane that is not looked at.
        lane->removeKeyframe (placed, true, true);
    }

    EXPECT_EQ (transport.getLatestKeyframeTime(), 0);
    const juce::ScopedLock sl (controller.getModelLock());
    model->getList (Model::recordingLanesList)->removeChild (clipLane, true, false);
}
