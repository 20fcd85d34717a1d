/*
 * Feeds hand-written OSC datagrams to a reader and checks what comes out: the messages with their
 * values and time tags, and the log entries for input it repairs or refuses. A recording subclass
 * overrides the reader's callbacks and appends to two lists in order of arrival, which each test
 * compares with a table or a computed sequence. Repeated feeding into one reader is deliberate,
 * because the reader remembers texts between datagrams and must give the same result from memory
 * as on first sight. Tests of independent cases therefore build a fresh reader per case.
 */
#include "support/JucePrinters.h"
#include "support/OscPackets.h"

#include "OSC/OscPacketReader.h"

#include <gtest/gtest.h>

using namespace OscPackets;

namespace
{
    // One messageRead call as it arrived. The learnable flag is no argument of the callback but a
    // question to the reader, so it has to be asked and stored while the callback runs; later it
    // could speak of another message.
    struct Read
    {
        juce::String address, typeTags;
        juce::Array<juce::var> values;
        juce::uint64 timeTag;
        bool learnable;
    };

    class RecordingReader final : public OscPacketReader
    {
    public:
        // Reads the datagram synchronously: when this returns, both lists hold all it produced. An
        // empty block goes in as size 0, which the empty-datagram case relies on.
        void feed (const juce::MemoryBlock& datagram)
        {
            handlePacket (static_cast<int> (datagram.getSize()), static_cast<const char*> (datagram.getData()), {});
        }

        std::vector<Read> messages;
        juce::StringArray entries;

    protected:
        void messageRead (const juce::String& a, const juce::String& t, juce::Array<juce::var>&& v, juce::uint64 tag) override
        {
            messages.push_back ({ a, t, std::move (v), tag, isAddressLearnable() });
        }

        // The kind goes in front of the text, so one string comparison covers both: kind 3 with
        // "Malformed message..." becomes "3 Malformed message...".
        void postEntry (int kind, const juce::String& text) override { entries.add (juce::String (kind) + " " + text); }
        // A fixed text, found again in the expected entries as "on Port 9000".
        juce::String getPortText() const override                   { return "9000"; }
    };
}

TEST (OscPacketReader, ArgumentsBecomeTypeTagTextAndValues)
{
    const char blobBytes[] = { 1, 2, 3 };

    struct Case { const char* what; Writer arguments; juce::String typeTags; juce::Array<juce::var> values; };
    // Tags and values need not line up. T and F both read as B with the truth in the value, while
    // N adds a tag without a value, and no arguments at all read as "N". In the last row "dIcf"
    // has four tags but one value, 3.0, which belongs to the fourth tag. In the Latin-1 row each
    // byte becomes the character of that number: 0xff is U+00FF, in UTF-8 c3 bf. The literal is
    // split before "ab" because a and b would otherwise count as hex digits of the escape.
    const Case cases[] = {
        { "T and F", [] (auto& s) { s << true << false; }, "BB", { true, false } },
        { "only the comma", {}, "N", {} },
        { "N alone", [] (auto& s) { s << osc::OscNil; }, "N", {} },
        { "i then N", [] (auto& s) { s << 7 << osc::OscNil; }, "iN", { 7 } },
        { "float widened", [] (auto& s) { s << 0.1f; }, "f", { static_cast<double> (0.1f) } },
        { "int64 and time tag", [] (auto& s) { s << (osc::int64) (1LL << 40) << osc::TimeTag (5); }, "ht",
          { juce::int64 (1) << 40, juce::int64 (5) } },
        { "text", [] (auto& s) { s << "h\xc3\xa9llo"; }, "s", { juce::String::fromUTF8 ("h\xc3\xa9llo") } },
        { "blob", [&] (auto& s) { s << osc::Blob (blobBytes, 3); }, "b", { juce::var (juce::MemoryBlock (blobBytes, 3)) } },
        { "text that is no UTF-8 is read as Latin-1", [] (auto& s) { s << "\xff\xfe" "ab" << "\xc0\x80"; }, "ss",
          { juce::String (juce::CharPointer_UTF8 ("\xc3\xbf\xc3\xbe" "ab")), juce::String (juce::CharPointer_UTF8 ("\xc3\x80\xc2\x80")) } },
        { "unread kinds add a tag only", [] (auto& s) { s << 2.5 << osc::Infinitum << 'c' << 3.0f; }, "dIcf", { 3.0 } },
    };

    for (const auto& c : cases)
    {
        RecordingReader reader;
        reader.feed (write (message ("/a", c.arguments)));

        // Must be fatal, since the lines below index the first message.
        ASSERT_EQ (reader.messages.size(), 1u) << c.what << ": " << reader.entries.joinIntoString ("; ");
        EXPECT_EQ (reader.messages[0].typeTags, c.typeTags) << c.what;
        EXPECT_EQ (reader.messages[0].values, c.values) << c.what;
        EXPECT_TRUE (reader.entries.isEmpty()) << c.what;

        // Comparing vars with == converts between types, so an int 3 would pass for a double 3.0;
        // this loop checks the type as well. A difference in length has been reported above, and
        // the smaller size keeps the index inside both arrays.
        for (int i = 0; i < juce::jmin (c.values.size(), reader.messages[0].values.size()); ++i)
            EXPECT_TRUE (reader.messages[0].values[i].equalsWithSameType (c.values[i])) << c.what << " value " << i;
    }
}

