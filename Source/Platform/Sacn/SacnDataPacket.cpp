/*
 * Translates between the packet's fields and the bytes of an E1.31 datagram, with write and parse
 * using the same offsets. Three layers lie inside each other, and each reaches from its own start
 * to the datagram's end, so all lengths follow from the total size. parse makes every check before
 * it assigns to out, so a refused datagram leaves out unchanged. write checks no priority or
 * universe; it only limits the slot count and shortens the name.
 */
#include "SacnDataPacket.h"

namespace
{
    constexpr juce::uint8 packetIdentifier[12] = { 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0 };

    constexpr juce::uint32 rootVectorData = 0x00000004;
    constexpr juce::uint32 rootVectorExtended = 0x00000008;
    constexpr juce::uint32 framingVectorData = 0x00000002;
    constexpr juce::uint8 dmpVectorSetProperty = 0x02;
    constexpr juce::uint8 addressAndDataType = 0xa1;

    constexpr size_t rootLayerStart = 16;      // flags and length of the root PDU
    constexpr size_t framingLayerStart = 38;
    constexpr size_t dmpLayerStart = 115;
    constexpr size_t extendedMinimumSize = 44; // root layer and a framing vector

    // The wire order is big-endian; storing single bytes works on any host and at any alignment.
    void put16 (juce::uint8* p, juce::uint16 v) noexcept { p[0] = (juce::uint8) (v >> 8); p[1] = (juce::uint8) v; }

    void put32 (juce::uint8* p, juce::uint32 v) noexcept
    {
        put16 (p, (juce::uint16) (v >> 16));
        put16 (p + 2, (juce::uint16) v);
    }

    juce::uint16 get16 (const juce::uint8* p) noexcept { return (juce::uint16) ((p[0] << 8) | p[1]); }
    // The high half is widened before the shift: as a 16-bit value it would be promoted to int,
    // and 0x8000 shifted by 16 does not fit there.
    juce::uint32 get32 (const juce::uint8* p) noexcept { return ((juce::uint32) get16 (p) << 16) | get16 (p + 2); }

    // The flags take the top four bits and leave twelve for the length, up to 4095; a longer one
    // would lose its high bits.
    juce::uint16 flagsAndLength (size_t pduLength) noexcept { return (juce::uint16) (0x7000 | (pduLength & 0x0fff)); }

    /** A PDU's flags must be 0x7 and its length must reach exactly to the datagram's end. */
    bool pduSpansToEnd (const juce::uint8* data, size_t size, size_t start) noexcept
    {
        // Reads two bytes at start unchecked, so callers must test the size first: parse asks for
        // extendedMinimumSize before the root layer and headerSize before the other two.
        const auto fl = get16 (data + start);
        return (fl & 0xf000) == 0x7000 && (size_t) (fl & 0x0fff) == size - start;
    }

    /** Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF. */
    bool isWellFormedUtf8 (const juce::uint8* text, size_t length) noexcept
    {
        for (size_t i = 0; i < length;)
        {
            const auto lead = text[i];
            size_t extra = 0;
            // Only the second byte has special bounds. After e0 it must be at least a0, since e0
            // 80 80 would be an overlong zero; after ed it must be at most 9f, since ed a0 80
            // would be the surrogate U+D800. Leads 80 to c1 and f5 to ff match no branch below and
            // are refused.
            juce::uint8 low = 0x80, high = 0xbf;   // bounds of the second byte

            if (lead < 0x80)                   { ++i; continue; }
            else if (lead >= 0xc2 && lead <= 0xdf) extra = 1;
            else if (lead == 0xe0)             { extra = 2; low = 0xa0; }
            else if (lead >= 0xe1 && lead <= 0xec) extra = 2;
            else if (lead == 0xed)             { extra = 2; high = 0x9f; }
            else if (lead >= 0xee && lead <= 0xef) extra = 2;
            else if (lead == 0xf0)             { extra = 3; low = 0x90; }
            else if (lead >= 0xf1 && lead <= 0xf3) extra = 3;
            else if (lead == 0xf4)             { extra = 3; high = 0x8f; }
            else return false;

            // The bytes left include the lead, so a character needs extra + 1 of them. A
            // three-byte lead with two bytes left gives 2 <= 2 and is refused before anything past
            // the end is read.
            if (length - i <= extra || text[i + 1] < low || text[i + 1] > high)
                return false;

            // Starts at 2 because the second byte has just been checked against its own bounds.
            for (size_t k = 2; k <= extra; ++k)
                if ((text[i + k] & 0xc0) != 0x80)
                    return false;

            i += extra + 1;
        }

        return true;
    }

