#include "support/EngineFixture.h"
#include "support/MessageLoop.h"
#include "support/OscPackets.h"
#include "support/UdpPeer.h"

#include "Model/Locations/OscLocation.h"
#include "OSC/OscListener.h"
#include "Operations/ActionMessageWrapper.h"
#include "OSC/OscSender.h"
#include "OSC/TolvekDatagramSocket.h"

#include <atomic>
#include <thread>

namespace
{
    constexpr int waitMs = 5000;

    juce::StringArray just (const juce::String& text)
    {
        juce::StringArray a;
        a.add (text);
        return a;
    }

    class OscLocationTest : public EngineFixture
    {
    protected:
        std::unique_ptr<OscLocation> makeLocation (const juce::String& name, int incomingPort = 0, int outgoingPort = 7001)
        {
            return std::make_unique<OscLocation> ("", "127.0.0.1", outgoingPort, incomingPort, true, name, &controller);
        }

        /** The console entries delivered so far, as "kind text", taken away. */
        juce::StringArray takeEntries() { return owner.takeConsoleTexts(); }

        std::vector<TestOwner::MonitorRecord> takeRecords()
        {
            controller.processGuiQueue (1.0e9);
            return std::exchange (owner.monitorRecords, {});
        }

        bool waitForQueuedMessages (int count)
        {
            return MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() >= count; }, waitMs);
        }

        static juce::MemoryBlock plain (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& args)
        {
            char buffer[OscSender::maxPacketSize];
            const int size = OscSender::encode (buffer, OscSender::maxPacketSize, false, address, tags, args, 1);
            return { buffer, static_cast<size_t> (size) };
        }

        /** A bundle of count messages "/flood/fader" with a float and an int64 each. */
        static juce::MemoryBlock bundleOf (int count)
        {
            std::vector<OscPackets::Writer> messages;

            for (int i = 0; i < count; ++i)
                messages.push_back (OscPackets::message ("/flood/fader", [i] (auto& s) { s << float (i) << osc::int64 (i); }));

            return OscPackets::write (OscPackets::bundle (1, messages));
        }

        /** Sends the bundle count times, in rounds that a socket buffer of the system's
            default size holds, each waited for until the queue holds its messages (those
            before included); false when one is not queued in time. */
        bool sendQueued (UdpPeer& peer, int port, const juce::MemoryBlock& bundle, int messagesPerBundle, int count)
        {
            const int before = controller.getControllerQueueSize();

            for (int sent = 0; sent < count;)
            {
                for (int i = 0; i < 128 && sent < count; ++i, ++sent)
                    peer.send (port, bundle);

                if (! waitForQueuedMessages (before + sent * messagesPerBundle))
                    return false;
            }

            return true;
        }

        /** The drop reports of location "Loc" told so far, taken from the console. */
        void takeDropReports (juce::StringArray& reports)
        {
            for (auto& text : takeEntries())
                if (text.contains ("OSC input dropped on location \"Loc\""))
                    reports.add (text);
        }

        static int countReported (const juce::StringArray& reports)
        {
            int total = 0;

            for (auto& text : reports)
                total += text.fromFirstOccurrenceOf ("\": ", false, false).getIntValue();

            return total;
        }

        /** Collects drop reports until they count dropped messages: the rest of a burst is
            counted and told a second later, with one more message to wake the listener
            (which may still be reading the burst: then again a second on). Each of those
            is dropped too; answers how many were sent. */
        int collectDropReports (UdpPeer& peer, int port, int dropped, juce::StringArray& reports)
        {
            int extra = 0;

            while (countReported (reports) < dropped + extra && extra < 10)
            {
                clock.advance (1000);
                peer.send (port, plain ("/over/more", "i", { ++extra }));
                const auto seen = reports.size();
                MessageLoop::pumpUntil ([&] { takeDropReports (reports); return reports.size() > seen; }, waitMs);
            }

            return extra;
        }

        /** A socket holding a port without address reuse, as another program would. */
        static std::unique_ptr<TolvekDatagramSocket> holdPort (int port)
        {
            auto socket = std::make_unique<TolvekDatagramSocket> (false);
            socket->setAddressReuse (false);
            return socket->bindToPort (port) ? std::move (socket) : nullptr;
        }
    };

    struct SettingsSpy final : public Location::Listener, public OscLocation::Listener
    {
        void rootAddressChanged (Location*) override {}
        void locationSettingsChanged (Location*) override               { events.add ("settings"); }
        void outgoingIpChanged (OscLocation*, const juce::String& h) override { events.add ("host " + h); }
        void outgoingPortChanged (OscLocation*, int p) override         { events.add ("port " + juce::String (p)); }
        void bundlingChanged (OscLocation*, bool b) override            { events.add (b ? "bundling on" : "bundling off"); }

        juce::StringArray events;
    };
}

