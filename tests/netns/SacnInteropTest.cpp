/*
 * Exchanges sACN packets between this program's source and receiver and two other implementations,
 * an npm package and OLA. For npm, child processes run Node scripts: the receiving script prints
 * one JSON object per packet, which parsePackets turns into NpmPacket values, and the sending
 * script feeds a RecordingSacnHandler. Where our receiver or the npm one listens, it is set up
 * before anything is sent, so that the first packet is heard too. The ola_recorder test starts the
 * source first and relies on its repeated packets.
 */
#include "NetnsSupport.h"

#include "Platform/Sacn/SacnContext.h"
#include "support/RecordingSacnHandler.h"

#include <thread>

namespace
{
    using Received = std::vector<RecordingSacnHandler::Data>;
    using Lost = std::vector<SacnReceiver::LostSource>;

    const auto localhost = *SacnIpAddress::fromString ("127.0.0.1");

    // One packet as the receiving script reports it. slotCount is the full count of the packet,
    // while slots holds just the leading values that the script prints, four in these tests.
    struct NpmPacket
    {
        int t = 0, universe = 0, sequence = 0, options = 0, priority = 0, slotCount = 0;
        juce::String sourceName, cid;
        std::vector<int> slots;
    };

    // Keeps the order of the lines, on which the checks of spacing and sequence depend. A line
    // that is not a JSON object is skipped. An error object fails the test without ending it and
    // yields no packet.
    std::vector<NpmPacket> parsePackets (const juce::StringArray& lines)
    {
        std::vector<NpmPacket> packets;

        for (const auto& line : lines)
        {
            const auto json = juce::JSON::parse (line);
            if (! json.isObject())
                continue;

            if (json.hasProperty ("error"))
            {
                ADD_FAILURE() << "npm receiver: " << json["error"].toString();
                continue;
            }

            NpmPacket p;
            // A missing property reads as a void var, which converts to 0 or an empty string, so
            // an incomplete report shows up later as a failed comparison.
            p.t = json["t"];
            p.universe = json["universe"];
            p.sequence = json["sequence"];
            p.options = json["options"];
            p.priority = json["priority"];
            p.slotCount = json["slotCount"];
            p.sourceName = json["sourceName"].toString();
            p.cid = json["cid"].toString();
            if (auto* slots = json["slots"].getArray())
                for (auto& v : *slots)
                    p.slots.push_back ((int) v);

            packets.push_back (p);
        }

        return packets;
    }

    // A group size of 0 leaves out the spaces, so the 16 bytes become 32 hex digits in a row, the
    // form in which the script reports a cid.
    juce::String hexOf (const juce::Uuid& cid)
    {
        return juce::String::toHexString (cid.getRawData(), 16, 0);
    }

    /** Starts the npm receiver on a universe and waits until it listens. */
    bool startNpmReceiver (PeerProcess& peer, int universe, int timeLimitMs)
    {
        // The wait for the "ready" line runs only if the process started. Callers send nothing
        // before it, as they count packets from the first one on.
        return peer.start (nodeCommand ("npm-receive.js", { juce::String (universe), juce::String (timeLimitMs) }))
               && peer.waitForLine ("ready");
    }

    // Gives null both when no source could be created and when the universe was refused, so one
    // ASSERT_NE in the caller covers both.
    std::unique_ptr<SacnSource> makeSource (SacnContext& context, juce::uint16 universe, bool unicastOnly = false,
                                            std::vector<SacnIpAddress> destinations = {})
    {
        auto source = context.createSource ({});
        SacnSource::UniverseConfig config;
        config.universe = universe;
        config.unicastOnly = unicastOnly;
        config.unicastDestinations = std::move (destinations);
        if (source == nullptr || ! source->addUniverse (config))
            return nullptr;

        return source;
    }

    void setLevels (SacnSource& source, juce::uint16 universe, std::vector<juce::uint8> levels)
    {
        // Fills up with zeros: three levels become 512 slots, 509 of them 0. That is why the tests
        // expect a 0 as the fourth slot.
        levels.resize (512);
        source.updateLevels (universe, levels.data(), 512);
    }
}

TEST (SacnInterop, NpmReceiverHearsOurSourceWithKeepAliveAndTermination)
{
    QEL_REQUIRE_NETNS();
    QEL_REQUIRE_NPM_PEER();

    PeerProcess npm;
    ASSERT_TRUE (startNpmReceiver (npm, 21, 4000));

    auto context = SacnContext::acquire();
    auto source = makeSource (*context, 21);
    ASSERT_NE (source, nullptr);
    const auto cid = hexOf (source->getCid());
    // Comes before the first levels, because even the first packet is expected to carry priority
    // 120.
    ASSERT_TRUE (source->changePriority (21, 120));
    setLevels (*source, 21, { 10, 20, 30 });

    std::this_thread::sleep_for (std::chrono::milliseconds (1800)); // two keep-alives
    // Destroying the source makes it send its terminations. The script has to be listening still:
    // its limit is 4000 ms, and only about 1800 ms have passed.
    source.reset();

    const auto packets = parsePackets (npm.readAllLines());
    ASSERT_GE (packets.size(), 8u) << "three of the change, two keep-alives, three terminations";

    int terminated = 0;
    for (const auto& p : packets)
    {
        EXPECT_EQ (p.universe, 21);
        EXPECT_EQ (p.priority, 120);
        EXPECT_EQ (p.sourceName, "QEL sACN");
        EXPECT_EQ (p.slotCount, 512) << "a full 638-byte packet";
        EXPECT_EQ (p.slots, (std::vector<int> { 10, 20, 30, 0 }));
        // Bit 0x40 of the options is the sACN flag for a terminated stream.
        terminated += (p.options & 0x40) != 0 ? 1 : 0;
    }

    EXPECT_EQ (packets.front().cid, cid);
    EXPECT_EQ (terminated, 3);
    EXPECT_EQ ((packets.end() - 1)->options & 0x40, 0x40) << "termination comes last";

    // the packets of the steady state come between 0.8 and 1 s apart
    const auto steadyEnd = packets.size() - 3;
    // Packets 0 to 2 belong to the change and the last three are terminations, so both groups are
    // left out. With 8 packets steadyEnd is 5, and the gaps from 2 to 3 and from 3 to 4 are
    // measured.
    for (size_t i = 3; i < steadyEnd; ++i)
    {
        EXPECT_GE (packets[i].t - packets[i - 1].t, 750) << i;
        EXPECT_LE (packets[i].t - packets[i - 1].t, 1000) << i;
    }

    // The sequence number is one byte and wraps: 255 is followed by (255 + 1) % 256 = 0.
    // Keep-alives and terminations count on in the same sequence.
    for (size_t i = 1; i < packets.size(); ++i)
        EXPECT_EQ (packets[i].sequence, (packets[i - 1].sequence + 1) % 256) << i;
}

