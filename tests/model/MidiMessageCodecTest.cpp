/*
 * Checks the translation between raw MIDI bytes and the model's form of a message: a node kind, a
 * channel from 1 to 16 and a list of values. One table is run through decode and another through
 * encode, and a last test chains the two to see that the bytes survive. The codec is called
 * through static functions and keeps no state between cases, so rows can be added in any order.
 */
#include "support/JucePrinters.h"

#include "Model/Locations/MidiMessageCodec.h"
#include "Model/Namespaces/MidiNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using Bytes = std::vector<int>;

    // The message makes its own copy of the bytes, so the local vector may go away on return.
    juce::MidiMessage raw (const Bytes& bytes)
    {
        std::vector<juce::uint8> data (bytes.begin(), bytes.end());
        return juce::MidiMessage (data.data(), static_cast<int> (data.size()));
    }

    // Widens the bytes to int, which lets them be compared with the tables and printed as numbers.
    Bytes bytesOf (const juce::MidiMessage& m)
    {
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    std::vector<int> intsOf (const juce::Array<juce::var>& values)
    {
        std::vector<int> ints;

        for (auto& v : values)
        {
            // Checked before the conversion, since a double such as 60.0 would become the same int
            // and hide a wrong type.
            EXPECT_TRUE (v.isInt());
            ints.push_back (static_cast<int> (v));
        }

        return ints;
    }

    // One row: the bytes fed in and what must come out. Channel 0 stands for messages that have no
    // channel.
    struct DecodeCase
    {
        const char* what;
        Bytes message;
        int kind, channel;
        std::vector<int> values;
    };
}

TEST (MidiMessageCodec, DecodesEachKindByTheFirstRuleThatMatches)
{
    // Controllers 64, 66, 67, 120 and 123 have kinds of their own, so their rules must match
    // before the general controller rule. The channel is the low half of the status byte plus one:
    // 0x92 gives 3. A Note On with velocity 0 reads as off, with 0 in the middle. Sustain turns on
    // at 64, so 63 gives 0. The wheel bytes 0x00, 0x40 give 64 * 128 = 8192. Clock and song
    // position still give a result, with noKind and no values.
    const DecodeCase cases[] = {
        { "note on",                  { 0x92, 60, 100 },  MidiNode::note, 3, { 60, 127, 100 } },
        { "note on with velocity 0",  { 0x90, 60, 0 },    MidiNode::note, 1, { 60, 0, 0 } },
        { "note off keeps its velocity", { 0x8f, 61, 64 }, MidiNode::note, 16, { 61, 0, 64 } },
        { "sustain below half",       { 0xb0, 64, 63 },   MidiNode::sustainPedal, 1, { 0 } },
        { "sustain from half",        { 0xb0, 64, 64 },   MidiNode::sustainPedal, 1, { 1 } },
        { "sostenuto",                { 0xb1, 66, 127 },  MidiNode::sostenutoPedal, 2, { 1 } },
        { "soft pedal",               { 0xb1, 67, 0 },    MidiNode::softPedal, 2, { 0 } },
        { "program change",           { 0xc4, 17 },       MidiNode::programChange, 5, { 17 } },
        { "pitch wheel centre",       { 0xe0, 0x00, 0x40 }, MidiNode::pitchBend, 1, { 8192 } },
        { "pitch wheel top",          { 0xe0, 0x7f, 0x7f }, MidiNode::pitchBend, 1, { 16383 } },
        { "polyphonic pressure",      { 0xa0, 60, 33 },   MidiNode::aftertouch, 1, { 60, 33 } },
        { "channel pressure",         { 0xd9, 90 },       MidiNode::channelPressure, 10, { 90 } },
        { "all notes off",            { 0xb0, 123, 0 },   MidiNode::allNotesOff, 1, { 1 } },
        { "all sound off",            { 0xb0, 120, 0 },   MidiNode::allSoundOff, 1, { 1 } },
        { "volume controller",        { 0xb0, 7, 99 },    MidiNode::firstControlChange + 7, 1, { 99 } },
        { "controller 127",           { 0xb0, 127, 5 },   MidiNode::lastControlChange, 1, { 5 } },
        { "timing clock",             { 0xf8 },           MidiNode::noKind, 0, {} },
        { "song position",            { 0xf2, 1, 2 },     MidiNode::noKind, 0, {} },
    };

    for (const auto& c : cases)
    {
        // Names the row in a failure message, as the rows share the same checks.
        SCOPED_TRACE (c.what);
        const auto decoded = MidiMessageCodec::decode (raw (c.message));
        ASSERT_TRUE (decoded.has_value());
        EXPECT_EQ (decoded->kind, c.kind);
        EXPECT_EQ (decoded->channel, c.channel);
        EXPECT_EQ (intsOf (decoded->values), c.values);
        // One "i" for each value: "iii" for a note, an empty string where there are no values.
        EXPECT_EQ (decoded->typeTags, juce::String::repeatedString ("i", static_cast<int> (c.values.size())));
    }
}

TEST (MidiMessageCodec, SystemExclusiveMessagesGiveNothing)
{
    // Here there is no result at all, unlike the clock, which decodes to noKind; callers have to
    // tell the two apart.
    EXPECT_FALSE (MidiMessageCodec::decode (juce::MidiMessage::createSysExMessage ("\x01\x02", 2)).has_value());
}

namespace
{
    // One row: the kind, channel and values handed in, and the bytes that must come out. Values
    // are vars because integers and doubles can mean different things.
    struct EncodeCase
    {
        const char* what;
        int kind, channel;
        juce::Array<juce::var> values;
        Bytes expected;   // empty: nothing is sent
    };
}