TEST_F (OscLocationTest, ListensOnAPortTheSystemChoosesAndShowsIt)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);

    ASSERT_GT (port, 0);
    EXPECT_EQ (static_cast<int> (location->getIncomingPortValue().getValue()), port);
    EXPECT_EQ (takeEntries(), just ("3 Binding to port " + juce::String (port) + " was successful."));
    EXPECT_EQ (location->getLocationType(), Location::osc);
}

TEST_F (OscLocationTest, APortInUseFallsBackToAFreeOneAndSaysSo)
{
    auto first = makeLocation ("First");
    const int taken = first->waitUntilListening (waitMs);
    ASSERT_GT (taken, 0);
    takeEntries();

    auto second = makeLocation ("Second", taken);
    const int fallback = second->waitUntilListening (waitMs);

    ASSERT_GT (fallback, 0);
    EXPECT_NE (fallback, taken);
    EXPECT_EQ (static_cast<int> (second->getIncomingPortValue().getValue()), fallback);
    EXPECT_EQ (takeEntries(), juce::StringArray (juce::Array<juce::String> {
        "2 Binding to port " + juce::String (taken) + ", used by location: \"Second\" failed! See below for the alternative port bound to.",
        "3 Binding to port " + juce::String (fallback) + " was successful." }));

    // A copy asks for its source's port and gets another one as well.
    std::unique_ptr<OscLocation> copy (static_cast<OscLocation*> (first->clone()));
    const int copyPort = copy->waitUntilListening (waitMs);
    EXPECT_GT (copyPort, 0);
    EXPECT_NE (copyPort, taken);
    EXPECT_EQ (static_cast<int> (copy->getIncomingPortValue().getValue()), copyPort);
}

TEST_F (OscLocationTest, ReceivedMessagesArePostedToTheControllerQueue)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    UdpPeer peer;
    peer.send (port, plain ("/a/b", "fi", { 0.5, 3 }));
    ASSERT_TRUE (waitForQueuedMessages (1));

    controller.drainControllerQueues();
    const auto records = takeRecords();

    ASSERT_EQ (records.size(), 1u); // nothing matches: listed as unmatched
    EXPECT_EQ (records[0].direction, incomingMessage);
    EXPECT_EQ (records[0].strings->addressPattern, "/a/b");
    EXPECT_EQ (records[0].strings->typeTags, "fi");
    EXPECT_EQ (records[0].strings->values, "0.5, 3");
    EXPECT_EQ (records[0].strings->source, "Loc");
}

TEST_F (OscLocationTest, ABurstOfDatagramsBecomesItsMessagesInOrder)
{
    // More than one wake-up reads, in rounds that the socket's buffer holds; each round
    // is more than the listener first keeps for reuse, so that its pool grows while
    // the messages are queued and then reuses old and new messages alike.
    constexpr int rounds = 4, perRound = OscListener::messagePoolSize + 150;
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);
    controller.setMaxPendingMonitorRecords (rounds * perRound);

    UdpPeer peer;
    juce::StringArray expected;

    for (int round = 0; round < rounds; ++round)
    {
        for (int i = 0; i < perRound; ++i)
        {
            const auto address = "/burst/" + juce::String (round * perRound + i);
            peer.send (port, plain (address, "i", { i }));
            expected.add (address);
        }

        // Taken and released before the next round, so that messages are reused.
        ASSERT_TRUE (waitForQueuedMessages (perRound));
        controller.drainControllerQueues();
    }

    juce::StringArray received;

    for (auto& record : takeRecords())
        received.add (record.strings->addressPattern);

    EXPECT_EQ (received, expected);
}

