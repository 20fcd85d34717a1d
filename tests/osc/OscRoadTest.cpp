// The main road of an OSC message: received, routed into its source-side instance,
// passed on to the destination-side twin and sent. Guards what it costs.
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/MessageLoop.h"
#include "support/OscPackets.h"
#include "support/UdpPeer.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/Node.h"
#include "OSC/OscMessage.h"
#include "OSC/OscPacketReader.h"
#include "Operations/ActionMessageWrapper.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateIndexPoint.h"

#include <functional>

namespace
{
    int environmentNumber (const char* name, int fallback)
    {
        const auto text = juce::SystemStats::getEnvironmentVariable (name, {});
        return text.isEmpty() ? fallback : text.getIntValue();
    }

    /** The measured part of one message; apart, so that callgrind can count it alone
        (--toggle-collect='*routeMeasured*'). */
    [[gnu::noinline]] bool routeMeasured (OscMessage& message)
    {
        return message.execute();
    }

    class OscRoad : public EngineFixture
    {
    protected:
        OscRoad()
        {
            settings.switchOffIncomingLog();
            settings.switchOffOutgoingLog();

            ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            a = new Node ("a", Node::continuous, 3, &controller, true);
            ns->insertSubNode (a, -1);
            addNode ("b");

            location = new OscLocation ("", "127.0.0.1", peer.getPort(), 0, false, "Road", &controller);
            model->insertLocation (location, -1);
            auto* root = new OscAddressRoot ("Root", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);
            controller.getCommandManager().commit();
        }

        /** A node below /a with one signature, of one float unless told. */
        void addNode (const juce::String& name, const juce::String& types = "f")
        {
            auto* node = new Node (name, Node::continuous, 3, &controller, true);
            a->insertSubNode (node, -1);
            auto* tts = new TypeTagString ("Sig", &controller, true);
            node->addTypeTagString (tts);
            for (int i = 0; i < types.length(); ++i)
            {
                const juce::String type = types.substring (i, i + 1);
                auto* tag = new TypeTag (0, type, &controller);
                tag->setType (type);
                tts->addTypeTag (tag);
            }
        }

        /** One message through the router, as the controller thread runs it. */
        bool routeOne (double value, const juce::String& to = "/a/b")
        {
            QelMessage::Ptr message (new OscMessage ({ value }, to, "f", location, 1, &controller));
            const juce::ScopedLock sl (controller.getModelLock());
            clock.advance (10); // the feedback guard sees a calm sender
            return message->execute();
        }

        /** Faders below /a with the instances of a second tree over them, for the
            measurements; their stream is spread like faders of a show (consecutive
            messages rarely share an address). */
        OscAddressRoot* addFaders (const juce::String& prefix, const juce::String& types, int numAddresses)
        {
            for (int i = 0; i < numAddresses; ++i)
            {
                addNode (prefix + juce::String (i), types);
                faderAddresses.add ("/a/" + prefix + juce::String (i));
            }

            auto* root = new OscAddressRoot ("Faders", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);
            controller.getCommandManager().commit();
            return root;
        }