TEST (OscPacketReader, FloatArrivesAsTheDoubleOfTheSingle)
{
    RecordingReader reader;
    reader.feed (write (message ("/a", [] (auto& s) { s << 0.1f; })));

    ASSERT_EQ (reader.messages.size(), 1u);
    EXPECT_TRUE (reader.messages[0].values[0].isDouble());
    // 0.1f widened is about 0.10000000149, so it differs from the double 0.1. The value must not
    // be rounded back to the shorter decimal.
    EXPECT_NE (static_cast<double> (reader.messages[0].values[0]), 0.1);
    EXPECT_EQ (static_cast<double> (reader.messages[0].values[0]), static_cast<double> (0.1f));
}

TEST (OscPacketReader, AddressesAreCheckedAndRepaired)
{
    struct Case { const char* address; juce::StringArray addresses; juce::StringArray entries; };
    // Expectations for a single pass. Trailing slashes go without a notice, a missing leading
    // slash is added with one, and an address of slashes alone gives a notice but no message.
    // Notices quote the address as it was sent: "a/b/" keeps its last slash there although "/a/b"
    // is delivered.
    const Case cases[] = {
        { "/a/b", { "/a/b" }, {} },
        { "/a/b//", { "/a/b" }, {} },
        { "a/b", { "/a/b" }, { "3 Malformed message: \"a/b\" - OSC messages must start with a '/'. QEL will add this automatically." } },
        { "a/b/", { "/a/b" }, { "3 Malformed message: \"a/b/\" - OSC messages must start with a '/'. QEL will add this automatically." } },
        { "/", {}, { "3 Malformed incoming address pattern: \"/\"" } },
        { "//////", {}, { "3 Malformed incoming address pattern: \"//////\"" } },
    };

    for (const auto& c : cases)
    {
        RecordingReader reader;

        // Twice: remembered texts must give the same outcome, notices included.
        for (int pass = 0; pass < 2; ++pass)
            reader.feed (write (message (c.address, [] (auto& s) { s << 1; })));

        juce::StringArray addresses;

        for (auto& m : reader.messages)
            addresses.add (m.address);

        // Both passes together: "a/b" must give "/a/b" twice and its notice twice, "/" no address
        // and two notices.
        juce::StringArray twice;
        twice.addArray (c.addresses);
        twice.addArray (c.addresses);
        juce::StringArray entriesTwice;
        entriesTwice.addArray (c.entries);
        entriesTwice.addArray (c.entries);

        EXPECT_EQ (addresses, twice) << c.address;
        EXPECT_EQ (reader.entries, entriesTwice) << c.address;
    }
}