TEST_F (OscLocationTest, DatagramsWaitInTheSocketWhileLoading)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    controller.setLoading (true);
    UdpPeer peer;
    peer.send (port, plain ("/a", "i", { 1 }));
    peer.send (port, plain ("/b", "i", { 2 }));

    MessageLoop::pumpFor (150); // what must not happen gets a moment to happen
    EXPECT_EQ (controller.getControllerQueueSize(), 0);

    controller.setLoading (false);
    EXPECT_TRUE (waitForQueuedMessages (2));
}

TEST_F (OscLocationTest, AFloodWhileTheListenerCannotReadWaitsInTheSocket)
{
    // Thousands of bundled messages arriving while the listener is held up (here by a
    // load, on a show machine by the scheduler) are kept, up to the system's limit.
    constexpr int datagrams = 1000, perBundle = 16;
    const int systemLimit = juce::File ("/proc/sys/net/core/rmem_max").loadFileAsString().getIntValue();

    if (systemLimit < 4 * 1024 * 1024)
        GTEST_SKIP() << "the system keeps at most " << systemLimit << " bytes for a socket";

    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    std::vector<OscPackets::Writer> messages;

    for (int i = 0; i < perBundle; ++i)
        messages.push_back (OscPackets::message ("/flood/fader", [i] (auto& s) { s << float (i) << osc::int64 (i); }));

    const auto bundle = OscPackets::write (OscPackets::bundle (1, messages));
    controller.setLoading (true);
    UdpPeer peer;

    for (int i = 0; i < datagrams; ++i)
        peer.send (port, bundle);

    controller.setLoading (false);
    EXPECT_TRUE (waitForQueuedMessages (datagrams * perBundle)) << controller.getControllerQueueSize() << " queued";
}

TEST_F (OscLocationTest, PastTheQueueBoundInputIsDroppedCountedAndReportedOnceASecond)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    constexpr int room = 10, sent = 50;

    for (int i = 0; i < Controller::maxQueuedInputMessages - room; ++i)
        controller.postMessage (new ActionMessageWrapper (&controller, [] { return true; }));

    UdpPeer peer;

    for (int i = 0; i < sent; ++i)
        peer.send (port, plain ("/over/" + juce::String (i), "i", { i }));

    juce::StringArray reports;
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { takeDropReports (reports); return reports.size() == 1; }, waitMs));
    EXPECT_TRUE (reports[0].startsWith ("2 OSC input dropped on location \"Loc\": 1 message")) << reports[0];

    const int extra = collectDropReports (peer, port, sent - room, reports);
    EXPECT_EQ (countReported (reports), sent - room + extra) << reports.joinIntoString ("\n");
    EXPECT_EQ (location->getDroppedCounts().input, sent - room + extra);
    EXPECT_EQ (location->getDroppedCounts().output, 0);
    EXPECT_LE (reports.size(), 1 + extra) << "at most one report a second";
    EXPECT_EQ (controller.getControllerQueueSize(), Controller::maxQueuedInputMessages);

    // Once the controller has caught up, input is queued again.
    controller.drainControllerQueues();
    peer.send (port, plain ("/after", "i", { 1 }));
    EXPECT_TRUE (waitForQueuedMessages (1));
}

