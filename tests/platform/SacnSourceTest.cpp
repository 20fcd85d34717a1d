/*
 * Checks when a source sends and what its packets hold. Tests add universes and give levels,
 * advance a manual clock so that ticks fall due, and take the recorded packets to count and
 * inspect. New levels wait for the next tick, go out in a burst of three and are then repeated as
 * keep-alive. Terminations are sent during the call that removes a universe or destination, or by
 * the destructor, with no tick needed.
 */
#include "Platform/Sacn/SacnSource.h"
#include "support/ManualClock.h"
#include "support/RecordingSacnTransport.h"

#include <gtest/gtest.h>

namespace
{
    const auto unicastA = *SacnIpAddress::fromString ("10.0.0.7");
    const auto unicastB = *SacnIpAddress::fromString ("fe80::1");

    /** A source on a manual clock whose packets are recorded. */
    struct SourceFixture : ::testing::Test
    {
        ManualClock clock;
        RecordingSacnTransport recorder;
        RecordingSacnTransport* sent = &recorder;
        // Built on the clock and the recorder, so it has to go before them; TearDown sees to that
        // while both still stand, as the destructor may send terminations.
        std::unique_ptr<SacnSource> source;

        void SetUp() override { source = makeSource(); }
        void TearDown() override { source.reset(); }

        std::unique_ptr<SacnSource> makeSource (int keepAliveMs = 800)
        {
            SacnSource::Config config;
            config.keepAliveIntervalMs = keepAliveMs;
            // The source gets a forwarder of its own instead of the recorder, so its last packets
            // can still be read after it is destroyed.
            return std::make_unique<SacnSource> (config, clock, recorder.makeForwarder());
        }

        // Slots not named are sent as zero, and count says how many slots are given, so { 1 }
        // still makes a full universe by default. The buffer ends with this call while packets
        // leave on later ticks, so updateLevels has to take the levels before it returns.
        void setLevels (juce::uint16 universe, std::initializer_list<int> levels, int count = 512)
        {
            std::array<juce::uint8, 512> buffer {};
            int i = 0;
            for (auto v : levels)
                buffer[(size_t) i++] = (juce::uint8) v;

            source->updateLevels (universe, buffer.data(), count);
        }

        // Advances first and then empties the record, so the result also includes packets sent
        // since the last take, and a call whose result is ignored serves to discard them.
        std::vector<RecordingSacnTransport::Sent> runFor (juce::int64 ms)
        {
            clock.advance (ms);
            return sent->takeSent();
        }
    };

    int countTerminated (const std::vector<RecordingSacnTransport::Sent>& packets)
    {
        return (int) std::count_if (packets.begin(), packets.end(), [] (auto& s) { return s.packet.isStreamTerminated(); });
    }
}

TEST_F (SourceFixture, SendsNothingUntilLevelsAreGiven)
{
    ASSERT_TRUE (source->addUniverse ({}));
    // 3000 ms is longer than several keep-alive intervals, so keep-alive does not start without
    // levels either.
    EXPECT_TRUE (runFor (3000).empty());
}

TEST_F (SourceFixture, ChangedDataGoesOutThreeTimesThenAsKeepAliveWithinASecond)
{
    ASSERT_TRUE (source->addUniverse ({}));
    setLevels (1, { 10, 20, 30 });

    const auto start = clock.getMilliseconds();
    std::vector<juce::int64> times;
    // Steps of 1 ms over ten seconds date each packet to the millisecond; one big step would give
    // them all the same time.
    for (int i = 0; i < 10 * 1000; ++i)
    {
        clock.advance (1);
        for (auto& s : sent->takeSent())
        {
            ASSERT_EQ (s.parseError, SacnDataPacket::ParseError::none);
            EXPECT_TRUE (s.multicast);
            EXPECT_EQ (s.group, 1);
            EXPECT_EQ (s.size, 638u);
            EXPECT_EQ (s.packet.slots[2], 30);
            times.push_back (clock.getMilliseconds());
        }
    }

    // Three packets of the burst, then at least nine more in the rest of the ten seconds if no gap
    // is longer than 1000 ms.
    ASSERT_GE (times.size(), 12u);
    EXPECT_LE (times[0] - start, SacnSource::tickIntervalMs) << "a change leaves on the next tick";
    EXPECT_LE (times[2] - times[0], 3 * SacnSource::tickIntervalMs) << "three packets of the new data";

    // Starts at the fourth packet, whose gap to the third is the first keep-alive interval. 800 is
    // the interval set in the fixture, and sending on ticks can only lengthen it.
    for (size_t i = 3; i < times.size(); ++i)
    {
        EXPECT_GE (times[i] - times[i - 1], 800) << i;
        EXPECT_LE (times[i] - times[i - 1], 1000) << i << ": receivers time out after 2.5 s without keep-alive";
    }
}