    /** The longest prefix of name that fits in maxBytes of UTF-8 without splitting a character. */
    size_t utf8PrefixLength (const char* text, size_t length, size_t maxBytes) noexcept
    {
        if (length <= maxBytes)
            return length;

        auto end = maxBytes;
        // text[end] is the first byte left out. If it continues a character, end steps back to
        // that character's lead, which is then left out whole: with maxBytes 63 and a two-byte
        // character at 62 and 63, the result is 62.
        while (end > 0 && (((juce::uint8) text[end]) & 0xc0) == 0x80)
            --end;

        return end;
    }
}

size_t SacnDataPacket::write (Bytes& bytes) const
{
    // A negative count becomes 0, which gives a packet with a start code and no slots.
    const auto count = (size_t) juce::jlimit (0, maxSlots, slotCount);
    const auto size = headerSize + count;
    auto* p = bytes.data();
    // Clears only the bytes of this packet; those beyond keep their old content, so only the
    // returned size may be sent. The zeros also pad the source name.
    std::fill (bytes.begin(), bytes.begin() + (std::ptrdiff_t) size, (juce::uint8) 0);

    // root layer
    put16 (p + 0, 0x0010);
    put16 (p + 2, 0x0000);
    std::copy (std::begin (packetIdentifier), std::end (packetIdentifier), p + 4);
    // For 512 slots the size is 638, so the root length is 622 (0x26e) and the field becomes
    // 0x726e; the framing and DMP lengths are 600 and 523.
    put16 (p + rootLayerStart, flagsAndLength (size - rootLayerStart));
    put32 (p + 18, rootVectorData);
    std::copy (cid.getRawData(), cid.getRawData() + 16, p + 22);

    // framing layer
    put16 (p + framingLayerStart, flagsAndLength (size - framingLayerStart));
    put32 (p + 40, framingVectorData);
    const auto name = sourceName.toRawUTF8();
    // One byte less than the field holds, so that at least one zero from the fill ends the name.
    const auto nameLength = utf8PrefixLength (name, strlen (name), sourceNameSize - 1);
    std::copy (name, name + nameLength, p + 44);
    p[108] = priority;
    put16 (p + 109, synchronisationAddress);
    p[111] = sequence;
    p[112] = options;
    put16 (p + 113, universe);

    // DMP layer
    put16 (p + dmpLayerStart, flagsAndLength (size - dmpLayerStart));
    p[117] = dmpVectorSetProperty;
    p[118] = addressAndDataType;
    put16 (p + 119, 0x0000);
    put16 (p + 121, 0x0001);
    // The start code counts as the first property value: 512 slots are sent as 513.
    put16 (p + 123, (juce::uint16) (count + 1));
    p[125] = startCode;
    std::copy (slots.begin(), slots.begin() + (std::ptrdiff_t) count, p + headerSize);

    return size;
}