TEST_F (OscLocationTest, LargeMessagesAreBoundedByTheMemoryTheyHoldInTheQueue)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    // Near the largest datagram: 12000 floats, which the queue holds as 12000 values.
    constexpr int floats = 12000;
    std::vector<char> buffer (65536);
    osc::OutboundPacketStream stream (buffer.data(), buffer.size());
    stream << osc::BeginMessage ("/big");

    for (int i = 0; i < floats; ++i)
        stream << 0.5f;

    stream << osc::EndMessage;
    const juce::MemoryBlock datagram (stream.Data(), stream.Size());

    const auto weight = static_cast<int> (datagram.getSize() + floats * sizeof (juce::var));
    const int fit = (Controller::maxQueuedInputBytes - 1) / weight;
    ASSERT_LT (fit, Controller::maxQueuedInputMessages / 100);

    UdpPeer peer;

    for (int sent = 0; sent < fit;)
    {
        for (int i = 0; i < 10 && sent < fit; ++i, ++sent)
            peer.send (port, datagram);

        ASSERT_TRUE (waitForQueuedMessages (sent)) << controller.getControllerQueueSize() << " of " << sent;
    }

    constexpr int over = 20;

    // Slowly enough for the listener to read each one (the socket holds only a few).
    for (int i = 0; i < over; ++i)
    {
        peer.send (port, datagram);
        juce::Thread::sleep (20);
    }

    juce::StringArray reports;
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { takeDropReports (reports); return reports.size() >= 1; }, waitMs));
    EXPECT_TRUE (reports[0].endsWith ("while the controller had 16384 messages or 32 MiB waiting")) << reports[0];

    // The rest is told a second on, when a further large message (dropped too) wakes the listener.
    int extra = 0;

    while (countReported (reports) < over + extra && extra < 10)
    {
        clock.advance (1000);
        peer.send (port, datagram);
        ++extra;
        const auto seen = reports.size();
        MessageLoop::pumpUntil ([&] { takeDropReports (reports); return reports.size() > seen; }, waitMs);
    }

    EXPECT_EQ (countReported (reports), over + extra) << reports.joinIntoString ("\n");
    EXPECT_EQ (controller.getControllerQueueSize(), fit);

    // Once the controller has caught up, large messages are queued again.
    controller.drainControllerQueues();
    peer.send (port, datagram);
    EXPECT_TRUE (waitForQueuedMessages (1));
}

TEST_F (OscLocationTest, ChangingTheIncomingPortBindsTheNewOne)
{
    auto location = makeLocation ("Loc");
    ASSERT_GT (location->waitUntilListening (waitMs), 0);

    const int wanted = [] { UdpPeer probe; return probe.getPort(); }();
    location->setIncomingPort (wanted);
    EXPECT_EQ (location->waitUntilListening (waitMs), wanted);

    UdpPeer peer;
    peer.send (wanted, plain ("/moved", "i", { 1 }));
    EXPECT_TRUE (waitForQueuedMessages (1));
}

TEST_F (OscLocationTest, RemovingClosesThePortAtOnceAndUndoingOpensItAgain)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);
    location->getBundleValue() = false;

    EXPECT_EQ (holdPort (port), nullptr); // in use while open

    location->markDeleted();
    EXPECT_FALSE (location->isOpen());

    {
        auto holder = holdPort (port);
        EXPECT_NE (holder, nullptr); // free at once

        UdpPeer peer;
        location->setOutgoingPort (peer.getPort());
        location->sendMessage ("/closed", "i", { 1 }, location.get(), 1, nullptr);
        EXPECT_EQ (peer.receive (200).getSize(), 0u);
    }

    location->unmarkDeleted();
    EXPECT_EQ (location->waitUntilListening (waitMs), port);

    UdpPeer peer;
    location->setOutgoingPort (peer.getPort());
    location->sendMessage ("/open", "i", { 1 }, location.get(), 1, nullptr);
    EXPECT_EQ (peer.receive(), plain ("/open", "i", { 1 })); // still unbundled
}

