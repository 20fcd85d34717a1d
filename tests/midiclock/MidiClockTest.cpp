/*
 * Feeds a MIDI clock hand-built playhead positions, one block at a time, and compares the messages
 * it writes with expected sample positions and bytes. Each block is rendered into an empty buffer
 * and flattened into a list of events, which can then be filtered by status byte. The clock
 * carries state from one block to the next, so the order of the render calls within a test
 * matters, and independent cases start with a new clock. At the usual 120 beats per minute and
 * 48000 Hz, a quarter note lasts 24000 samples.
 */
#include "support/JucePrinters.h"

#include "MidiClock/MidiClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using Bytes = std::vector<int>;

    /** One rendered message: its sample position and its bytes. */
    struct Event
    {
        int sample;
        Bytes bytes;
        bool operator== (const Event& other) const { return sample == other.sample && bytes == other.bytes; }
    };

    // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
    // Event. Bytes print in hex, for instance "800: f8", and the switch back to decimal keeps the
    // next sample position readable.
    void PrintTo (const Event& e, std::ostream* os)
    {
        *os << e.sample << ":";

        for (auto b : e.bytes)
            *os << " " << std::hex << b << std::dec;
    }

    using Events = std::vector<Event>;

    constexpr int clockByte = 0xf8, continueByte = 0xfb, stopByte = 0xfc, pointerByte = 0xf2;
    constexpr double rate = 48000.0;

    juce::AudioPlayHead::PositionInfo at (double quarterNotes, bool playing, double bpm = 120.0)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (quarterNotes);
        info.setIsPlaying (playing);
        return info;
    }

    Events render (MidiClock& clock, const juce::AudioPlayHead::PositionInfo& info, int samples = MidiClock::defaultBlockLength)
    {
        // A new buffer for each call, so the result holds this block's messages alone. JUCE keeps
        // them sorted by sample position, and those at the same sample in the order they were
        // added.
        juce::MidiBuffer buffer;
        clock.process (info, &buffer, rate, samples);
        Events events;

        for (const auto metadata : buffer)
        {
            const auto* data = metadata.data;
            // The bytes are copied because the metadata points into the buffer, which is gone
            // after the return.
            events.push_back ({ metadata.samplePosition, Bytes (data, data + metadata.numBytes) });
        }

        return events;
    }

    Events only (const Events& events, int statusByte)
    {
        Events kept;

        // Reads the first byte without a check, so an event must not be empty.
        for (const auto& e : events)
            if (e.bytes.front() == statusByte)
                kept.push_back (e);

        return kept;
    }

    /** Quarter notes per sample at a tempo. */
    double perSample (double bpm = 120.0) { return bpm / 60.0 / rate; }
}

// MIDI clock has 24 ticks to the quarter note, and 24000 / 24 gives one every 1000 samples.
TEST (MidiClock, At120BeatsPerMinuteTicksEveryThousandSamplesFromTheTimelineStart)
{
    MidiClock clock;
    const auto events = render (clock, at (0.0, true));
    EXPECT_EQ (only (events, clockByte), (Events { { 0, { clockByte } }, { 1000, { clockByte } } }));

    // The next block continues the grid: 1200 + 800 = 2000.
    const auto next = render (clock, at (1200 * perSample(), true));
    EXPECT_EQ (only (next, clockByte), (Events { { 800, { clockByte } } }));
}

TEST (MidiClock, ToleranceIsOneMillisecondOfMusicalTime)
{
    MidiClock clock;
    // One quarter note is 24000 samples here, so one millisecond, 48 samples, is 48 / 24000 =
    // 0.002 quarter notes. The checks sit just inside and just outside that on both sides, and
    // avoid the exact limit, where floating-point rounding would decide.
    const double q = perSample();
    EXPECT_NEAR (rate * 0.001 * q, 0.002, 1e-12);

    EXPECT_FALSE (clock.isOutsideTolerance (1.0, 1.0, rate, q));
    EXPECT_FALSE (clock.isOutsideTolerance (1.0, 1.0019, rate, q));
    EXPECT_FALSE (clock.isOutsideTolerance (1.0, 0.9981, rate, q));
    EXPECT_TRUE (clock.isOutsideTolerance (1.0, 1.0021, rate, q));
    EXPECT_TRUE (clock.isOutsideTolerance (1.0, 0.9979, rate, q));
}

TEST (MidiClock, SongPositionPointerNamesTheSixteenthAtOrAfterThePosition)
{
    // The position times four, rounded up, is sent as two 7-bit values, low one first. 1.1 gives
    // 4.4 and so 5; 32.0 gives 128, which is 0 and 1; 4096.0 gives 16384, which wraps to 0.
    const std::pair<double, Bytes> cases[] = {
        { 1.1, { pointerByte, 0x05, 0x00 } },
        { 0.0, { pointerByte, 0x00, 0x00 } },
        { 0.26, { pointerByte, 0x02, 0x00 } },
        { 32.0, { pointerByte, 0x00, 0x01 } },     // 128 sixteenths
        { 4096.0, { pointerByte, 0x00, 0x00 } },   // only the low 14 bits
        { 4096.25, { pointerByte, 0x01, 0x00 } },
    };

    for (const auto& [position, bytes] : cases)
    {
        SCOPED_TRACE (position);
        MidiClock clock;
        juce::MidiBuffer buffer;
        clock.sendSongPositionPointer (position, buffer);
        const auto metadata = *buffer.begin();
        EXPECT_EQ (metadata.samplePosition, 0);
        EXPECT_EQ (Bytes (metadata.data, metadata.data + metadata.numBytes), bytes);
    }
}