TEST (MidiMessageCodec, EncodesTheMessageOfEachKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Channels are clamped to 1 to 16, so -4 gives index 0 and 17 gives index 15. Velocity is
    // clamped too, 500 to 127, but program and controller values are masked to seven bits: 130
    // becomes 2 and 128 becomes 0. Pitch bend reads a double as a fraction of 16383 and an integer
    // as the amount: 0.5 gives 8191, sent as 0x7f, 0x3f, and 2.0 gives the top. Pedals send 127
    // for values above 0.
    const EncodeCase cases[] = {
        { "note on",             MidiNode::note, 1, { 60, 127, 100.0 }, { 0x90, 0x3c, 0x64 } },
        { "note off",            MidiNode::note, 1, { 60, 0, 100.0 },   { 0x80, 0x3c, 0x64 } },
        { "velocity clamped",    MidiNode::note, 2, { 60, 127, 500.0 }, { 0x91, 0x3c, 0x7f } },
        { "velocity not a number", MidiNode::note, 1, { 60, 127, nan },  { 0x90, 0x3c, 0x00 } },
        { "channel 0 is index 0",  MidiNode::programChange, 0, { 5 },  { 0xc0, 5 } },
        { "negative channel",      MidiNode::programChange, -4, { 5 }, { 0xc0, 5 } },
        { "channel 17 is index 15", MidiNode::programChange, 17, { 5 }, { 0xcf, 5 } },
        { "program masked",        MidiNode::programChange, 1, { 130 }, { 0xc0, 2 } },
        { "pitch bend half",       MidiNode::pitchBend, 1, { 0.5 },   { 0xe0, 0x7f, 0x3f } },
        { "pitch bend above one",  MidiNode::pitchBend, 1, { 2.0 },   { 0xe0, 0x7f, 0x7f } },
        { "pitch bend below zero", MidiNode::pitchBend, 1, { -1.0 },  { 0xe0, 0x00, 0x00 } },
        { "pitch bend amount",     MidiNode::pitchBend, 1, { 8192 },  { 0xe0, 0x00, 0x40 } },
        { "pitch bend amount clamped", MidiNode::pitchBend, 1, { 20000 }, { 0xe0, 0x7f, 0x7f } },
        { "pitch bend negative amount", MidiNode::pitchBend, 1, { -5 },  { 0xe0, 0x00, 0x00 } },
        { "aftertouch",            MidiNode::aftertouch, 3, { 60, 33 }, { 0xa2, 60, 33 } },
        { "channel pressure",      MidiNode::channelPressure, 1, { 90 }, { 0xd0, 90 } },
        { "all notes off",         MidiNode::allNotesOff, 1, { 1 },    { 0xb0, 123, 0 } },
        { "all sound off",         MidiNode::allSoundOff, 1, {},       { 0xb0, 120, 0 } },
        { "controller",            MidiNode::firstControlChange + 7, 1, { 99 }, { 0xb0, 7, 99 } },
        { "controller masked",     MidiNode::lastControlChange, 1, { 128 }, { 0xb0, 127, 0 } },
        { "sustain on",            MidiNode::sustainPedal, 1, { 1 },   { 0xb0, 64, 127 } },
        { "sustain off",           MidiNode::sustainPedal, 1, { 0 },   { 0xb0, 64, 0 } },
        { "sostenuto on",          MidiNode::sostenutoPedal, 1, { 5 }, { 0xb0, 66, 127 } },
        { "soft pedal off",        MidiNode::softPedal, 1, { -1 },     { 0xb0, 67, 0 } },
        { "missing value reads 0", MidiNode::firstControlChange + 1, 1, {}, { 0xb0, 1, 0 } },
        { "no kind",               MidiNode::noKind, 1, { 1 }, {} },
        { "unknown kind",          500, 1, { 1 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto message = MidiMessageCodec::encode (c.kind, c.channel, c.values);

        // An empty row expects no message. In the other branch a missing message is compared as
        // empty bytes, so it fails as a mismatch and is never dereferenced.
        if (c.expected.empty())
            EXPECT_FALSE (message.has_value());
        else
            EXPECT_EQ (message.has_value() ? bytesOf (*message) : Bytes {}, c.expected);
    }
}

TEST (MidiMessageCodec, ADecodedMessageEncodesBackToItsBytes)
{
    // These messages come back unchanged, which does not hold for every input: 0x90, 60, 0 decodes
    // as a note that is off and would return as 0x80, 60, 0, and a sustain value of 100 would
    // return as 127.
    const Bytes messages[] = {
        { 0x93, 60, 100 }, { 0x83, 60, 0 }, { 0xc0, 5 }, { 0xe5, 0x12, 0x34 }, { 0xa0, 60, 33 },
        { 0xd0, 90 }, { 0xb0, 123, 0 }, { 0xb0, 120, 0 }, { 0xb0, 7, 99 }, { 0xb0, 64, 127 },
    };

    for (const auto& bytes : messages)
    {
        const auto decoded = MidiMessageCodec::decode (raw (bytes));
        ASSERT_TRUE (decoded.has_value());
        // The decoded parts go in as they are, so both directions must count channels alike. For
        // 0xe5, 0x12, 0x34 the value is 52 * 128 + 18 = 6674, an integer and therefore read as an
        // amount.
        const auto encoded = MidiMessageCodec::encode (decoded->kind, decoded->channel, decoded->values);
        ASSERT_TRUE (encoded.has_value());
        EXPECT_EQ (bytesOf (*encoded), bytes);
    }
}