TEST_F (OscLocationTest, SendsBundledByDefaultAndFollowsItsSettings)
{
    UdpPeer peer, otherPeer;
    auto location = makeLocation ("Loc", 0, peer.getPort());
    ASSERT_GT (location->waitUntilListening (waitMs), 0); // its own port report comes first
    SettingsSpy spy;
    location->addListener (static_cast<Location::Listener*> (&spy));
    location->addListener (static_cast<OscLocation::Listener*> (&spy));

    location->sendMessage ("/a", "i", { 5 }, location.get(), 1, nullptr);
    const auto bundled = peer.receive();
    ASSERT_EQ (bundled.getSize(), 32u);
    EXPECT_EQ (juce::String (static_cast<const char*> (bundled.getData()), 7), "#bundle");

    location->getBundleValue() = false;
    location->sendMessage ("/a", "i", { 5 }, location.get(), 1, nullptr);
    EXPECT_EQ (peer.receive(), plain ("/a", "i", { 5 }));

    location->setOutgoingPort (otherPeer.getPort());
    location->setOutgoingIp ("localhost");
    location->sendMessage ("/b", "s", { "x" }, location.get(), 1, nullptr);
    EXPECT_EQ (otherPeer.receive(), plain ("/b", "s", { "x" }));

    EXPECT_EQ (spy.events, juce::StringArray (juce::Array<juce::String> {
                               "bundling off", "port " + juce::String (otherPeer.getPort()), "settings", "host localhost", "settings" }));
    location->removeListener (static_cast<Location::Listener*> (&spy));
    location->removeListener (static_cast<OscLocation::Listener*> (&spy));
}

TEST_F (OscLocationTest, OutgoingRecordsAreMadeOnlyWhileTheMonitorListsThem)
{
    UdpPeer peer;
    auto location = makeLocation ("Loc", 0, peer.getPort());

    location->sendMessage ("/a", "fs", { 0.25, "x" }, location.get(), 1, nullptr);
    auto records = takeRecords();
    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (records[0].direction, outgoingMessage);
    EXPECT_EQ (records[0].strings->values, "0.25, x");
    EXPECT_EQ (records[0].strings->source, "Loc");

    settings.switchOffOutgoingLog();
    location->sendMessage ("/a", "fs", { 0.25, "x" }, location.get(), 1, nullptr);
    EXPECT_TRUE (takeRecords().empty());
    EXPECT_GT (peer.receive().getSize(), 0u);
    EXPECT_GT (peer.receive().getSize(), 0u); // both were sent
}

TEST_F (OscLocationTest, AMessageTooLargeIsNotSentAndIsReportedAtMostOnceASecond)
{
    UdpPeer peer;
    auto location = makeLocation ("Loc", 0, peer.getPort());
    ASSERT_GT (location->waitUntilListening (waitMs), 0);
    takeEntries();
    const juce::Array<juce::var> huge { juce::String::repeatedString ("x", 1100) };
    const auto report = "2 OSC message too large to send (more than 1024 bytes): \"/big\" on location \"Loc\"";

    location->sendMessage ("/big", "s", huge, location.get(), 1, nullptr);
    location->sendMessage ("/small", "i", { 1 }, location.get(), 1, nullptr);
    EXPECT_EQ (takeEntries(), just (report));

    location->sendMessage ("/big", "s", huge, location.get(), 1, nullptr);
    EXPECT_TRUE (takeEntries().isEmpty());

    clock.advance (OscLocation::oversizeReportIntervalMs);
    location->sendMessage ("/big", "s", huge, location.get(), 1, nullptr);
    EXPECT_EQ (takeEntries(), just (juce::String (report) + " (2 such messages since the last report)"));

    // Only the small message went out.
    const auto first = peer.receive();
    EXPECT_EQ (first.getSize(), 36u); // "/small" in a bundle
    EXPECT_EQ (peer.receive (200).getSize(), 0u);
}

TEST_F (OscLocationTest, MessagesDroppedForAFullQueueAreReportedAtMostOnceASecond)
{
    auto location = makeLocation ("Loc");
    ASSERT_GT (location->waitUntilListening (waitMs), 0);
    takeEntries();

    // Large packets handed over far faster than one thread can write them, from the
    // message thread, which only queues: the queue fills and the rest are dropped.
    // Their sizes alternate, so that the writer cannot send runs of them in one call.
    const juce::Array<juce::var> large[] = { { juce::String::repeatedString ("x", 960) },
                                             { juce::String::repeatedString ("x", 964) } };

    for (int i = 0; i < 20000; ++i)
        location->sendMessage ("/large", "s", large[i % 2], location.get(), 1, nullptr);

    const auto entries = takeEntries();
    ASSERT_EQ (entries.size(), 1);
    EXPECT_EQ (entries[0], "2 OSC messages dropped: the outgoing queue of location \"Loc\" is full");
    EXPECT_TRUE (location->waitUntilSent (waitMs));

    // All of them are counted, beyond what the one report tells.
    const auto dropped = location->getDroppedCounts();
    EXPECT_GT (dropped.output, 0);
    EXPECT_LT (dropped.output, 20000);
    EXPECT_EQ (dropped.input, 0);
    location->markDeleted();
    EXPECT_EQ (location->getDroppedCounts().output, -1) << "closed";
}

