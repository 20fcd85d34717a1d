#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Turns a host position (tempo, quarter-note position, play, record and loop switches,
    loop points) into MIDI clock: Timing Clock at 24 per quarter note, Continue, Stop and
    Song Position Pointer, one block of samples per call, each message at its sample
    position. It keeps just enough state between blocks to notice jumps and to bring the
    receiver back in step. It knows nothing of devices, threads or the model. */
class MidiClock
{
public:
    /** Samples per block when the caller names no length. */
    static constexpr int defaultBlockLength = 1200;

    MidiClock();

    /** Renders numSamples samples into buffer. Does nothing without a buffer, and renders
        nothing unless the tempo, the position and the sample rate are finite and the tempo
        and the rate are above 0. */
    void process (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer* buffer,
                  double sampleRate, int numSamples = defaultBlockLength);

    /** The next sixteenth-note boundary at or after x: ceil(4x) / 4. */
    static double roundUpToQuarterBeat (double x);
    /** floor(x) below a half, else ceil(x). */
    static juce::int64 roundHalfUp (double x);
    /** True when position lies more than 1 ms of musical time from expected. */
    bool isOutsideTolerance (double expected, double position, double sampleRate, double quarterNotesPerSample) const;
    /** Adds at sample 0 the pointer to the sixteenth at or after position (low 14 bits). */
    void sendSongPositionPointer (double position, juce::MidiBuffer& buffer);

private:
    enum StateFlags : int
    {
        loopEndStopSent = 1,
        continuePending = 2
    };

    void add (juce::MidiMessage& message, juce::MidiBuffer& buffer, int samplePosition);

    bool wasPlaying = false;
    double expectedPosition = -999.0;
    double toleranceFactor = 0.001;
    double nextQuarterBeat = 0.0;
    bool resyncEnabled = true;
    int state = 0;
    int sampleOffset = 0;
    juce::MidiMessage clockMessage, continueMessage, stopMessage;
};