TEST_F (SourceFixture, ManyUpdatesBetweenTicksBecomeOnePacketWithTheLatestLevels)
{
    ASSERT_TRUE (source->addUniverse ({}));

    // The clock stands still during these calls, so no tick falls between them.
    for (int v = 1; v <= 50; ++v)
        setLevels (1, { v });

    auto packets = runFor (SacnSource::tickIntervalMs);
    ASSERT_EQ (packets.size(), 1u);
    EXPECT_EQ (packets[0].packet.slots[0], 50);

    setLevels (1, { 50 }); // unchanged: no new burst
    // One of the three packets for level 50 has gone out, and two ticks carry the other two.
    EXPECT_EQ (runFor (2 * SacnSource::tickIntervalMs).size(), 2u) << "only the two repeats still due";
}

TEST_F (SourceFixture, SequenceNumbersCountEveryPacketAndWrapAndSurviveReAdding)
{
    ASSERT_TRUE (source->addUniverse ({}));
    std::vector<int> sequences;

    for (int i = 0; i < 300; ++i)
    {
        // The first level differs from that of the round before, also at the step from 255 to 0,
        // so each tick has new data and sends one packet.
        setLevels (1, { i % 256, 1 });
        for (auto& s : runFor (SacnSource::tickIntervalMs))
            sequences.push_back (s.packet.sequence);
    }

    source->removeUniverse (1);
    for (auto& s : sent->takeSent())
        sequences.push_back (s.packet.sequence);

    ASSERT_TRUE (source->addUniverse ({}));
    setLevels (1, { 9 });
    for (auto& s : runFor (SacnSource::tickIntervalMs))
        sequences.push_back (s.packet.sequence);

    // 300 packets of data, three terminations and one after the universe is added again. The last
    // has index 303 and so sequence 47: the count goes on instead of starting at 0.
    ASSERT_EQ (sequences.size(), 304u);
    for (size_t i = 0; i < sequences.size(); ++i)
        EXPECT_EQ (sequences[i], (int) (i % 256)) << i;
}

TEST_F (SourceFixture, RemovingAUniverseTerminatesItAtEveryDestinationThreeTimes)
{
    SacnSource::UniverseConfig config;
    config.universe = 7;
    config.unicastDestinations = { unicastA, unicastB };
    ASSERT_TRUE (source->addUniverse (config));
    setLevels (7, { 1, 2, 3 });
    // Clears the data packets away, so that what follows the removal is terminations alone.
    runFor (100);

    source->removeUniverse (7);
    const auto packets = sent->takeSent();
    // Three terminations for each of three destinations: the multicast group and both unicast
    // addresses.
    ASSERT_EQ (packets.size(), 9u);
    EXPECT_EQ (countTerminated (packets), 9);
    EXPECT_EQ (std::count_if (packets.begin(), packets.end(), [] (auto& s) { return s.multicast && s.group == 7; }), 3);
    EXPECT_EQ (std::count_if (packets.begin(), packets.end(), [] (auto& s) { return s.destination == unicastA; }), 3);
    EXPECT_EQ (std::count_if (packets.begin(), packets.end(), [] (auto& s) { return s.destination == unicastB; }), 3);

    EXPECT_TRUE (runFor (3000).empty()) << "a removed universe is silent";
    EXPECT_TRUE (source->getUniverses().empty());
}

TEST_F (SourceFixture, DestroyingTheSourceTerminatesOnlyUniversesThatWereSent)
{
    SacnSource::UniverseConfig one, two;
    one.universe = 1;
    two.universe = 2;
    ASSERT_TRUE (source->addUniverse (one));
    ASSERT_TRUE (source->addUniverse (two));
    // Universe 1 gets no levels and so is never sent; the three terminations below belong to
    // universe 2.
    setLevels (2, { 5 });
    runFor (100);
    sent->takeSent();

    source.reset();
    const auto packets = sent->takeSent();
    ASSERT_EQ (packets.size(), 3u);
    EXPECT_EQ (countTerminated (packets), 3);
    EXPECT_EQ (packets[0].group, 2);
    EXPECT_EQ (packets[0].packet.slots[0], 5) << "the last levels go with the termination";
}