TEST_F (OscLocationTest, SendingNeverMeetsASenderBeingReplacedOrDeleted)
{
    UdpPeer peer;
    auto location = makeLocation ("Loc", 0, peer.getPort());
    settings.switchOffOutgoingLog();
    std::atomic<bool> done { false };

    std::thread sending ([&]
    {
        while (! done)
            location->sendMessage ("/a", "i", { 1 }, location.get(), 1, nullptr);
    });

    for (int i = 0; i < 50; ++i)
    {
        location->setOutgoingPort (peer.getPort() + (i % 2));
        location->getBundleValue() = (i % 3) == 0;
        location->markDeleted();
        location->unmarkDeleted();
    }

    done = true;
    sending.join();
    EXPECT_TRUE (location->isOpen());
}

TEST_F (OscLocationTest, RebindingWhileTheListenerReportsItsPortNeverDeadlocks)
{
    // Every rebind onto a taken port makes the listener thread write its fallback port
    // into the location while this thread keeps reconfiguring it.
    auto holder = makeLocation ("Holder");
    const int taken = holder->waitUntilListening (waitMs);
    ASSERT_GT (taken, 0);

    auto location = makeLocation ("Loc");
    ASSERT_GT (location->waitUntilListening (waitMs), 0);

    std::atomic<bool> finished { false };
    std::thread reconfiguring ([&]
    {
        for (int i = 0; i < 40; ++i)
        {
            location->setIncomingPort (taken);
            location->setIncomingPort (0);

            if (i % 10 == 0)
            {
                location->markDeleted();
                location->unmarkDeleted();
            }
        }

        finished = true;
    });

    const bool inTime = MessageLoop::pumpUntil ([&] { return finished.load(); }, 30000);
    ASSERT_TRUE (inTime) << "reconfiguring an OSC location deadlocked";
    reconfiguring.join();

    const int port = location->waitUntilListening (waitMs);
    EXPECT_GT (port, 0);
    EXPECT_NE (port, taken);
}

TEST_F (OscLocationTest, WhatTheInputKeptForABurstIsLetGoOnceTheControllerHasCaughtUp)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);
    controller.setMaxPendingMonitorRecords (0);
    EXPECT_EQ (location->getInputMessagePoolSize(), OscListener::messagePoolSize);

    // A burst the controller does not take while it arrives grows the pool.
    constexpr int burst = 4 * OscListener::messagePoolSize;
    UdpPeer peer;

    for (int i = 0; i < burst; ++i)
        peer.send (port, plain ("/burst/" + juce::String (i), "i", { i }));

    ASSERT_TRUE (waitForQueuedMessages (burst));
    EXPECT_GE (location->getInputMessagePoolSize(), burst);

    // Still queued: nothing is let go.
    peer.send (port, plain ("/while/queued", "i", { 1 }));
    ASSERT_TRUE (waitForQueuedMessages (burst + 1));
    EXPECT_GE (location->getInputMessagePoolSize(), burst);

    controller.drainControllerQueues();
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return location->getInputMessagePoolSize() == OscListener::messagePoolSize; }, waitMs))
        << location->getInputMessagePoolSize();

    // And it serves the next messages as before.
    peer.send (port, plain ("/after", "i", { 1 }));
    EXPECT_TRUE (waitForQueuedMessages (1));
}

