/*
 * Turns the raw bytes of a MIDI message into a kind, a channel and a list of ints, and builds a
 * message back from such a list. Decoding looks at the status byte first; control changes are then
 * sorted into pedals, the two all-off messages and plain controllers. Encoding takes the plain
 * controller range and the pedals before its switch over the other kinds. Both directions agree on
 * the order of the values, so a change to one needs the same change in the other. No state is kept
 * between calls.
 */
#include "MidiMessageCodec.h"
#include "../Namespaces/MidiNode.h"

#include <cmath>
#include <limits>

namespace
{
    constexpr int sustainController = 64, sostenutoController = 66, softController = 67,
                  allSoundOffController = 120, allNotesOffController = 123;

    /** The pedal kind of a controller number, or -1. */
    int pedalKind (int controller)
    {
        switch (controller)
        {
            case sustainController:   return MidiNode::sustainPedal;
            case sostenutoController: return MidiNode::sostenutoPedal;
            case softController:      return MidiNode::softPedal;
            default:                  return -1;
        }
    }

    // The inverse of pedalKind(): both switches must hold the same pairs, or a decoded pedal would
    // go out as another controller. The -1 lets encode() go on to the kinds that are not pedals.
    int controllerOfPedal (int kind)
    {
        switch (kind)
        {
            case MidiNode::sustainPedal:   return sustainController;
            case MidiNode::sostenutoPedal: return sostenutoController;
            case MidiNode::softPedal:      return softController;
            default:                       return -1;
        }
    }

    // Adds one tag for each value, so the tags and the values have the same length; an empty list
    // gives a bare kind.
    MidiMessageCodec::Decoded withValues (int kind, int channel, std::initializer_list<int> values)
    {
        MidiMessageCodec::Decoded d;
        d.kind = kind;
        d.channel = channel;

        for (auto v : values)
        {
            d.values.add (v);
            d.typeTags << "i";
        }

        return d;
    }

    /** A value as a number that is safe to convert: not finite reads 0. */
    double doubleAt (const juce::Array<juce::var>& values, int index)
    {
        const double v = index < values.size() ? static_cast<double> (values.getReference (index)) : 0.0;
        return std::isfinite (v) ? v : 0.0;
    }

    int intAt (const juce::Array<juce::var>& values, int index)
    {
        if (index >= values.size())
            return 0;

        const auto& v = values.getReference (index);

        // Clamped as 64-bit numbers before narrowing, so 5000000000 reads 2147483647 instead of
        // wrapping.
        if (v.isInt() || v.isInt64() || v.isBool())
            return static_cast<int> (juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                                               static_cast<juce::int64> (v)));

        // Converting a double outside the int range is undefined in C++, hence the clamp first.
        // The fraction is cut off: 63.9 reads 63.
        return static_cast<int> (juce::jlimit (-2147483648.0, 2147483647.0, doubleAt (values, index)));
    }

    // Keeps the low seven bits, since a set top bit would mark a status byte. This wraps and does
    // not clamp: 128 gives 0 and 200 gives 72.
    juce::uint8 dataByte (int value) { return static_cast<juce::uint8> (value & 0x7f); }
}

std::optional<MidiMessageCodec::Decoded> MidiMessageCodec::decode (const juce::MidiMessage& message)
{
    const auto size = message.getRawDataSize();
    const auto* bytes = message.getRawData();

    if (size <= 0 || bytes == nullptr || bytes[0] == 0xf0)
        return std::nullopt;

    const int status = bytes[0];

    // System messages carry no channel in their status byte, so they get channel 0 and no values.
    if (status >= 0xf0 || status < 0x80)
        return withValues (MidiNode::noKind, 0, {});

    // The low four bits count channels from 0: status 0x93 is channel 4.
    const int channel = (status & 0x0f) + 1;
    // Data bytes missing from a short message read 0.
    const int first = size > 1 ? bytes[1] & 0x7f : 0;
    const int second = size > 2 ? bytes[2] & 0x7f : 0;

    switch (status & 0xf0)
    {
        // A note's values are its number, 127 for on or 0 for off, and the velocity; encode()
        // reads them in this order.
        case 0x80: return withValues (MidiNode::note, channel, { first, 0, second });
        // By MIDI convention a note-on with velocity 0 is a note-off: 0x90 60 0 gives 60, 0, 0.
        case 0x90: return second > 0 ? withValues (MidiNode::note, channel, { first, 127, second })
                                     : withValues (MidiNode::note, channel, { first, 0, 0 });
        case 0xa0: return withValues (MidiNode::aftertouch, channel, { first, second });
        case 0xc0: return withValues (MidiNode::programChange, channel, { first });
        case 0xd0: return withValues (MidiNode::channelPressure, channel, { first });
        // The low seven bits come first on the wire: bytes 0 and 64 give 64 x 128 + 0 = 8192, the
        // centre.
        case 0xe0: return withValues (MidiNode::pitchBend, channel, { second * 128 + first });
        default: break;
    }

    // Controllers
    if (const int pedal = pedalKind (first); pedal >= 0)
        return withValues (pedal, channel, { second >= 64 ? 1 : 0 });

    // Only control changes get this far. The special numbers are tested before the general return
    // below, which would otherwise give them a plain controller kind.
    if (first == allNotesOffController)
        return withValues (MidiNode::allNotesOff, channel, { 1 });

    if (first == allSoundOffController)
        return withValues (MidiNode::allSoundOff, channel, { 1 });

    return withValues (MidiNode::firstControlChange + first, channel, { second });
}