TEST (SacnInterop, NpmReceiverHearsOurUnicast)
{
    QEL_REQUIRE_NETNS();
    QEL_REQUIRE_NPM_PEER();

    PeerProcess npm;
    ASSERT_TRUE (startNpmReceiver (npm, 22, 1500));

    auto context = SacnContext::acquire();
    auto source = makeSource (*context, 22, true, { localhost });
    ASSERT_NE (source, nullptr);
    setLevels (*source, 22, { 7, 8, 9 });
    // Ends before a keep-alive is due, so the minimum of 6 below is made up of three packets of
    // the change and three terminations.
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    source.reset();

    const auto packets = parsePackets (npm.readAllLines());
    ASSERT_GE (packets.size(), 6u);
    EXPECT_EQ (packets.front().slots, (std::vector<int> { 7, 8, 9, 0 }));
}

TEST (SacnInterop, OurReceiverHearsTheNpmSenderByMulticastAndUnicast)
{
    QEL_REQUIRE_NETNS();
    QEL_REQUIRE_NPM_PEER();

    auto context = SacnContext::acquire();

    for (const juce::String destination : { "-", "127.0.0.1" })
    {
        // A new handler for each pass keeps packets of the multicast pass from satisfying the
        // unicast one. It is declared before the receiver and so destroyed after it, since the
        // receiver calls into it.
        RecordingSacnHandler handler;
        auto receiver = context->createReceiver ({ 23 }, handler);
        ASSERT_NE (receiver, nullptr);

        PeerProcess npm;
        ASSERT_TRUE (npm.start (nodeCommand ("npm-send.js", { "23", "150", "npm peer", destination, "11", "22", "33" })));
        EXPECT_TRUE (npm.waitForExit());
        const auto output = npm.readAllLines();

        ASSERT_TRUE (handler.waitUntil ([] (const Received& r, const Lost&) { return r.size() >= 5; }, 2000))
            << destination << ": " << output.joinIntoString ("\n");

        for (const auto& d : handler.getReceived())
        {
            EXPECT_EQ (d.source.name, "npm peer");
            EXPECT_EQ (d.data.priority, 150);
            EXPECT_EQ (d.data.startCode, 0);
            // Ends the test on a short packet, because the next check reads four levels.
            ASSERT_EQ (d.data.slotCount, 512);
            EXPECT_EQ (std::vector<juce::uint8> (d.levels.begin(), d.levels.begin() + 4), (std::vector<juce::uint8> { 11, 22, 33, 0 }));
        }
    }
}

//==============================================================================
TEST_F (OlaFixture, OlaHearsOurSource)
{
    auto context = SacnContext::acquire();
    auto source = makeSource (*context, 31);
    ASSERT_NE (source, nullptr);
    setLevels (*source, 31, { 10, 20, 30 });

    // ola_recorder saves what it heard when interrupted
    const auto show = juce::File::createTempFile ("ola-show");
    // The source stays alive while the recorder runs. Its keep-alives come at most about 1 s
    // apart, so a recorder that starts after the change was sent still hears the levels within its
    // 1.2 s.
    run ({ "timeout", "-s", "INT", "1.2", "ola_recorder", "-r", show.getFullPathName(), "-u", "31" });

    // the show file holds "31 10,20,30,0,..." lines between frame delays
    const auto text = show.loadFileAsString();
    show.deleteFile();
    EXPECT_TRUE (text.contains ("31 10,20,30,0,0")) << text.substring (0, 300);
}

TEST_F (OlaFixture, OurReceiverHearsOla)
{
    auto context = SacnContext::acquire();
    RecordingSacnHandler handler;
    auto receiver = context->createReceiver ({ 32 }, handler);
    ASSERT_NE (receiver, nullptr);

    // a frame sent while olad still sets up its output port can be lost: send again
    bool heard = false;
    // The first frame heard ends the loop. Each attempt waits up to 400 ms, so five of them wait 2
    // s at most, besides the run time of the client.
    for (int attempt = 0; attempt < 5 && ! heard; ++attempt)
    {
        run ({ "ola_streaming_client", "-u", "32", "-d", "44,55,66" });
        heard = handler.waitUntil ([] (const Received& r, const Lost&) { return ! r.empty(); }, 400);
    }

    ASSERT_TRUE (heard);
    const auto first = handler.getReceived().front();
    EXPECT_EQ (first.levels, (std::vector<juce::uint8> { 44, 55, 66 })) << "OLA sends only the slots it has";
    EXPECT_EQ (first.data.startCode, 0);
    EXPECT_FALSE (first.source.name.isEmpty());
}
