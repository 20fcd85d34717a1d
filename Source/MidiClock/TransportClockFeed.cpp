/*
 * Turns transport ticks into consecutive blocks of MIDI clock. A playing or recording tick renders
 * the stretch from the stored block start to its own position, then moves the start there. A
 * stopped tick drops the start, so the next running tick only sets a new one and renders nothing.
 */
#include "TransportClockFeed.h"

#include <cmath>

// The tempo counts beats of the denominator: 500 ms at 120 is one beat, which in x/8 is 4 / 8 =
// 0.5 quarter notes.
double TransportClockFeed::toQuarterNotes (double ms, double beatsPerMinute, int denominator)
{
    return ms * beatsPerMinute / 60000.0 * 4.0 / denominator;
}

double TransportClockFeed::quarterNoteTempo (const Tick& tick)
{
    return tick.beatsPerMinute * tick.playbackSpeed * 4.0 / tick.denominator;
}

void TransportClockFeed::restartAt (juce::int64 positionMs)
{
    hasBlockStart = true;
    blockStartMs = positionMs;
}

int TransportClockFeed::render (const Tick& tick, juce::MidiBuffer& buffer)
{
    const double tempo = quarterNoteTempo (tick);

    if (tick.denominator <= 0 || ! std::isfinite (tempo) || tempo <= 0.0)
        return 0;

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (tempo);
    info.setIsPlaying (tick.playing);
    info.setIsRecording (tick.recording);
    info.setIsLooping (tick.looping);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, 0.0 });

    if (! tick.playing && ! tick.recording)
    {
        hasBlockStart = false;
        info.setPpqPosition (toQuarterNotes (static_cast<double> (tick.positionMs), tick.beatsPerMinute, tick.denominator));
        // A block of length 0 still shows the clock that the transport stands.
        clock.process (info, &buffer, sampleRate, 0);
        return 0;
    }

    if (! hasBlockStart)
    {
        // Nothing played behind this first tick yet: the first block starts here.
        restartAt (tick.positionMs);
        return 0;
    }

    const double from = toQuarterNotes (static_cast<double> (blockStartMs), tick.beatsPerMinute, tick.denominator);
    const double to = toQuarterNotes (static_cast<double> (tick.positionMs), tick.beatsPerMinute, tick.denominator);

    // Sample numbers counted from the timeline's start, as the clock counts them, so that
    // one block ends exactly where the next begins.
    const auto firstSample = [tempo] (double quarterNotes) { return MidiClock::roundHalfUp ((60.0 / tempo) * quarterNotes * sampleRate); };
    // A position behind the block start gives length 0, not a negative one. At tempo 120, 0 to 10
    // ms gives 480 samples.
    const auto length = static_cast<int> (juce::jlimit<juce::int64> (0, std::numeric_limits<int>::max(), firstSample (to) - firstSample (from)));

    info.setPpqPosition (from);
    clock.process (info, &buffer, sampleRate, length);
    blockStartMs = tick.positionMs;
    return length;
}