        /** Routes a warm-up, then QEL_ROAD_MESSAGES messages (100 000) through
            routeMeasured, and prints what one cost. With QEL_ROAD_READ_AHEAD=1 each is
            read ahead as the controller reads its queue: the next one's lookup while it
            waits, then its own road. */
        void measure (const juce::String& typeTags, const std::function<juce::Array<juce::var> (int)>& valuesOf, const char* what)
        {
            const int count = juce::jmax (1, environmentNumber ("QEL_ROAD_MESSAGES", 100000));
            const bool readAhead = environmentNumber ("QEL_ROAD_READ_AHEAD", 0) != 0;
            const auto pick = [&] (int i) { return faderAddresses[static_cast<int> ((static_cast<juce::int64> (i) * 7919) % faderAddresses.size())]; };
            const std::array<QelMessage::Ptr, 2> held { new OscMessage ({}, {}, {}, location, 1, &controller),
                                                        new OscMessage ({}, {}, {}, location, 1, &controller) };
            auto messageOf = [&] (int i) -> OscMessage& { return *static_cast<OscMessage*> (held[static_cast<size_t> (i % 2)].get()); };
            int delivered = 0;

            auto fill = [&] (int i)
            {
                auto values = valuesOf (i);
                messageOf (i).refill (values, pick (i), typeTags, location, 1);
            };

            auto routeAll = [&] (int n, bool measured)
            {
                fill (0);

                for (int i = 0; i < n; ++i)
                {
                    auto& message = messageOf (i);
                    fill (i + 1); // the next entry, waiting in the queue
                    const juce::ScopedLock sl (controller.getModelLock());
                    clock.advance (10); // the feedback guard sees a calm sender

                    if (readAhead)
                    {
                        messageOf (i + 1).prefetchLookup();
                        message.prefetchRoad();
                    }

                    delivered += (measured ? routeMeasured (message) : message.execute()) ? 1 : 0;
                }
            };

            routeAll (juce::jmax (2 * faderAddresses.size(), 1000), false);
            location->waitUntilSent (10000);
            EXPECT_GT (peer.receive().getSize(), 0u);
            delivered = 0;
            const auto start = juce::Time::getMillisecondCounterHiRes();
            routeAll (count, true);
            const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
            location->waitUntilSent (10000);
            EXPECT_EQ (delivered, count);
            std::cout << what << " " << count << " messages over " << faderAddresses.size() << " addresses: "
                      << (elapsed * 1000.0 / count) << " us each\n";
        }

        juce::StringArray faderAddresses;
        UdpPeer peer;
        NodeRoot* ns = nullptr;
        Node* a = nullptr;
        OscLocation* location = nullptr;
        const juce::String address { "/a/b" };
    };

    struct DiscardingReader final : OscPacketReader
    {
        void messageRead (const juce::String&, const juce::String&, juce::Array<juce::var>&& v, juce::uint64) override
        {
            values = std::move (v);
        }

        void postEntry (int, const juce::String&) override {}
        juce::String getPortText() const override { return {}; }

        juce::Array<juce::var> values;
    };

    /** Hands the reader an empty array with room for each one it takes, as the OSC
        listener does with the messages it reuses. */
    struct SwappingReader final : OscPacketReader
    {
        void messageRead (const juce::String&, const juce::String&, juce::Array<juce::var>&& v, juce::uint64) override
        {
            values.swapWith (v);
            v.clearQuick();
        }

        void postEntry (int, const juce::String&) override {}
        juce::String getPortText() const override { return {}; }

        juce::Array<juce::var> values;
    };
}

TEST_F (OscRoad, AMatchedMessageReachesThePeerThroughItsTwin)
{
    EXPECT_TRUE (routeOne (0.5));
    const auto datagram = peer.receive();
    EXPECT_EQ (datagram.getSize(), 16u); // "/a/b" padded, ",f", the float
}

TEST_F (OscRoad, ABundlesMessagesAreQueuedAsOneAndRoutedAndSentInOrderEachOnce)
{
    const int port = location->waitUntilListening (5000);
    ASSERT_GT (port, 0);

    // More than one entry carries: the bundle takes two.
    constexpr int count = OscMessage::maxMessagesPerEntry + 4;
    std::vector<OscPackets::Writer> messages;

    for (int i = 0; i < count; ++i)
        messages.push_back (OscPackets::message ("/a/b", [i] (auto& s) { s << float (i); }));

    UdpPeer sender;
    sender.send (port, OscPackets::write (OscPackets::bundle (1, messages)));
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return controller.getControllerQueueSize() == count; }, 5000))
        << controller.getControllerQueueSize() << " queued";
    controller.drainControllerQueues();

    for (int i = 0; i < count; ++i)
    {
        const auto datagram = peer.receive();
        ASSERT_EQ (datagram.getSize(), 16u) << "message " << i;
        const auto* b = static_cast<const juce::uint8*> (datagram.getData()) + 12; // after "/a/b" and ",f"
        const auto bits = (juce::uint32 (b[0]) << 24) | (juce::uint32 (b[1]) << 16) | (juce::uint32 (b[2]) << 8) | b[3];
        float value = 0;
        std::memcpy (&value, &bits, sizeof (value));
        EXPECT_EQ (value, float (i));
    }

    EXPECT_EQ (peer.receive (200).getSize(), 0u) << "each is sent once";
}

