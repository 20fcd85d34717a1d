/*
 * Checks how a receiver of one universe filters datagrams and keeps track of its sources. The
 * fixture builds a packet, writes it to bytes and hands it straight to the receiver, whose verdict
 * is the return value and whose deliveries and losses a handler records. Time moves when a test
 * advances the manual clock, and the tests look for silent sources by calling the check
 * themselves.
 */
#include "Platform/Sacn/SacnReceiver.h"
#include "support/ManualClock.h"
#include "support/RecordingSacnHandler.h"

#include <gtest/gtest.h>

namespace
{
    const juce::Uuid cidA ("11111111111111111111111111111111");
    const juce::Uuid cidB ("22222222222222222222222222222222");

    /** A receiver of universe 5 fed by hand on a manual clock. */
    struct ReceiverFixture : ::testing::Test
    {
        ManualClock clock;
        RecordingSacnHandler handler;
        // Declared after the handler and the clock it is given, so it is built after them and
        // destroyed before them.
        SacnReceiver receiver { { 5 }, handler, clock };
        SacnReceiver::SourceAddress from { *SacnIpAddress::fromString ("10.0.0.2"), 5568 };

        // Returns what handleDatagram says: true if the packet was accepted as data. The levels
        // fill the first slots and must not number more than 512. A negative slotCount stands for
        // a full universe; otherwise it sets how many slots are sent, whatever the number of
        // levels.
        bool feed (const juce::Uuid& cid, int sequence, std::initializer_list<int> levels = { 1 },
                   juce::uint8 options = 0, int universe = 5, int slotCount = -1)
        {
            SacnDataPacket p;
            p.cid = cid;
            p.sourceName = "desk";
            p.priority = 120;
            p.sequence = (juce::uint8) sequence;
            p.options = options;
            p.universe = (juce::uint16) universe;
            int i = 0;
            for (auto v : levels)
                p.slots[(size_t) i++] = (juce::uint8) v;
            p.slotCount = slotCount < 0 ? 512 : slotCount;

            SacnDataPacket::Bytes bytes;
            const auto size = p.write (bytes);
            return receiver.handleDatagram (bytes.data(), size, from);
        }

        int delivered() const { return (int) handler.getReceived().size(); }
    };
}

TEST_F (ReceiverFixture, DeliversEachSourcesDataWithItsDescription)
{
    ASSERT_TRUE (feed (cidA, 0, { 10, 20, 30 }, SacnDataPacket::previewDataOption));
    EXPECT_FALSE (feed (cidA, 1, { 1 }, 0, 6)) << "another universe";

    const auto received = handler.getReceived();
    ASSERT_EQ (received.size(), 1u);
    const auto& r = received[0];
    EXPECT_EQ (r.source.cid, cidA);
    EXPECT_EQ (r.source.name, "desk");
    EXPECT_EQ (r.from.ip.toString(), "10.0.0.2");
    EXPECT_EQ (r.data.universe, 5);
    EXPECT_EQ (r.data.priority, 120);
    EXPECT_TRUE (r.data.preview);
    EXPECT_EQ (r.data.startCode, 0);
    // An assertion that ends the test, because the next line indexes into the levels.
    ASSERT_EQ (r.data.slotCount, 512);
    EXPECT_EQ (r.levels[2], 30);
    EXPECT_EQ (receiver.getNumSources(), 1);
}

TEST_F (ReceiverFixture, ShortPacketsDeliverOnlyTheSlotsTheyCarry)
{
    ASSERT_TRUE (feed (cidA, 0, { 7, 8 }, 0, 5, 2));
    const auto r = handler.getReceived().at (0);
    EXPECT_EQ (r.data.slotCount, 2);
    EXPECT_EQ (r.levels, (std::vector<juce::uint8> { 7, 8 }));
}

