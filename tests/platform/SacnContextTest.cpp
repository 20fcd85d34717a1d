/*
 * Exercises the process-wide sACN context, the offline network that takes the packets of its
 * sources, and the text form of IP addresses. The context lives for as long as someone holds it,
 * so a holder that outlives its test would disturb the next one. In the offline test a level
 * travels from a source to a recording sink, is written to bytes again and is fed by hand to a
 * receiver, while a manual clock drives the ticks.
 */
#include "Platform/Sacn/SacnContext.h"
#include "Platform/Sacn/SacnOfflineNetwork.h"
#include "support/ManualClock.h"
#include "support/RecordingSacnHandler.h"
#include "support/RecordingSacnTransport.h"

#include <gtest/gtest.h>

TEST (SacnContext, StaysSetUpUntilItsLastHolderLetsGo)
{
    // Being set up is state of the whole process, so a holder left over from an earlier test stops
    // this one here.
    ASSERT_FALSE (SacnContext::isSetUp());

    auto first = SacnContext::acquire();
    auto second = SacnContext::acquire();
    EXPECT_EQ (first, second) << "one context per process";

    first.reset();
    EXPECT_TRUE (SacnContext::isSetUp()) << "one holder leaving must not tear down the other's";

    second.reset();
    EXPECT_FALSE (SacnContext::isSetUp());
    // The temporary holder dies at the end of this statement, so it does not keep the context set
    // up for later tests.
    EXPECT_NE (SacnContext::acquire(), nullptr) << "set up again on demand";
}

TEST (SacnContext, RefusesReceiversOfUniversesOutOfRange)
{
    struct NoHandler : SacnReceiver::NotifyHandler
    {
        void HandleUniverseData (const SacnReceiver*, const SacnReceiver::SourceAddress&,
                                 const SacnReceiver::RemoteSource&, const SacnReceiver::UniverseData&) override {}
    } handler;

    auto context = SacnContext::acquire();
    // 0 and 64000 are the nearest values outside 1 to 63999; a refusal shows as a null receiver.
    EXPECT_EQ (context->createReceiver ({ 0 }, handler), nullptr);
    EXPECT_EQ (context->createReceiver ({ 64000 }, handler), nullptr);
}

TEST (SacnContext, AnOfflineNetworkTakesTheSourcesPacketsAndLetsTheTestFeedReceivers)
{
    RecordingSacnTransport sink;
    SacnOfflineNetwork network (sink);
    ManualClock clock;
    auto context = SacnContext::acquire();

    auto source = context->createSource ({}, clock);
    ASSERT_NE (source, nullptr);
    EXPECT_EQ (network.getNumSources(), 1);
    ASSERT_TRUE (source->addUniverse ({}));
    const juce::uint8 level = 77;
    // An empty config means universe 1. One tick later the sink holds one packet, the first of the
    // burst for new levels.
    source->updateLevels (1, &level, 1);
    clock.advance (SacnSource::tickIntervalMs);

    const auto sent = sink.takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].packet.cid, source->getCid());

    RecordingSacnHandler handler;
    auto receiver = context->createReceiver ({ 1 }, handler, clock);
    ASSERT_EQ (network.getReceivers(), std::vector<SacnReceiver*> { receiver.get() });

    SacnDataPacket::Bytes bytes;
    const auto size = sent[0].packet.write (bytes);
    EXPECT_TRUE (network.getReceivers()[0]->handleDatagram (bytes.data(), size, {}));
    EXPECT_EQ (handler.getReceived().at (0).levels, std::vector<juce::uint8> { 77 });

    // Destruction takes both out of the network's lists, and the source sends its three
    // terminations on the way out.
    receiver.reset();
    source.reset();
    EXPECT_TRUE (network.getReceivers().empty());
    EXPECT_EQ (network.getNumSources(), 0);
    EXPECT_EQ (sink.takeSent().size(), 3u) << "the termination still reaches the sink";
}

TEST (SacnContext, ListsInterfaceAddressesWithTheirText)
{
    std::vector<SacnNetworkInterface> list;
    ASSERT_TRUE (SacnContext::getNetworkInterfaces (list));

    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i].number, (int) i);
        EXPECT_FALSE (list[i].friendlyName.isEmpty());
        EXPECT_TRUE (list[i].address.isValid());
        EXPECT_EQ (list[i].addressText, list[i].address.toString());
        EXPECT_EQ (SacnIpAddress::fromString (list[i].addressText)->getBytes(), list[i].address.getBytes());
    }
}

TEST (SacnIpAddress, ReadsAndWritesItsText)
{
    struct Case { const char* text; bool valid; const char* written; };
    const Case cases[] =
    {
        { "127.0.0.1", true, "127.0.0.1" }, { " 10.1.2.3 ", true, "10.1.2.3" },
        { "fe80:0::1", true, "fe80::1" }, { "::", true, "::" },
        { "", false, "" }, { "256.1.1.1", false, "" }, { "localhost", false, "" }, { "1.2.3", false, "" },
    };

    for (const auto& c : cases)
    {
        const auto address = SacnIpAddress::fromString (c.text);
        EXPECT_EQ (address.has_value(), c.valid) << c.text;
        if (address)
            EXPECT_EQ (address->toString(), c.written);
    }

    // The last two bytes are the universe, high byte first: 63999 is 249 * 256 + 255, hence
    // 249.255.
    EXPECT_EQ (SacnIpAddress::multicastGroupOf (1).toString(), "239.255.0.1");
    EXPECT_EQ (SacnIpAddress::multicastGroupOf (63999).toString(), "239.255.249.255");
    EXPECT_EQ (SacnIpAddress().toString(), "");
    // An IPv4 address and its IPv6-mapped form count as different addresses.
    EXPECT_NE (*SacnIpAddress::fromString ("10.0.0.1"), *SacnIpAddress::fromString ("::ffff:10.0.0.1"));
}