TEST_F (OscRoad, MessagesReadAheadInTheQueueRouteAsTheModelStandsAtTheirTurn)
{
    settings.getBuildNamespacesValue() = false;
    addFaders ("p", "f", 300); // enough that the controller reads ahead
    const juce::ScopedLock sl (controller.getModelLock());
    routeOne (0.25, "/a/p3"); // brings the lookup up to date: nothing is read ahead of a stale one
    auto messageTo = [&] (const char* to, float value) { return new OscMessage ({ value }, to, "f", location, 1, &controller); };
    auto post = [&] (QelMessage* m) { controller.postMessage (m); };

    // Each entry is read ahead while the one before it runs: a change the earlier one
    // makes must still decide where the later one goes.
    post (messageTo ("/a/p0", 0.5f));
    post (new ActionMessageWrapper (&controller, [&]
    {
        a->removeSubNode (dynamic_cast<Node*> (a->getSubNodeList()->getChild (2)), true); // /a/p1
        return true;
    }));
    post (messageTo ("/a/p1", 1.5f));

    // A message read ahead, then filled again with another address as the listener
    // reuses its messages: routed by its new address.
    QelMessage::Ptr reused (messageTo ("/a/p0", 0.0f));
    reused->prefetchLookup();
    juce::Array<juce::var> values { 2.0f };
    static_cast<OscMessage*> (reused.get())->refill (values, "/a/p2", "f", location, 1);
    post (reused.get());

    // A datagram's messages in one entry, each read ahead of its turn.
    auto* bundle = messageTo ("/a/p2", 2.5f);
    bundle->addFollower (messageTo ("/a/p3", 3.5f));
    bundle->addFollower (messageTo ("/a/p0", 4.5f));
    controller.postMessage (bundle, bundle->getNumMessages());
    post (messageTo ("/a/p3", 5.5f));
    drain();

    const std::vector<std::pair<std::string, float>> expected {
        { "/a/p3", 0.25f }, { "/a/p0", 0.5f }, { "/a/p2", 2.0f }, { "/a/p2", 2.5f }, { "/a/p3", 3.5f }, { "/a/p0", 4.5f }, { "/a/p3", 5.5f }
    };

    for (const auto& [address, value] : expected)
    {
        const auto datagram = peer.receive();
        ASSERT_GE (datagram.getSize(), 12u) << address;
        const auto* bytes = static_cast<const char*> (datagram.getData());
        const auto* b = reinterpret_cast<const juce::uint8*> (bytes) + datagram.getSize() - 4;
        const auto bits = (juce::uint32 (b[0]) << 24) | (juce::uint32 (b[1]) << 16) | (juce::uint32 (b[2]) << 8) | b[3];
        float sent = 0;
        std::memcpy (&sent, &bits, sizeof (sent));
        EXPECT_EQ (std::string (bytes), address);
        EXPECT_EQ (sent, value) << address;
    }

    EXPECT_EQ (peer.receive (200).getSize(), 0u) << "nothing for the removed node, nothing twice";
}