TEST (OscPacketReader, AddressesWithControlCharactersOrBytesThatAreNotUtf8AreMarkedUnlearnableEachTime)
{
    const juce::String unlearnable = "\" - it holds control characters or bytes that are not UTF-8, so QEL will not learn it.";

    struct Case { const char* address; bool learnable; const char* shown; };
    // Control characters and 0x7f are shown as \x with two lower-case hex digits. Once an address
    // holds a byte that is not UTF-8, its valid multi-byte characters are escaped too: the c3 a4
    // before "der/\xff" appears as \xc3\xa4. The shown text is null for learnable addresses, which
    // never reach the branch that uses it.
    const Case cases[] = {
        { "/fader/1", true, nullptr },
        { "/fader/\xc2\xbe", true, nullptr },               // U+00BE as UTF-8
        { "/f\xc3\xa4" "der/a b", true, nullptr },
        { "/fader/1\r", false, "/fader/1\\x0d" },
        { "/fader/1\x1e", false, "/fader/1\\x1e" },
        { "/fa\tder\n/1", false, "/fa\\x09der\\x0a/1" },
        { "/fader/\x7f", false, "/fader/\\x7f" },
        { "/fader/\xbe", false, "/fader/\\xbe" },           // a lone continuation byte
        { "/f\xc3\xa4" "der/\xff\x01", false, "/f\\xc3\\xa4der/\\xff\\x01" },
        { "no/\x02slash", false, "no/\\x02slash" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.address);
        RecordingReader reader;

        for (int pass = 0; pass < 2; ++pass)
            reader.feed (write (message (c.address, [] (auto& s) { s << 1; })));

        // Still routed, only never learnt.
        ASSERT_EQ (reader.messages.size(), 2u);
        EXPECT_EQ (reader.messages[0].learnable, c.learnable);
        EXPECT_EQ (reader.messages[1].learnable, c.learnable);

        juce::StringArray reports;

        // "no/\x02slash" also lacks its leading slash; notices about that are left out here, so
        // that only the unlearnable reports are counted.
        for (auto& e : reader.entries)
            if (! e.contains ("must start with"))
                reports.add (e);

        if (c.learnable)
        {
            EXPECT_TRUE (reports.isEmpty()) << reports.joinIntoString ("; ");
        }
        else
        {
            const auto expected = "2 Unlearnable incoming address pattern: \"" + juce::String::fromUTF8 (c.shown) + unlearnable;
            EXPECT_EQ (reports, juce::StringArray (expected, expected));
        }
    }
}

TEST (OscPacketReader, BundleTimeTagsHoldOnlyInsideTheirBundle)
{
    // One reader takes all three datagrams, so a time tag left over from an earlier one would
    // show.
    RecordingReader reader;

    reader.feed (write (bundle (42, { message ("/first"), message ("/second") })));
    reader.feed (write (message ("/alone")));
    reader.feed (write (bundle (42, { message ("/outer1"),
                                      bundle (77, { message ("/inner") }),
                                      message ("/outer2") })));

    std::vector<std::pair<juce::String, juce::uint64>> seen;

    for (auto& m : reader.messages)
        seen.emplace_back (m.address, m.timeTag);

    const std::vector<std::pair<juce::String, juce::uint64>> expected {
        { "/first", 42 }, { "/second", 42 },
        { "/alone", 1 },                        // not the time tag of the bundle before it
        { "/outer1", 42 }, { "/inner", 77 },
        { "/outer2", 42 },                      // the outer tag again after the nested bundle
    };

    EXPECT_EQ (seen, expected);
}

TEST (OscPacketReader, BundlesNestedTooDeeplyEndTheDatagram)
{
    // Writes depth + 1 bundles around "/deep", as the outermost one, which also holds "/before",
    // comes on top of the loop. Hence maxBundleDepth - 1 lands exactly on the limit and
    // maxBundleDepth one beyond it.
    auto nested = [] (int depth)
    {
        Writer inner = message ("/deep");

        for (int i = 0; i < depth; ++i)
            inner = bundle (1, { inner });

        return write (bundle (1, { message ("/before"), inner }));
    };

    RecordingReader allowed;
    allowed.feed (nested (OscPacketReader::maxBundleDepth - 1));
    EXPECT_EQ (allowed.messages.size(), 2u);
    EXPECT_TRUE (allowed.entries.isEmpty());

    RecordingReader tooDeep;
    tooDeep.feed (nested (OscPacketReader::maxBundleDepth));
    ASSERT_EQ (tooDeep.messages.size(), 1u); // what came before stays read
    EXPECT_EQ (tooDeep.messages[0].address, "/before");
    EXPECT_EQ (tooDeep.entries, juce::StringArray ("2 OSC Malformed Bundle, on Port 9000: bundles nested too deeply"));
}

