#pragma once

#include "MidiClock.h"

/** Feeds a MidiClock from the transport's ticks at 48 kHz.

    Each tick renders the stretch of the timeline that played since the previous tick, so
    the blocks follow the tick period and join without holes or overlaps however late a
    tick comes; the block is meant to be sent starting at the tick's counter, which puts
    every message one tick period behind the timeline. The clock is given the tempo at
    which quarter notes pass in real time, so its pulses keep step with the positions. */
class TransportClockFeed
{
public:
    static constexpr double sampleRate = 48000.0;

    /** What the transport reports at one tick. */
    struct Tick
    {
        juce::int64 positionMs = 0;     // the transport position
        juce::int64 counterMs = 0;      // the clock's counter when the tick ran
        double beatsPerMinute = 120.0;  // the transport's tempo
        double playbackSpeed = 1.0;
        int denominator = 4;            // the time signature's
        bool playing = false, recording = false, looping = false;
    };

    /** The next block begins at this position: playback (re)started there. */
    void restartAt (juce::int64 positionMs);

    /** Renders the block of this tick into buffer, at sample positions counted from
        tick.counterMs. Returns the block's length in samples. */
    int render (const Tick& tick, juce::MidiBuffer& buffer);

    /** The quarter-note position of a transport position. */
    static double toQuarterNotes (double ms, double beatsPerMinute, int denominator);
    /** Quarter notes per minute of real time. */
    static double quarterNoteTempo (const Tick& tick);

private:
    MidiClock clock;
    bool hasBlockStart = false;
    juce::int64 blockStartMs = 0;
};