TEST_F (OscRoad, RoutingAndSendingAllocateNothingOnceWarm)
{
    if (! AllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";

    for (int i = 0; i < 200; ++i)
        routeOne (i);

    QelMessage::Ptr message (new OscMessage ({ 0.25 }, address, "f", location, 1, &controller));
    std::size_t counted = 0;
    constexpr int rounds = 100;

    for (int i = 0; i < rounds; ++i)
    {
        const juce::ScopedLock sl (controller.getModelLock());
        clock.advance (10);
        const AllocationCounter allocations;
        message->execute();
        counted += allocations.getCount();
    }

    // Matching, setting the values, passing them on to the twin, building its arguments,
    // encoding and queueing the packet: nothing allocates once warm (the message and its
    // values are the listener's).
    EXPECT_EQ (counted, 0u) << counted << " allocations in " << rounds << " messages";
}

TEST_F (OscRoad, ReadingAKnownMessageMakesOnlyItsValues)
{
    const auto datagram = OscPackets::write (OscPackets::message ("/a/b", [] (auto& s) { s << 0.5f << 3; }));
    DiscardingReader reader;

    if (! AllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";

    for (int i = 0; i < 10; ++i)
        reader.handlePacket ((int) datagram.getSize(), static_cast<const char*> (datagram.getData()), {});

    const AllocationCounter allocations;
    reader.handlePacket ((int) datagram.getSize(), static_cast<const char*> (datagram.getData()), {});
    EXPECT_LE (allocations.getCount(), 1u); // the value array; address and type-tag texts are reused
    EXPECT_EQ (reader.values.size(), 2);
}

TEST_F (OscRoad, ReadingIntoReturnedValueArraysAllocatesNothing)
{
    const auto datagram = OscPackets::write (OscPackets::message ("/a/b", [] (auto& s) { s << 0.5f << 3; }));
    SwappingReader reader;

    for (int i = 0; i < 10; ++i)
        reader.handlePacket ((int) datagram.getSize(), static_cast<const char*> (datagram.getData()), {});

    const AllocationCounter allocations;
    reader.handlePacket ((int) datagram.getSize(), static_cast<const char*> (datagram.getData()), {});
    EXPECT_EQ (allocations.getCount(), 0u);
    EXPECT_EQ (reader.values.size(), 2);
}

TEST_F (OscRoad, ReadingAStreamSpreadOverAWholeNamespaceAllocatesNothing)
{
    if (! AllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in a sanitizer build";

    // Shows address thousands of faders: each known address is read without a new text.
    for (const int numAddresses : { 10, 1000, 10000 })
    {
        std::vector<juce::MemoryBlock> datagrams;

        for (int i = 0; i < numAddresses; ++i)
            datagrams.push_back (OscPackets::write (OscPackets::message (("/fader/" + std::to_string (i)).c_str(), [] (auto& s) { s << 0.5f; })));

        SwappingReader reader;
        auto readAll = [&]
        {
            for (const auto& d : datagrams)
                reader.handlePacket ((int) d.getSize(), static_cast<const char*> (d.getData()), {});
        };

        readAll();
        const AllocationCounter allocations;
        readAll();
        EXPECT_EQ (allocations.getCount(), 0u) << numAddresses << " addresses";
    }
}

// Prints what one message costs routed and sent, over QEL_ROAD_ADDRESSES faders of the
// bench's signature "fh" (1 000 unless told).
TEST_F (OscRoad, DISABLED_MeasureTheRoadOverManyAddresses)
{
    addFaders ("n", "fh", juce::jmax (1, environmentNumber ("QEL_ROAD_ADDRESSES", 1000)));
    measure ("fh", [] (int i) { return juce::Array<juce::var> { 0.001 * (i % 1000), juce::int64 (i) }; }, "routed and sent");
}

// Prints what one message costs through a matrix as the bench builds it: per fader of the
// signature "fi" (QEL_ROAD_ADDRESSES, 1 unless told) a source and a destination instance
// and a cell of weight 1 per tag, the value's cell sending the destination.
TEST_F (OscRoad, DISABLED_MeasureTheRoadThroughAMatrix)
{
    const int numAddresses = juce::jmax (1, environmentNumber ("QEL_ROAD_ADDRESSES", 1));
    auto* root = addFaders ("m", "fi", numAddresses);
    auto* matrix = new MatrixME ("Matrix", &controller, true);
    controller.addMappingEntity (matrix, -1);
    auto& commands = controller.getCommandManager();

    for (int i = 0; i < numAddresses; ++i)
    {
        auto* node = dynamic_cast<Node*> (a->getSubNodeList()->getChild (i + 1));
        auto* signature = node->getTypeTagString (0);
        auto* source = controller.findOrCreateAddressInstance (root, node, signature, matrix, AddressInstance::sourceSide).instance;
        auto* destination = controller.findOrCreateAddressInstance (root, node, signature, matrix, AddressInstance::destinationSide).instance;

        for (int t = 0; t < source->getNumTypeTagInstances(); ++t)
        {
            auto op = std::make_unique<CreateIndexPoint> (&controller, source, source->getTypeTagInstance (t), destination,
                                                          destination->getTypeTagInstance (t), matrix);
            auto* made = op.get();
            commands.perform (std::move (op));

            const juce::ScopedLock ml (controller.getModelLock());
            made->getIndexPoint()->setCellValue (1.0);
        }

        const juce::ScopedLock ml (controller.getModelLock());
        destination->getTypeTagInstance (1)->setTrigger (false);
    }

    commands.commit();
    measure ("fi", [] (int i) { return juce::Array<juce::var> { 0.001 * (i % 1000), i }; }, "routed through a matrix and sent");
}