TEST (OscPacketReader, MalformedDatagramsAreReportedByKind)
{
    struct Case { const char* what; juce::MemoryBlock datagram; juce::String entry; };
    // Sizes are big-endian. The blob size 0x7ffffffd is refused as such, whereas 0x4e31 (20017)
    // with four bytes left is merely too long. The element size 0xfffffffc would wrap to 0 in 32
    // bits if 4 were added. In the last row the blob claims 8 bytes at the end of its 12-byte
    // element; the datagram has 16 more, so the check must go by the element, and "/b" behind it
    // is not read either.
    const Case cases[] = {
        { "blob size above the limit", bytes ({ '/', 'a', 0, 0, ',', 'b', 0, 0, 0x7f, 0xff, 0xff, 0xfd }),
          "2 OSC Malformed Message, on Port 9000: invalid blob size" },
        { "size not a multiple of four", bytes ({ '/', 'a', 0, 0, ',', 0, 0 }),
          "2 OSC Malformed Packet, on Port 9000: element size must be multiple of four" },
        { "empty datagram", {}, "2 OSC Malformed Packet, on Port 9000: zero length elements not permitted" },
        { "string without its end", bytes ({ '/', 'a', 0, 0, ',', 's', 0, 0, 'x', 'y', 'z', 'w' }),
          "2 OSC Malformed Message, on Port 9000: unterminated string argument" },
        { "blob past the end", bytes ({ '/', 'a', 0, 0, ',', 'b', 0, 0, 0, 0, 0x4e, 0x31, 'x', 'y', 'z', 0 }),
          "2 OSC Malformed Message, on Port 9000: arguments exceed message size" },
        { "blob past the end, then another blob", bytes ({ 'a', '/', 2, 0, ',', 'b', 'b', 0, 0x7f, 0xff, 0xff, 0x62 }),
          "2 OSC Malformed Message, on Port 9000: arguments exceed message size" },
        { "blob past the end behind a short address", bytes ({ 0xce, 0, ',', 'h', 't', 0x9e, 0, 0, ',', 'b', 0, 0, 0, 0x40, 0, 0 }),
          "2 OSC Malformed Message, on Port 9000: arguments exceed message size" },
        { "bundle element size 4 short of 2^32",
          bytes ({ '#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xfc }),
          "2 OSC Malformed Bundle, on Port 9000: packet too short for bundle element" },
        { "blob past the end of its bundle element",
          bytes ({ '#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 12,
                   '/', 'a', 0, 0, ',', 'b', 0, 0, 0, 0, 0, 8, 0, 0, 0, 12, '/', 'b', 0, 0, ',', 0, 0, 0, 0, 0, 0, 0 }),
          "2 OSC Malformed Message, on Port 9000: arguments exceed message size" },
    };

    for (const auto& c : cases)
    {
        RecordingReader reader;
        reader.feed (c.datagram);

        // No part of a malformed message may be delivered, and it leaves exactly one entry.
        EXPECT_TRUE (reader.messages.empty()) << c.what;
        EXPECT_EQ (reader.entries, juce::StringArray (c.entry)) << c.what;
    }
}

TEST (OscPacketReader, AddressesBeyondTheRememberedOnesStillReadAsThemselves)
{
    // More addresses than the reader keeps texts for: replaced texts must not leak into
    // other addresses, whatever the order.
    RecordingReader reader;
    // 7919 shares no factor with 40000, so each round visits every address once in scattered
    // order; the second round is shifted by one. The largest product, 39999 * 7919 = 316752081,
    // still fits an int.
    constexpr int numAddresses = 40000;

    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < numAddresses; ++i)
            reader.feed (write (message (("/f/" + std::to_string ((i * 7919 + round) % numAddresses)).c_str(), [] (auto& s) { s << 1; })));

    ASSERT_EQ (reader.messages.size(), size_t (2 * numAddresses));

    for (size_t k = 0; k < reader.messages.size(); ++k)
    {
        // Messages arrive in the order fed, so the position gives back round and step: k = 40001
        // is round 1, i = 1, hence "/f/7920".
        const int round = int (k / numAddresses), i = int (k % numAddresses);
        ASSERT_EQ (reader.messages[k].address, "/f/" + juce::String ((i * 7919 + round) % numAddresses)) << k;
    }
}