// The type of the value decides the scale: the int 1 is the amount 1, the double 1.0 is 16383, and
// 0.5 gives 8191 (8191.5 cut off).
int MidiMessageCodec::pitchBendAmount (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return static_cast<int> (juce::jlimit<juce::int64> (0, maxPitchBend, static_cast<juce::int64> (value)));

    const double v = static_cast<double> (value);

    // Not a number compares false and so gives 0, as does minus infinity; plus infinity gives the
    // maximum.
    if (! std::isfinite (v))
        return v > 0.0 ? maxPitchBend : 0;

    return static_cast<int> (juce::jlimit (0.0, 1.0, v) * maxPitchBend);
}

std::optional<juce::MidiMessage> MidiMessageCodec::encode (int kind, int channel, const juce::Array<juce::var>& values)
{
    const int ch = juce::jlimit (1, 16, channel);
    const int index = ch - 1;
    // Puts the channel into the low four bits: 0xb0 on channel 4 becomes 0xb3.
    const auto status = [index] (int high) { return static_cast<juce::uint8> (high | index); };

    if (kind >= MidiNode::firstControlChange && kind <= MidiNode::lastControlChange)
        return juce::MidiMessage (status (0xb0), kind - MidiNode::firstControlChange, dataByte (intAt (values, 0)));

    // Pedals are switches here: decoding reads 64 and above as 1, and a 1 goes out as 127, so a
    // received 100 is sent on as 127.
    if (const int controller = controllerOfPedal (kind); controller >= 0)
        return juce::MidiMessage (status (0xb0), controller, intAt (values, 0) >= 1 ? 127 : 0);

    switch (kind)
    {
        case MidiNode::note:
        {
            const int note = dataByte (intAt (values, 0));
            // JUCE's float velocity runs from 0 to 1, so a velocity of 200 is sent as full.
            const auto velocity = static_cast<float> (juce::jlimit (0.0, 1.0, doubleAt (values, 2) / 127.0));

            // Only exactly 127 starts a note; any other or missing state value ends it.
            return intAt (values, 1) == 127 ? juce::MidiMessage::noteOn (ch, note, velocity)
                                            : juce::MidiMessage::noteOff (ch, note, velocity);
        }

        case MidiNode::programChange:
            return juce::MidiMessage (status (0xc0), dataByte (intAt (values, 0)));

        case MidiNode::pitchBend:
        {
            // A missing value is the int 0, the lowest bend and not the centre.
            const int amount = pitchBendAmount (values.isEmpty() ? juce::var (0) : values.getReference (0));
            return juce::MidiMessage (status (0xe0), amount & 0x7f, (amount >> 7) & 0x7f);
        }

        case MidiNode::aftertouch:
            return juce::MidiMessage (status (0xa0), dataByte (intAt (values, 0)), dataByte (intAt (values, 1)));

        case MidiNode::channelPressure:
            return juce::MidiMessage (status (0xd0), dataByte (intAt (values, 0)));

        case MidiNode::allNotesOff:
            return juce::MidiMessage (status (0xb0), allNotesOffController, 0);

        case MidiNode::allSoundOff:
            return juce::MidiMessage (status (0xb0), allSoundOffController, 0);

        default:
            return std::nullopt;
    }
}
