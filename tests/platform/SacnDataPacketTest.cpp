/*
 * Pins the byte layout of sACN data packets and the rules for reading them. A known packet is
 * written to bytes, which are compared with fixed offsets, read back, or damaged in one respect
 * and parsed again to see which error comes out. The three nested layers each carry flags and a
 * length, so a shortened packet needs all of them rewritten to reach the later checks.
 */
#include "Platform/Sacn/SacnDataPacket.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using Error = SacnDataPacket::ParseError;
    using Bytes = std::vector<juce::uint8>;

    // The values are chosen to expose mix-ups: the two bytes of 0x1234 differ, so a swapped order
    // shows, and slot i holds (i * 7 + 1) modulo 256, so neighbouring slots differ and a shift by
    // one is noticed. The slots run 1, 8, 15 and end at 250 for i = 511.
    SacnDataPacket makePacket (int slotCount = 512)
    {
        SacnDataPacket p;
        p.cid = juce::Uuid ("0102030405060708090a0b0c0d0e0f10");
        p.sourceName = "QEL sACN";
        p.priority = 150;
        p.sequence = 42;
        p.universe = 0x1234;
        p.slotCount = slotCount;

        for (int i = 0; i < slotCount; ++i)
            p.slots[(size_t) i] = (juce::uint8) (i * 7 + 1);

        return p;
    }

    // Cuts the raw buffer down to the size that write returns, so that the size of the vector is
    // the size of the datagram and tests can shorten or extend it.
    Bytes bytesOf (const SacnDataPacket& p)
    {
        SacnDataPacket::Bytes raw;
        const auto size = p.write (raw);
        return Bytes (raw.begin(), raw.begin() + (std::ptrdiff_t) size);
    }

    // Drops the packet that was read and keeps the verdict, for tests that care about the error
    // alone.
    Error parse (const Bytes& bytes)
    {
        SacnDataPacket out;
        return SacnDataPacket::parse (bytes.data(), bytes.size(), out);
    }

    // Stores the high byte first, the network order of the packet: 0x726e becomes 0x72, 0x6e.
    // Higher bits of value are cut off by the casts.
    void put16 (Bytes& b, size_t offset, int value)
    {
        b[offset] = (juce::uint8) (value >> 8);
        b[offset + 1] = (juce::uint8) value;
    }

    /** Shortens a packet by n bytes and keeps every layer length consistent. */
    Bytes withFewerBytes (Bytes b, size_t n)
    {
        b.resize (b.size() - n);
        // The top four bits hold the flags 0x7 and the lower twelve the length, counted from the
        // layer's own first byte to the end of the packet. For 638 bytes that gives 622, 600 and
        // 523, or 0x726e, 0x7258 and 0x720b. Taking off 513 bytes leaves 125 and a root length of
        // 109.
        put16 (b, 16, 0x7000 | (int) (b.size() - 16));
        put16 (b, 38, 0x7000 | (int) (b.size() - 38));
        put16 (b, 115, 0x7000 | (int) (b.size() - 115));
        return b;
    }
}