TEST_F (ReceiverFixture, DropsPacketsOutOfSequencePerSource)
{
    // The step from last to next is taken as a signed byte, and steps from -19 to 0 are dropped as
    // late or repeated. From 10 to 247 is 237, or -19, and is dropped; 246 gives -20 and passes.
    // From 250 to 5 wraps to +11, and from 10 to 200 is -66, well outside the window.
    struct Case { int last; int next; bool accepted; };
    const Case cases[] =
    {
        { 10, 11, true }, { 10, 10, false }, { 10, 9, false }, { 10, 247, false /* -19 */ },
        { 10, 246, true /* -20: a restart */ }, { 250, 5, true /* wrapped */ }, { 5, 250, false },
        { 0, 255, false }, { 255, 0, true }, { 10, 200, true /* far ahead */ },
    };

    for (const auto& c : cases)
    {
        // A default juce::Uuid is a new random one, so each case starts with a source that has no
        // history.
        const juce::Uuid cid;
        ASSERT_TRUE (feed (cid, c.last));
        EXPECT_EQ (feed (cid, c.next), c.accepted) << c.last << " then " << c.next;
    }

    ASSERT_TRUE (feed (cidA, 100));
    EXPECT_TRUE (feed (cidB, 50)) << "sequence numbers are kept per source";
    EXPECT_FALSE (feed (cidA, 99));
}

TEST_F (ReceiverFixture, ASilentSourceIsLostAfterTwoAndAHalfSecondsAndThenHeardAfresh)
{
    ASSERT_TRUE (feed (cidA, 100));
    ASSERT_TRUE (feed (cidB, 0));

    // cidA was last heard at 0 ms and is 2400 ms silent after three rounds, under the limit of
    // 2500; the next 200 ms carry it over. cidB is fed before each check, so its silence is 0
    // there and 200 ms at the end.
    for (int i = 1; i <= 3; ++i)
    {
        clock.advance (800);
        ASSERT_TRUE (feed (cidB, i)) << "a source with keep-alive stays";
        receiver.checkForLostSources();
    }

    EXPECT_TRUE (handler.getLost().empty()) << "2.4 s were not enough";
    clock.advance (200);
    receiver.checkForLostSources();

    const auto lost = handler.getLost();
    ASSERT_EQ (lost.size(), 1u);
    EXPECT_EQ (lost[0].cid, cidA);
    EXPECT_EQ (lost[0].name, "desk");
    EXPECT_FALSE (lost[0].terminated);

    receiver.checkForLostSources();
    EXPECT_EQ (handler.getLost().size(), 1u) << "reported once";
    // 99 after 100 would be a step of -1 and dropped, had the source not been forgotten.
    EXPECT_TRUE (feed (cidA, 99)) << "a lost source's old sequence does not hold back its restart";
}

TEST_F (ReceiverFixture, StreamTerminatedIsNotDataAndLosesTheSourceAtOnce)
{
    ASSERT_TRUE (feed (cidA, 40));
    const int before = delivered();

    for (int i = 41; i <= 43; ++i)
        EXPECT_FALSE (feed (cidA, i, { 99 }, SacnDataPacket::streamTerminatedOption));

    EXPECT_EQ (delivered(), before);
    // The clock has not moved since the data, so this loss comes from the termination and not from
    // the timeout.
    receiver.checkForLostSources();
    const auto lost = handler.getLost();
    ASSERT_EQ (lost.size(), 1u) << "three terminations, one loss";
    EXPECT_TRUE (lost[0].terminated);
    EXPECT_EQ (receiver.getNumSources(), 0);

    EXPECT_TRUE (feed (cidA, 0)) << "the restarted stream is heard at once";
}

TEST_F (ReceiverFixture, MalformedDatagramsReachNoHandler)
{
    // Starts like a real packet but ends after seven bytes, so it must fail on its size and leave
    // no source behind.
    const juce::uint8 garbage[] = { 0x00, 0x10, 0x00, 0x00, 'A', 'S', 'C' };
    EXPECT_FALSE (receiver.handleDatagram (garbage, sizeof (garbage), from));
    EXPECT_FALSE (receiver.handleDatagram (nullptr, 0, from));
    EXPECT_EQ (delivered(), 0);
    EXPECT_EQ (receiver.getNumSources(), 0);
}
