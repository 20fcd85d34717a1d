#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** Translates between MIDI messages and the message kinds of MIDI nodes (MidiNode's
    kind codes): decoding gives the kind, the channel and the values a received message
    carries; encoding builds the message a node of a kind sends for its values. */
class MidiMessageCodec
{
public:
    /** What a received message stands for. */
    struct Decoded
    {
        int kind = -1;                  ///< MidiNode::MessageKind, -1 for none
        int channel = 0;                ///< 1-16 for channel messages, 0 for system messages
        juce::String typeTags;          ///< one "i" per value
        juce::Array<juce::var> values;  ///< all ints
    };

    /** Decodes by the first rule that matches: notes, the pedal controllers 64, 66 and
        67, program change, pitch wheel, polyphonic and channel pressure, all notes off
        (123), all sound off (120), any other controller; anything else is kind -1 with
        no values. System exclusive messages give nothing. */
    static std::optional<Decoded> decode (const juce::MidiMessage& message);

    /** The message that a node of this kind sends for the values on the channel
        (clamped to 1-16), or nothing for kinds that send none. Missing values read 0.
        Pitch bend takes an int amount 0-16383 (clamped) or a double 0..1. */
    static std::optional<juce::MidiMessage> encode (int kind, int channel, const juce::Array<juce::var>& values);

    /** The 14-bit pitch-bend amount of a value: an int clamped to 0-16383, a double
        clamped to 0..1 and scaled (the integer part of v x 16383). */
    static int pitchBendAmount (const juce::var& value);

    static constexpr int maxPitchBend = 16383;
};
