#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One open MIDI output. Sends may come from several threads; the port serialises them. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    /** Schedules a block: each event leaves at startMs + 1000 x sample position / samplesPerSecond. */
    virtual void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMs, double samplesPerSecond) = 0;

    virtual juce::String getIdentifier() const = 0;
};
