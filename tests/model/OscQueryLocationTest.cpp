/*
 * Drives a query location over real UDP on the local machine: a UdpPeer plays the server, and what
 * it receives is compared with bytes from OscSender::encode or checked for arrival. The cases
 * follow the sender through its life: sending, replacement after a host or port change, closing
 * and reopening through the deleted mark, and cloning. Listener counts and the socket identity
 * show when a sender was really replaced, and the monitor records show what was logged for a
 * message.
 */
#include "support/EngineFixture.h"
#include "support/UdpPeer.h"

#include "Model/Locations/OscQueryLocation.h"
#include "OSC/OscSender.h"

namespace
{
    constexpr int waitMs = 5000;

    juce::String hex (const juce::MemoryBlock& block)
    {
        return juce::String::toHexString (block.getData(), static_cast<int> (block.getSize()));
    }

    // Builds the expected packet with OscSender's own encoder, so a comparison covers what the
    // location passes on (bundle flag, tags, arguments, time tag) and not the encoding itself.
    juce::MemoryBlock encoded (bool bundle, const juce::String& address, const juce::String& tags,
                               const juce::Array<juce::var>& args, juce::uint64 timeTag)
    {
        char buffer[OscSender::maxPacketSize];
        const int size = OscSender::encode (buffer, OscSender::maxPacketSize, bundle, address, tags, args, timeTag);
        return { buffer, static_cast<size_t> (size) };
    }

    struct SettingsSpy final : public Location::Listener
    {
        void rootAddressChanged (Location*) override {}
        void locationSettingsChanged (Location*) override { ++changes; }
        int changes = 0;
    };

    class OscQueryLocationTest : public EngineFixture
    {
    protected:
        std::unique_ptr<OscQueryLocation> makeLocation (int port)
        {
            return std::make_unique<OscQueryLocation> ("", "127.0.0.1", port, "Query_Location", &controller);
        }

        // Runs the queued GUI work first, since the owner's records are read afterwards, then
        // leaves an empty list behind, so a second call returns just what was logged in between.
        std::vector<TestOwner::MonitorRecord> takeRecords()
        {
            controller.processGuiQueue (1.0e9);
            return std::exchange (owner.monitorRecords, {});
        }
    };
}

TEST_F (OscQueryLocationTest, SendsEveryMessageAsABundleWithTheCallersTimeTag)
{
    UdpPeer server;
    auto location = makeLocation (server.getPort());
    EXPECT_EQ (location->getLocationType(), Location::oscQuery);

    settings.getOutgoingLogSwitchValue().setValue (true);
    location->sendMessage ("/synth/cutoff", "f", { 0.25 }, nullptr, 1, nullptr);

    // The trailing 1 is the time tag given to sendMessage above; another tag or a plain message
    // instead of a bundle would change the bytes.
    EXPECT_EQ (hex (server.receive (waitMs)), hex (encoded (true, "/synth/cutoff", "f", { 0.25 }, 1)));

    const auto records = takeRecords();
    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (records[0].direction, outgoingMessage);
    EXPECT_EQ (records[0].strings->addressPattern, "/synth/cutoff");
    EXPECT_EQ (records[0].strings->values, "0.25");
    EXPECT_EQ (records[0].strings->source, "Query_Location");
}

TEST_F (OscQueryLocationTest, HostAndPortChangesMoveTheSenderAndAreTold)
{
    UdpPeer first, second;
    auto location = makeLocation (first.getPort());
    SettingsSpy spy;
    location->addListener (&spy);

    // Kept for comparison and never dereferenced, because the object behind it may be gone once
    // the sender is replaced.
    const auto* socket = location->getSocketIdentity();
    // Setting the port already in use must neither replace the sender nor call the listeners.
    location->setOutgoingPort (first.getPort());
    EXPECT_EQ (location->getSocketIdentity(), socket);
    EXPECT_EQ (spy.changes, 0);

    location->setOutgoingPort (second.getPort());
    EXPECT_NE (location->getSocketIdentity(), socket);
    EXPECT_EQ (spy.changes, 1);

    location->sendMessage ("/moved", "i", { 1 }, nullptr, 1, nullptr);
    EXPECT_GT (second.receive (waitMs).getSize(), 0u);

    location->setOutgoingIp ("localhost");
    EXPECT_EQ (spy.changes, 2);
    // The spy is declared after the location and so is destroyed first; it has to be removed while
    // it still exists.
    location->removeListener (&spy);
}

TEST_F (OscQueryLocationTest, AClosedLocationSendsNothingAndReopensWithItsSettings)
{
    UdpPeer server;
    auto location = makeLocation (0);

    // Shutting down leaves the location open; it is the deleted mark that closes it.
    location->shutdown();
    EXPECT_TRUE (location->isOpen());

    location->markDeleted();
    EXPECT_FALSE (location->isOpen());

    // Changed while closed: the sender made at reopening takes it.
    location->setOutgoingPort (server.getPort());
    location->sendMessage ("/lost", "i", { 1 }, nullptr, 1, nullptr);
    // Nothing is expected here, so a passing run waits the whole time; hence 200 ms in place of
    // waitMs.
    EXPECT_EQ (server.receive (200).getSize(), 0u);

    location->unmarkDeleted();
    ASSERT_TRUE (location->isOpen());
    location->sendMessage ("/back", "i", { 2 }, nullptr, 1, nullptr);
    EXPECT_EQ (hex (server.receive (waitMs)), hex (encoded (true, "/back", "i", { 2 }, 1)));
}

TEST_F (OscQueryLocationTest, ACopyHasItsOwnSenderToTheSameServer)
{
    UdpPeer server;
    auto location = makeLocation (server.getPort());
    std::unique_ptr<OscQueryLocation> copy (static_cast<OscQueryLocation*> (location->clone()));

    EXPECT_EQ (copy->getOutgoingIpValue().toString(), "127.0.0.1");
    EXPECT_EQ (static_cast<int> (copy->getOutgoingPortValue().getValue()), server.getPort());
    EXPECT_NE (copy->getSocketIdentity(), location->getSocketIdentity());

    // The original goes before the copy sends, so a sender shared between the two would show up
    // here.
    location.reset();
    copy->sendMessage ("/copy", "s", { "x" }, nullptr, 1, nullptr);
    EXPECT_GT (server.receive (waitMs).getSize(), 0u);
}