SacnDataPacket::ParseError SacnDataPacket::parse (const void* raw, size_t size, SacnDataPacket& out)
{
    const auto* p = static_cast<const juce::uint8*> (raw);

    if (p == nullptr || size < extendedMinimumSize)
        return ParseError::tooShort;

    if (size > maxSize)
        return ParseError::tooLong;

    // root layer
    if (get16 (p + 0) != 0x0010 || get16 (p + 2) != 0x0000)
        return ParseError::badPreamble;

    if (! std::equal (std::begin (packetIdentifier), std::end (packetIdentifier), p + 4))
        return ParseError::badPacketIdentifier;

    if (! pduSpansToEnd (p, size, rootLayerStart))
        return ParseError::badRootFlagsOrLength;

    const auto rootVector = get32 (p + 18);

    // Told apart from a bad vector, so that a caller can pass over a well-formed packet of another
    // kind without taking it for a damaged one.
    if (rootVector == rootVectorExtended)
        return ParseError::notDataPacket;

    if (rootVector != rootVectorData)
        return ParseError::badRootVector;

    // Asked only now, because an extended packet may be shorter than a data header and should be
    // reported as notDataPacket. All fixed offsets read below lie within headerSize.
    if (size < headerSize)
        return ParseError::tooShort;

    // framing layer
    if (! pduSpansToEnd (p, size, framingLayerStart))
        return ParseError::badFramingFlagsOrLength;

    if (get32 (p + 40) != framingVectorData)
        return ParseError::badFramingVector;

    const auto* name = reinterpret_cast<const char*> (p + 44);
    // A name without a zero is taken at the field's full length, so nothing after this may count
    // on a terminator.
    const auto nameLength = (size_t) (std::find (name, name + sourceNameSize, '\0') - name);

    // Checked before the bytes reach juce::String::fromUTF8, which expects valid UTF-8.
    if (! isWellFormedUtf8 (p + 44, nameLength))
        return ParseError::badSourceName;

    if (! isValidPriority (p[108]))
        return ParseError::badPriority;

    if (! isValidUniverse (get16 (p + 113)))
        return ParseError::badUniverse;

    // DMP layer
    if (! pduSpansToEnd (p, size, dmpLayerStart))
        return ParseError::badDmpFlagsOrLength;

    if (p[117] != dmpVectorSetProperty)
        return ParseError::badDmpVector;

    if (p[118] != addressAndDataType)
        return ParseError::badAddressAndDataType;

    if (get16 (p + 119) != 0x0000)
        return ParseError::badFirstPropertyAddress;

    if (get16 (p + 121) != 0x0001)
        return ParseError::badAddressIncrement;

    const auto propertyCount = (size_t) get16 (p + 123);

    // The count must agree with the bytes received: 638 bytes leave 513 values, the start code and
    // 512 slots. A count of 0 would lack even the start code.
    if (propertyCount < 1 || propertyCount != size - (headerSize - 1))
        return ParseError::badPropertyValueCount;

    out.cid = juce::Uuid (p + 22);
    out.sourceName = juce::String::fromUTF8 (name, (int) nameLength);
    out.priority = p[108];
    // The synchronisation address, sequence, options and start code are passed on unjudged; what
    // they mean is left to the caller.
    out.synchronisationAddress = get16 (p + 109);
    out.sequence = p[111];
    out.options = p[112];
    out.universe = get16 (p + 113);
    out.startCode = p[125];
    out.slotCount = (int) (propertyCount - 1);
    // Copies exactly slotCount bytes, since the property count was matched to the size above.
    std::copy (p + headerSize, p + size, out.slots.begin());
    // Without this, an object used again would keep slots of an earlier, longer packet.
    std::fill (out.slots.begin() + out.slotCount, out.slots.end(), (juce::uint8) 0);
    return ParseError::none;
}

const char* SacnDataPacket::describe (ParseError error) noexcept
{
    // There is no default case, so a compiler can warn about an enumerator left out; a value
    // outside the enum reaches the return at the end.
    switch (error)
    {
        case ParseError::none:                      return "none";
        case ParseError::tooShort:                  return "too short";
        case ParseError::tooLong:                   return "too long";
        case ParseError::badPreamble:               return "bad preamble or postamble";
        case ParseError::badPacketIdentifier:       return "bad packet identifier";
        case ParseError::badRootFlagsOrLength:      return "bad root flags or length";
        case ParseError::notDataPacket:             return "not a data packet";
        case ParseError::badRootVector:             return "bad root vector";
        case ParseError::badFramingFlagsOrLength:   return "bad framing flags or length";
        case ParseError::badFramingVector:          return "bad framing vector";
        case ParseError::badSourceName:             return "bad source name";
        case ParseError::badPriority:               return "bad priority";
        case ParseError::badUniverse:               return "bad universe";
        case ParseError::badDmpFlagsOrLength:       return "bad DMP flags or length";
        case ParseError::badDmpVector:              return "bad DMP vector";
        case ParseError::badAddressAndDataType:     return "bad address and data type";
        case ParseError::badFirstPropertyAddress:   return "bad first property address";
        case ParseError::badAddressIncrement:       return "bad address increment";
        case ParseError::badPropertyValueCount:     return "bad property value count";
    }

    return "unknown";
}