TEST (SacnDataPacket, WritesTheE131LayoutOfAFullUniverse)
{
    const auto bytes = bytesOf (makePacket());
    // 126 bytes come before the first slot, start code included, and 512 slots follow.
    ASSERT_EQ (bytes.size(), 638u);

    struct Field { size_t offset; Bytes expected; const char* what; };
    const Field fields[] =
    {
        { 0,   { 0x00, 0x10, 0x00, 0x00 }, "preamble and postamble sizes" },
        { 4,   { 'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0 }, "ACN packet identifier" },
        { 16,  { 0x72, 0x6e }, "root flags and length" },
        { 18,  { 0, 0, 0, 4 }, "root vector" },
        { 22,  { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }, "CID" },
        { 38,  { 0x72, 0x58 }, "framing flags and length" },
        { 40,  { 0, 0, 0, 2 }, "framing vector" },
        { 44,  { 'Q', 'E', 'L', ' ', 's', 'A', 'C', 'N', 0 }, "source name" },
        { 108, { 150, 0, 0, 42, 0, 0x12, 0x34 }, "priority, sync address, sequence, options, universe" },
        { 115, { 0x72, 0x0b, 0x02, 0xa1, 0, 0, 0, 1, 0x02, 0x01, 0x00 }, "DMP layer header and start code" },
        { 126, { 1, 8, 15 }, "first slots" },
        { 637, { (juce::uint8) (511 * 7 + 1) }, "slot 512" },
    };

    for (const auto& f : fields)
        EXPECT_EQ (Bytes (bytes.begin() + (std::ptrdiff_t) f.offset, bytes.begin() + (std::ptrdiff_t) (f.offset + f.expected.size())),
                   f.expected) << f.what;
}

TEST (SacnDataPacket, ReadsBackWhatItWrites)
{
    // The sizes cover a packet with no slots at all, the smallest ones, and both sides of the step
    // to a full universe.
    for (int slots : { 0, 1, 3, 511, 512 })
    {
        auto p = makePacket (slots);
        // These fields get values other than zero, so that a field which write or parse skips
        // cannot pass by matching an untouched one.
        p.options = SacnDataPacket::previewDataOption | SacnDataPacket::streamTerminatedOption;
        p.startCode = 0xdd;
        p.synchronisationAddress = 7;

        const auto bytes = bytesOf (p);
        EXPECT_EQ (bytes.size(), 126u + (size_t) slots);

        SacnDataPacket read;
        ASSERT_EQ (SacnDataPacket::parse (bytes.data(), bytes.size(), read), Error::none) << slots;
        EXPECT_EQ (read.cid, p.cid);
        EXPECT_EQ (read.sourceName, p.sourceName);
        EXPECT_EQ (read.priority, 150);
        EXPECT_EQ (read.synchronisationAddress, 7);
        EXPECT_EQ (read.sequence, 42);
        EXPECT_TRUE (read.isPreview());
        EXPECT_TRUE (read.isStreamTerminated());
        EXPECT_EQ (read.universe, 0x1234);
        EXPECT_EQ (read.startCode, 0xdd);
        EXPECT_EQ (read.slotCount, slots);
        EXPECT_TRUE (std::equal (read.slots.begin(), read.slots.begin() + slots, p.slots.begin()));
        // Slots past the count must read as zero, so a short packet does not leave stray levels in
        // the rest of the array.
        EXPECT_TRUE (std::all_of (read.slots.begin() + slots, read.slots.end(), [] (auto v) { return v == 0; }));
    }
}

TEST (SacnDataPacket, SourceNamesAreCutOnACharacterBoundaryAndReadWithoutTerminator)
{
    auto p = makePacket (1);
    // This is 66 bytes of UTF-8 for a field of 64, which has to keep one for the terminator. After
    // the 62 letters a single byte is free, too little for the two-byte character, so the name
    // ends at 62.
    p.sourceName = juce::String::repeatedString ("a", 62) + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9"));
    auto bytes = bytesOf (p);

    SacnDataPacket read;
    ASSERT_EQ (SacnDataPacket::parse (bytes.data(), bytes.size(), read), Error::none);
    EXPECT_EQ (read.sourceName, juce::String::repeatedString ("a", 62)) << "a split two-byte character is left out";

    std::fill (bytes.begin() + 44, bytes.begin() + 108, (juce::uint8) 'b'); // 64 bytes, no terminator
    ASSERT_EQ (SacnDataPacket::parse (bytes.data(), bytes.size(), read), Error::none);
    // Without a terminator the name has to end with its field; reading on would take in the
    // priority byte at offset 108.
    EXPECT_EQ (read.sourceName, juce::String::repeatedString ("b", 64));
}

TEST (SacnDataPacket, RefusesMalformedDatagrams)
{
    const auto valid = bytesOf (makePacket());

    // The exact error is compared, not just failure, so each case also fixes which check speaks
    // first when several would object.
    struct Case { const char* name; std::function<void (Bytes&)> spoil; Error expected; };
    // Most cases sit right beside a limit. Taking 513 bytes from 638 leaves 125, one less than the
    // header needs, and one extra byte makes 639. A cut to 600 leaves the root length at 622 where
    // 584 would fit. The property count includes the start code, so 512 slots need 513, and both
    // 512 and 514 fail; with no slots the count is still 1, hence the refusal of zero. A
    // synchronisation packet gets its own error, apart from that for an unknown root vector.
    const Case cases[] =
    {
        { "empty",                    [] (Bytes& b) { b.clear(); },                          Error::tooShort },
        { "one byte",                 [] (Bytes& b) { b.resize (1); },                        Error::tooShort },
        { "header cut before slots",  [] (Bytes& b) { b = withFewerBytes (b, 513); },         Error::tooShort },
        { "one byte too long",        [] (Bytes& b) { b.push_back (0); },                     Error::tooLong },
        { "jumbo datagram",           [] (Bytes& b) { b.resize (9000); },                     Error::tooLong },
        { "preamble size",            [] (Bytes& b) { b[1] = 0x11; },                         Error::badPreamble },
        { "postamble size",           [] (Bytes& b) { b[3] = 0x01; },                         Error::badPreamble },
        { "packet identifier",        [] (Bytes& b) { b[9] = '2'; },                          Error::badPacketIdentifier },
        { "root flags",               [] (Bytes& b) { b[16] = 0x62; },                        Error::badRootFlagsOrLength },
        { "root length too long",     [] (Bytes& b) { put16 (b, 16, 0x726f); },               Error::badRootFlagsOrLength },
        { "root length too short",    [] (Bytes& b) { put16 (b, 16, 0x726d); },               Error::badRootFlagsOrLength },
        { "cut without new lengths",  [] (Bytes& b) { b.resize (600); },                      Error::badRootFlagsOrLength },
        { "synchronisation packet",   [] (Bytes& b) { b[21] = 0x08; },                        Error::notDataPacket },
        { "unknown root vector",      [] (Bytes& b) { b[21] = 0x05; },                        Error::badRootVector },
        { "framing length",           [] (Bytes& b) { put16 (b, 38, 0x7257); },               Error::badFramingFlagsOrLength },
        { "framing flags",            [] (Bytes& b) { b[38] = 0x02; },                        Error::badFramingFlagsOrLength },
        { "framing vector",           [] (Bytes& b) { b[43] = 0x01; },                        Error::badFramingVector },
        { "source name not UTF-8",    [] (Bytes& b) { b[44] = 0xff; },                        Error::badSourceName },
        { "overlong name character",  [] (Bytes& b) { b[44] = 0xc1; b[45] = 0xb5; },          Error::badSourceName },
        { "surrogate in name",        [] (Bytes& b) { b[44] = 0xed; b[45] = 0xa0; b[46] = 0x80; }, Error::badSourceName },
        { "name above U+10FFFF",      [] (Bytes& b) { b[44] = 0xf4; b[45] = 0x90; b[46] = 0x80; b[47] = 0x80; }, Error::badSourceName },
        { "name cut inside char",     [] (Bytes& b) { std::fill (b.begin() + 44, b.begin() + 107, 'x'); b[107] = 0xc3; },
                                                                                              Error::badSourceName },
        { "priority 201",             [] (Bytes& b) { b[108] = 201; },                        Error::badPriority },
        { "priority 255",             [] (Bytes& b) { b[108] = 255; },                        Error::badPriority },
        { "universe 0",               [] (Bytes& b) { put16 (b, 113, 0); },                   Error::badUniverse },
        { "universe 64000",           [] (Bytes& b) { put16 (b, 113, 64000); },               Error::badUniverse },
        { "universe 65535",           [] (Bytes& b) { put16 (b, 113, 65535); },               Error::badUniverse },
        { "DMP length",               [] (Bytes& b) { put16 (b, 115, 0x720c); },              Error::badDmpFlagsOrLength },
        { "DMP vector",               [] (Bytes& b) { b[117] = 0x01; },                       Error::badDmpVector },
        { "address and data type",    [] (Bytes& b) { b[118] = 0xa2; },                       Error::badAddressAndDataType },
        { "first property address",   [] (Bytes& b) { put16 (b, 119, 1); },                   Error::badFirstPropertyAddress },
        { "address increment",        [] (Bytes& b) { put16 (b, 121, 2); },                   Error::badAddressIncrement },
        { "property count above",     [] (Bytes& b) { put16 (b, 123, 514); },                 Error::badPropertyValueCount },
        { "property count below",     [] (Bytes& b) { put16 (b, 123, 512); },                 Error::badPropertyValueCount },
        { "property count zero",      [] (Bytes& b) { b = withFewerBytes (b, 512); put16 (b, 123, 0); },
                                                                                              Error::badPropertyValueCount },
    };

    for (const auto& c : cases)
    {
        // A fresh copy for each case keeps the damage of one from reaching the next.
        auto bytes = valid;
        c.spoil (bytes);
        EXPECT_EQ (parse (bytes), c.expected) << c.name << ": " << SacnDataPacket::describe (parse (bytes));
    }
}

TEST (SacnDataPacket, EveryTruncationIsRefusedAndReadsNothingPastTheEnd)
{
    const auto valid = bytesOf (makePacket());

    // The sizes run from 0 to 637, so cuts fall inside every layer as well as between them. The
    // lengths stay those of the full packet.
    for (size_t size = 0; size < valid.size(); ++size)
    {
        // a copy of exactly size bytes, so that a read past the end is an error under ASan
        const Bytes exact (valid.begin(), valid.begin() + (std::ptrdiff_t) size);

        SacnDataPacket out;
        EXPECT_NE (SacnDataPacket::parse (exact.data(), exact.size(), out), Error::none) << size;
    }

    SacnDataPacket out;
    // A null pointer is refused even with a plausible size, so the size alone must not lead to a
    // read.
    EXPECT_EQ (SacnDataPacket::parse (nullptr, 638, out), Error::tooShort);
}