TEST_F (SourceFixture, UnicastOnlyUniversesSkipMulticastAndRemovedDestinationsAreTerminated)
{
    SacnSource::UniverseConfig config;
    config.universe = 3;
    config.unicastOnly = true;
    ASSERT_TRUE (source->addUniverse (config));
    setLevels (3, { 200 });
    // The universe has levels but nowhere to send them, and that is no error.
    EXPECT_TRUE (runFor (100).empty()) << "unicast only without destinations sends nothing";

    ASSERT_TRUE (source->addUnicastDestination (3, unicastA));
    ASSERT_TRUE (source->addUnicastDestination (3, unicastA)) << "a second add changes nothing";
    auto packets = runFor (SacnSource::tickIntervalMs);
    // A single packet also shows that the second add did not enter the address twice.
    ASSERT_EQ (packets.size(), 1u) << "a new destination hears the universe on the next tick";
    EXPECT_FALSE (packets[0].multicast);
    EXPECT_EQ (packets[0].destination, unicastA);

    runFor (1000);
    source->removeUnicastDestination (3, unicastA);
    packets = sent->takeSent();
    EXPECT_EQ (packets.size(), 3u);
    EXPECT_EQ (countTerminated (packets), 3);
    // The universe itself is still there, but without a destination it falls silent again.
    EXPECT_TRUE (runFor (3000).empty());
}

TEST_F (SourceFixture, PriorityIsSentAndChangesWithinTheRange)
{
    SacnSource::UniverseConfig config;
    EXPECT_EQ (config.priority, 100);
    ASSERT_TRUE (source->addUniverse (config));
    setLevels (1, { 1 });
    EXPECT_EQ (runFor (SacnSource::tickIntervalMs).at (0).packet.priority, 100);
    // Lets the burst for the first levels run out before the priority changes.
    runFor (2000);

    EXPECT_TRUE (source->changePriority (1, 200));
    auto packets = runFor (SacnSource::tickIntervalMs);
    ASSERT_EQ (packets.size(), 1u) << "a new priority goes out at once";
    EXPECT_EQ (packets[0].packet.priority, 200);

    // A refused change returns false and leaves the priority at 200, as the later packets confirm.
    EXPECT_FALSE (source->changePriority (1, 201));
    EXPECT_FALSE (source->changePriority (1, -1));
    EXPECT_FALSE (source->changePriority (2, 50)) << "no such universe";
    packets = runFor (2000);
    ASSERT_FALSE (packets.empty());
    EXPECT_EQ (packets.back().packet.priority, 200);
}

TEST_F (SourceFixture, RefusesUniversesOutOfRangeOrTwice)
{
    struct Case { int universe; int priority; bool accepted; };
    // All cases share one source, so their order counts. Universe 1 is refused twice for its
    // priority, which must not reserve it, then accepted with 0, and refused at the end as already
    // present. 0 and 200 are the ends of the priority range.
    const Case cases[] = { { 0, 100, false }, { 64000, 100, false }, { 1, 201, false }, { 1, -5, false },
                           { 1, 0, true }, { 63999, 200, true }, { 1, 100, false } };

    for (const auto& c : cases)
    {
        SacnSource::UniverseConfig config;
        config.universe = (juce::uint16) c.universe;
        config.priority = c.priority;
        EXPECT_EQ (source->addUniverse (config), c.accepted) << c.universe << " at " << c.priority;
    }
}

TEST_F (SourceFixture, PacketsCarryCidNameAndTheGivenNumberOfSlots)
{
    EXPECT_EQ (source->getName(), "QEL sACN");
    ASSERT_TRUE (source->addUniverse ({}));
    setLevels (1, { 1, 2, 3 }, 3);

    auto packets = runFor (SacnSource::tickIntervalMs);
    ASSERT_EQ (packets.size(), 1u);
    EXPECT_EQ (packets[0].packet.cid, source->getCid());
    EXPECT_EQ (packets[0].packet.sourceName, "QEL sACN");
    EXPECT_EQ (packets[0].packet.slotCount, 3);
    // 126 bytes before the slots plus the three slots given.
    EXPECT_EQ (packets[0].size, 129u);
    EXPECT_EQ (packets[0].packet.startCode, 0);
    EXPECT_FALSE (packets[0].packet.isPreview());

    std::array<juce::uint8, 600> many {};
    source->updateLevels (1, many.data(), 600);
    // 600 levels are more than a universe holds; the surplus is cut off and the update still goes
    // out.
    EXPECT_EQ (runFor (SacnSource::tickIntervalMs).at (0).packet.slotCount, 512);
}

TEST (SacnSource, NewSourcesHaveNewCids)
{
    ManualClock clock;
    // Both sources get the same default config, so the difference in CID has to come from the
    // source itself.
    SacnSource a ({}, clock, std::make_unique<RecordingSacnTransport>());
    SacnSource b ({}, clock, std::make_unique<RecordingSacnTransport>());
    EXPECT_NE (a.getCid(), b.getCid());
    EXPECT_FALSE (a.getCid().isNull());
}
