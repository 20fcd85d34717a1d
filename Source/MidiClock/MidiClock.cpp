/*
 * Renders the transport as MIDI clock, song position, continue and stop messages, one audio block
 * per call of process. Each block's start is compared with the position kept from the block
 * before, so a jump shows up as a difference beyond the tolerance. A start or jump sets a pending
 * flag, and the sample loop sends the continue at the next sixteenth. State carries over between
 * calls, so blocks must arrive in playing order.
 */
#include "MidiClock.h"

#include <cmath>

namespace
{
    /** Nearest integer, halves to the even neighbour. */
    juce::int64 roundHalfToEven (double x)
    {
        const double nearest = std::round (x);

        // Exact halves go through half the value: 2.5 gives 2 * round (1.25) = 2, and 3.5 gives 2
        // * round (1.75) = 4.
        if (std::abs (x - std::trunc (x)) == 0.5)
            return static_cast<juce::int64> (2.0 * std::round (x / 2.0));

        return static_cast<juce::int64> (nearest);
    }

    bool isPositiveFinite (double x) { return std::isfinite (x) && x > 0.0; }
}

MidiClock::MidiClock()
    : clockMessage (0xf8), continueMessage (0xfb), stopMessage (0xfc)
{
}

double MidiClock::roundUpToQuarterBeat (double x)
{
    return std::ceil (4.0 * x) / 4.0;
}

juce::int64 MidiClock::roundHalfUp (double x)
{
    const double below = std::floor (x);
    return static_cast<juce::int64> (x - below < 0.5 ? below : std::ceil (x));
}

bool MidiClock::isOutsideTolerance (double expected, double position, double sampleRate, double quarterNotesPerSample) const
{
    // The sample rate cancels out: the factor acts as seconds, turned into quarter notes at the
    // current tempo.
    const double t = sampleRate * toleranceFactor * quarterNotesPerSample;
    return position < expected - t || position > expected + t;
}

void MidiClock::sendSongPositionPointer (double position, juce::MidiBuffer& buffer)
{
    // Counts sixteenths, rounded up as in roundUpToQuarterBeat, so pointer and continue agree: 1.1
    // gives 5, which is 1.25. The low seven bits go first; 160 is sent as 32, 1.
    const auto v = static_cast<juce::int64> (std::ceil (4.0 * position));
    buffer.addEvent (juce::MidiMessage (0xf2, static_cast<int> (v & 0x7f), static_cast<int> ((v >> 7) & 0x7f)), 0);
}

void MidiClock::add (juce::MidiMessage& message, juce::MidiBuffer& buffer, int samplePosition)
{
    message.setTimeStamp (samplePosition);
    buffer.addEvent (message, samplePosition);
}

void MidiClock::process (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer* buffer,
                         double sampleRate, int numSamples)
{
    if (buffer == nullptr)
        return;

    const double bpm = position.getBpm().orFallback (0.0);
    const auto ppq = position.getPpqPosition();

    // Without a usable tempo every step below would divide by zero or feed infinities to
    // integer conversions: render nothing and keep the state.
    if (! isPositiveFinite (bpm) || ! isPositiveFinite (sampleRate) || ! ppq.hasValue() || ! std::isfinite (*ppq))
        return;

    // Quarter notes per sample: 1/24000 at 120 bpm and 48000 Hz.
    const double q = bpm / 60.0 / sampleRate;
    const double p = sampleOffset * q + *ppq;
    const bool playing = position.getIsPlaying() || position.getIsRecording();

    if (! playing)
    {
        // Stop goes out once on stopping, then again only if the position is moved while stopped.
        if (wasPlaying || isOutsideTolerance (expectedPosition, p, sampleRate, q))
        {
            add (stopMessage, *buffer, 0);
            sendSongPositionPointer (p, *buffer);
        }

        expectedPosition = p;
        state = continuePending;
        wasPlaying = false;
        return;
    }

    if (! wasPlaying)
    {
        nextQuarterBeat = roundUpToQuarterBeat (p);

        if (isOutsideTolerance (expectedPosition, p, sampleRate, q))
            sendSongPositionPointer (p, *buffer);
    }
    else if (isOutsideTolerance (expectedPosition, p, sampleRate, q))
    {
        nextQuarterBeat = roundUpToQuarterBeat (p);

        // Zero means the continue has gone out and no loop end was noted, so the receiver still
        // needs a stop before the new position.
        if (state == 0)
        {
            add (stopMessage, *buffer, 0);
            sendSongPositionPointer (p, *buffer);
            state = continuePending;
        }
        else if (resyncEnabled)
        {
            sendSongPositionPointer (p, *buffer);
            state = continuePending;
        }
        else
        {
            state = 0;
        }
    }

    // 120 bpm at 48000 Hz gives 1000 samples. The minimum of 1 keeps the modulo below from
    // dividing by zero.
    const auto samplesPerClock = juce::jmax<juce::int64> (1, roundHalfToEven (sampleRate * 60.0 / (bpm * 24.0)));
    // Counted from the timeline's zero, not the block's start, so clocks keep their spacing across
    // blocks.
    const auto start = roundHalfUp ((60.0 / bpm) * p * sampleRate);
    const auto loopPoints = position.getLoopPoints();
    const bool loopEndMatters = position.getIsLooping() && loopPoints.hasValue()
                                && loopPoints->ppqStart != loopPoints->ppqEnd;

    for (int i = 0; i < numSamples; ++i)
    {
        const double pos = p + i * q;
        // Ends as the block's last sample, so the next contiguous block begins one sample later
        // and relies on the tolerance.
        expectedPosition = pos;

        if (pos >= nextQuarterBeat)
        {
            if ((state & continuePending) != 0)
            {
                add (continueMessage, *buffer, i);
                state &= ~continuePending;
            }

            if (loopEndMatters && (state & loopEndStopSent) == 0
                && roundHalfUp (std::abs (loopPoints->ppqEnd - pos) * (60.0 / bpm) * sampleRate) <= samplesPerClock)
            {
                if (resyncEnabled)
                    add (stopMessage, *buffer, i);

                // Set even when no stop is sent, so the loop end is handled once per pass.
                state |= loopEndStopSent;
            }
        }

        if ((start + i) % samplesPerClock == 0)
            add (clockMessage, *buffer, i);
    }

    wasPlaying = true;
}