TEST (MidiClock, RoundingHelpers)
{
    EXPECT_EQ (MidiClock::roundUpToQuarterBeat (1.1), 1.25);
    EXPECT_EQ (MidiClock::roundUpToQuarterBeat (1.25), 1.25);
    EXPECT_EQ (MidiClock::roundHalfUp (2.5), 3);
    EXPECT_EQ (MidiClock::roundHalfUp (2.49), 2);
    // Halves go towards positive infinity, so -2.5 becomes -2, where std::round would give -3.
    EXPECT_EQ (MidiClock::roundHalfUp (-2.5), -2);
}

TEST (MidiClock, ANullBufferLeavesTheClockAsItWas)
{
    MidiClock touched, fresh;
    // A stopped position and then a playing one elsewhere would normally change the clock's state.
    // With no buffer, neither may leave a trace, so the next block must equal that of a new clock.
    touched.process (at (7.0, false), nullptr, rate);
    touched.process (at (3.0, true), nullptr, rate);

    EXPECT_EQ (render (touched, at (0.0, true)), render (fresh, at (0.0, true)));
}

TEST (MidiClock, ContiguousPlayingBlocksNeedNoResynchronisation)
{
    MidiClock clock;
    render (clock, at (1.0, true));
    // Starts exactly 1200 samples after the first block, so the clock must see no jump.
    const auto second = render (clock, at (1.0 + 1200 * perSample(), true));

    EXPECT_TRUE (only (second, pointerByte).empty());
    EXPECT_TRUE (only (second, stopByte).empty());
    EXPECT_TRUE (only (second, continueByte).empty());
    // Guards against a block that passes the three checks above merely by being empty.
    EXPECT_FALSE (only (second, clockByte).empty());
}

TEST (MidiClock, StopPointerAndContinueAroundStoppingStartingAndJumping)
{
    MidiClock clock;
    render (clock, at (0.0, true));

    // Stopping: Stop and a pointer to the current sixteenth.
    const double stoppedAt = 1200 * perSample();
    EXPECT_EQ (render (clock, at (stoppedAt, false)),
               (Events { { 0, { stopByte } }, { 0, { pointerByte, 1, 0 } } }));
    EXPECT_TRUE (render (clock, at (stoppedAt, false)).empty()); // unchanged while stopped

    // Starting where it stopped: no pointer; Continue at the next sixteenth, 0.25 qn.
    const auto started = render (clock, at (stoppedAt, true), 6000);
    EXPECT_TRUE (only (started, pointerByte).empty());
    ASSERT_EQ (only (started, continueByte).size(), 1u);
    EXPECT_NEAR (only (started, continueByte)[0].sample, (0.25 - stoppedAt) / perSample(), 1.0);

    // Jumping while playing: Stop and pointer at sample 0, Continue at the next sixteenth.
    const auto jumped = render (clock, at (10.1, true), 6000);
    ASSERT_GE (jumped.size(), 2u);
    EXPECT_EQ (jumped[0], (Event { 0, { stopByte } }));
    EXPECT_EQ (jumped[1], (Event { 0, { pointerByte, 41, 0 } }));
    ASSERT_EQ (only (jumped, continueByte).size(), 1u);
    EXPECT_NEAR (only (jumped, continueByte)[0].sample, (10.25 - 10.1) / perSample(), 1.0);
}

namespace
{
    // Loop points in quarter notes. Equal start and end count as no loop, even with looping
    // switched on.
    struct LoopCase
    {
        double loopStart, loopEnd;
        bool expectStop;
    };
}

TEST (MidiClock, StopsOnceJustBeforeTheLoopEndOnlyWithRealLoopPoints)
{
    const LoopCase cases[] = {
        { 0.0, 0.0, false },   // loop switch on, but no loop points
        { 0.0, 0.3, true },
        { 0.3, 0.3, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.loopEnd);
        MidiClock clock;
        auto info = at (0.0, true);
        info.setIsLooping (true);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { c.loopStart, c.loopEnd });

        Events all;

        // Eight blocks cover 9600 samples, or 0.4 quarter notes, and so run past the loop end at
        // 0.3, which is sample 7200. The position is never wrapped back to the start. Counting
        // over all blocks shows that Stop is not repeated.
        for (int block = 0; block < 8; ++block)
        {
            info.setPpqPosition (block * 1200 * perSample());
            const auto events = render (clock, info);
            all.insert (all.end(), events.begin(), events.end());
        }

        EXPECT_EQ (only (all, stopByte).size(), c.expectStop ? 1u : 0u);
    }
}

TEST (MidiClock, RendersNothingWithoutAUsableTempoOrRate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN and infinite tempo, then zero and NaN sample rate, each paired with an
    // otherwise usable value.
    const std::pair<double, double> cases[] = { { 0.0, rate }, { -120.0, rate }, { nan, rate }, { inf, rate },
                                                { 120.0, 0.0 }, { 120.0, nan } };

    for (const auto& [bpm, sampleRate] : cases)
    {
        SCOPED_TRACE (juce::String (bpm) + " at " + juce::String (sampleRate));
        MidiClock clock, fresh;
        juce::MidiBuffer buffer;
        clock.process (at (1.0, true, bpm), &buffer, sampleRate);
        EXPECT_TRUE (buffer.isEmpty());

        // Nothing of the state moved either.
        EXPECT_EQ (render (clock, at (0.0, true)), render (fresh, at (0.0, true)));
    }

    MidiClock clock;
    // Tempo and play state are usable and only the position is left unset, so that alone must keep
    // the block empty.
    juce::AudioPlayHead::PositionInfo noPosition;
    noPosition.setBpm (120.0);
    noPosition.setIsPlaying (true);
    EXPECT_TRUE (render (clock, noPosition).empty());
}