TEST_F (OscLocationTest, ABundleAtTheQueueBoundQueuesWhatFitsAndCountsTheRestAsDropped)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    // The queue full of bundle entries but for one bundle's room; then a larger bundle.
    constexpr int perBundle = OscMessage::maxMessagesPerEntry, over = 10;
    constexpr int bundles = Controller::maxQueuedInputMessages / perBundle - 1;
    UdpPeer peer;
    const auto bundle = bundleOf (perBundle);

    ASSERT_TRUE (sendQueued (peer, port, bundle, perBundle, bundles)) << controller.getControllerQueueSize() << " queued";
    peer.send (port, bundleOf (perBundle + over));
    ASSERT_TRUE (waitForQueuedMessages (Controller::maxQueuedInputMessages));

    juce::StringArray reports;
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { takeDropReports (reports); return reports.size() >= 1; }, waitMs));
    const int extra = collectDropReports (peer, port, over, reports);
    EXPECT_EQ (countReported (reports), over + extra) << reports.joinIntoString ("\n");
    EXPECT_EQ (controller.getControllerQueueSize(), Controller::maxQueuedInputMessages);
}

TEST_F (OscLocationTest, AtTheQueueBoundWhileTheOldestIsRoutedTheInputStillReusesItsMessages)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);
    controller.setMaxPendingMonitorRecords (0);

    constexpr int perBundle = OscMessage::maxMessagesPerEntry;
    constexpr int full = Controller::maxQueuedInputMessages;
    UdpPeer peer;
    const auto bundle = bundleOf (perBundle);

    ASSERT_TRUE (sendQueued (peer, port, bundle, perBundle, full / perBundle)) << controller.getControllerQueueSize() << " queued";

    // The controller takes the oldest entry and waits for the model lock, holding it;
    // meanwhile one more bundle arrives. The pool covers the queue's bound and the
    // entry being routed, so the input takes its messages from there and allocates
    // none afresh (which the routing thread would free).
    bool queuedAgain = false;
    int poolWhileFull = 0;
    std::thread routing;

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        routing = std::thread ([this] { controller.drainControllerQueues(); });

        if (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() == full - perBundle; }, waitMs))
        {
            peer.send (port, bundle);
            queuedAgain = waitForQueuedMessages (full);
            poolWhileFull = location->getInputMessagePoolSize();
        }
    }

    routing.join();
    EXPECT_TRUE (queuedAgain) << "nothing is dropped below the bound";
    EXPECT_GT (poolWhileFull, full);
    EXPECT_EQ (controller.getControllerQueueSize(), 0);
    EXPECT_FALSE (takeEntries().joinIntoString ("\n").contains ("dropped"));

    // Once all are routed the input lets its surplus go.
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return location->getInputMessagePoolSize() == OscListener::messagePoolSize; }, waitMs))
        << location->getInputMessagePoolSize();
}

TEST_F (OscLocationTest, BundlesDroppedByALoadGiveTheirMessagesBackToTheInput)
{
    auto location = makeLocation ("Loc");
    const int port = location->waitUntilListening (waitMs);
    ASSERT_GT (port, 0);

    // More bundles than the pool first holds, dropped unrouted as a load drops them.
    constexpr int perBundle = OscMessage::maxMessagesPerEntry, bundles = 4 * OscListener::messagePoolSize / perBundle;
    UdpPeer peer;
    const auto bundle = bundleOf (perBundle);

    ASSERT_TRUE (sendQueued (peer, port, bundle, perBundle, bundles)) << controller.getControllerQueueSize() << " queued";
    EXPECT_GE (location->getInputMessagePoolSize(), bundles * perBundle);
    controller.clearQueues();
    EXPECT_EQ (controller.getControllerQueueSize(), 0);

    // Every message of a dropped bundle comes back, those that travelled with its first too.
    EXPECT_TRUE (MessageLoop::pumpUntil ([&] { return location->getInputMessagePoolSize() == OscListener::messagePoolSize; }, waitMs))
        << location->getInputMessagePoolSize();

    peer.send (port, bundle);
    EXPECT_TRUE (waitForQueuedMessages (perBundle));
}
