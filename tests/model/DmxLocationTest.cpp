/*
 * Follows DMX levels through a location in both directions. A received packet is compared with the
 * levels held so far, and each node with a changed slot reaches the router as one message, which a
 * spy entity records. On the way out, messages set send levels, and the running source puts these
 * into packets that runFor returns. The location keeps its levels between calls, so the order of
 * the packets and messages in a test decides what counts as a change. Receive tests share one
 * prepared tree, while send tests build their own roots.
 */
#include "support/DmxFixture.h"

#include "Model/Namespaces/DefaultNamespaces.h"

namespace
{
    /** A bidirectional root on universe 1 whose namespace has "par" (iii, slots 1-3),
        "dim" (i, slot 4) and, after 507 free slots, "last" (i, slot 512); a spy takes
        what the source side passes on. */
    class DmxReceiveTest : public DmxFixture
    {
    protected:
        DmxReceiveTest()
        {
            ns = addNamespace ("NS", { { "par", "iii" }, { "dim", "i" } });
            lastRoot = addNamespace ("Tail", { { "last", "i" } });
            root = addRunningRoot (ns);
            tail = new DmxAddress ("Tail", &controller, true);
            // Counted from the end of the root's four channels: 4 + 507 + 1 = 512.
            tail->setAddressOffset (507);
            // The root is already running here, so the tree and its map grow under an open
            // receiver.
            controller.addAddress (tail, root, -1);
            tail->setNode (lastRoot, true);
            location = root->getDmxLocation();
        }

        /** "address tags count" of each message passed on since the last call. */
        juce::StringArray takeOffers()
        {
            juce::StringArray offers;

            for (auto& offer : spy.offers)
                offers.add (offer.upToLastOccurrenceOf (" ", false, false));

            // Only the texts are cleared. The values stay, so a test can still read
            // offeredValues.back() after this call.
            spy.offers.clear();
            return offers;
        }

        DmxNodeRoot* ns = nullptr;
        DmxNodeRoot* lastRoot = nullptr;
        DmxAddressRoot* root = nullptr;
        DmxAddress* tail = nullptr;
        DmxLocation* location = nullptr;
        // A member initializer runs before the constructor's body, so the spy is in place before
        // the root can receive anything.
        OfferedEntity& spy = addSpy();
    };

    using DmxSendTest = DmxFixture;

    // A source that ends still sends packets, flagged as terminated. They are left out here, so
    // that counts and levels come from the running stream only.
    std::vector<RecordingSacnTransport::Sent> dataPackets (const std::vector<RecordingSacnTransport::Sent>& packets)
    {
        std::vector<RecordingSacnTransport::Sent> data;
        std::copy_if (packets.begin(), packets.end(), std::back_inserter (data), [] (auto& s) { return ! s.packet.isStreamTerminated(); });
        return data;
    }
}

//==============================================================================
// Receiving

TEST_F (DmxReceiveTest, AChangedSlotDeliversItsWholeNodeOnce)
{
    // Only slot 2 differs from the initial 0, but the message carries all three values of "par".
    feed (*location, { 0, 7 });
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/DMX/par iii 3" }));
    EXPECT_EQ (spy.offeredValues.back(), (juce::Array<juce::var> { 0, 7, 0 }));

    // The same levels again: nothing changed, nothing is delivered.
    feed (*location, { 0, 7 });
    EXPECT_TRUE (takeOffers().isEmpty());

    // A node after a delivered one is delivered in the same packet; so is slot 512.
    std::vector<int> levels (512, 0);
    // Index 0 is slot 1. Two slots of "par" change in this packet, slot 1 from 0 to 1 and slot 2
    // from 7 back to 0, and still it is delivered once.
    levels[0] = 1;
    levels[3] = 200;
    levels[511] = 255;
    feed (*location, levels);
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/DMX/par iii 3", "/DMX/dim i 1", "/DMX/last i 1" }));
    EXPECT_EQ (spy.offeredValues.back(), (juce::Array<juce::var> { 255 }));
}

TEST_F (DmxReceiveTest, PacketsThatAreNotForThisUniverseDeliverNothing)
{
    // The last row has start code 0 like normal levels, so only the cid tells that the packet is
    // the location's own output coming back.
    const struct { const char* what; juce::uint8 startCode; juce::Uuid cid; } cases[] = {
        { "per-address priorities", 0xdd, otherCid() },
        { "a text packet", 0x17, otherCid() },
        { "its own output", 0, location->getSourceCid() },
    };

    for (const auto& c : cases)
    {
        // A 9 in slots 1 to 4 would be a change from the initial 0, so an empty result means that
        // the packet itself was turned away.
        feed (*location, { 9, 9, 9, 9 }, 512, c.startCode, c.cid);
        EXPECT_TRUE (takeOffers().isEmpty()) << c.what;
    }

    controller.setLoading (true);
    feed (*location, { 9 });
    controller.setLoading (false);
    EXPECT_TRUE (takeOffers().isEmpty()) << "loading";

    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setDirection (1);
    }

    feed (*location, { 9 });
    EXPECT_TRUE (takeOffers().isEmpty()) << "send only";
}

TEST_F (DmxReceiveTest, SlotsAShortPacketDoesNotCarryKeepTheirLevels)
{
    feed (*location, { 10, 20, 30, 40 });
    takeOffers();

    // Three slots: slot 4 is not in the packet and is not read as 0.
    feed (*location, { 11, 20, 30 }, 3);
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/DMX/par iii 3" }));
    EXPECT_EQ (location->getReceiveLevel (4), 40);

    // Slot 4 returns with the 40 it had before. If the short packet had set it to 0, "dim" would
    // be delivered here.
    feed (*location, { 11, 20, 30, 40 }, 4);
    EXPECT_TRUE (takeOffers().isEmpty());
}

TEST_F (DmxReceiveTest, ANodeReachingPastSlot512IsNotDelivered)
{
    // "last" moves to slot 510; "edge" takes 511, 512 and 513.
    tail->setAddressOffset (505);
    auto* edgeNs = addNamespace ("Edge", { { "edge", "iii" } });
    auto* edge = new DmxAddress ("Edge", &controller, true);
    controller.addAddress (edge, root, -1);
    edge->setNode (edgeNs, true);
    ASSERT_EQ (root->channelOfTypeTag (0, subNode (*edgeNs, 0)), 511);

    // All slots change, but the third value of "edge" would come from channel 513, which no packet
    // has. The node is left out as a whole instead of being delivered in part.
    feed (*location, std::vector<int> (512, 3));
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/DMX/par iii 3", "/DMX/dim i 1", "/DMX/last i 1" }));
}

TEST_F (DmxReceiveTest, DatagramsFromTheReceiverReachTheRouter)
{
    auto receivers = network->getReceivers();
    ASSERT_EQ (receivers.size(), 1u);

    SacnDataPacket packet;
    packet.cid = otherCid();
    packet.sourceName = "desk";
    packet.universe = 1;
    packet.slotCount = 2;
    packet.slots[1] = 128;
    SacnDataPacket::Bytes bytes;
    // The slot count stays the same for the second packet, so this size and the buffer are used
    // for both.
    const auto size = packet.write (bytes);

    EXPECT_TRUE (receivers[0]->handleDatagram (bytes.data(), size, {}));
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/DMX/par iii 3" }));

    // A packet out of sequence is dropped by the receiver.
    packet.sequence = 0;
    // A changed level, so the packet would show up in the offers if it were not dropped.
    packet.slots[1] = 1;
    packet.write (bytes);
    EXPECT_FALSE (receivers[0]->handleDatagram (bytes.data(), size, {}));
    EXPECT_TRUE (takeOffers().isEmpty());
}

TEST_F (DmxReceiveTest, TheRootOscAddressPrefixesWhatIsReceived)
{
    std::vector<int> levels (512, 2);
    feed (*location, levels);
    takeOffers();
    // The slashes at both ends do not double up: "par" becomes "/stage/dmx/par", just as the plain
    // "DMX" gave "/DMX/par".
    location->setRootOscAddress ("/stage/dmx/");
    levels[0] = 1;
    feed (*location, levels);
    EXPECT_EQ (takeOffers(), juce::StringArray ({ "/stage/dmx/par iii 3" }));

    // The instances of the whole tree take the new prefix, the sub-address's too.
    auto* last = subNode (*lastRoot, 0);
    EXPECT_EQ (instanceOf (*tail, *last, AddressInstance::sourceSide)->getAddressString(), "/stage/dmx/last");
    // Every slot that was at 2 goes to 1, so "last" is delivered again and shows its new prefix on
    // a received message.
    feed (*location, std::vector<int> (512, 1));
    EXPECT_TRUE (takeOffers().contains ("/stage/dmx/last i 1"));
}

//==============================================================================
// Sending

TEST_F (DmxSendTest, LevelsAreLimitedToTheirRangeAndUnmappedChannelsSendNothing)
{
    // "wide" has 3 channels at 511, 512 and 513.
    auto* ns = addNamespace ("NS", { { "wide", "iii" } });
    auto* wide = subNode (*ns, 0);
    auto* root = addRunningRoot (ns, 1);
    // 510 + 1 = 511, so the third channel of "wide" falls just past the end of the universe.
    root->setAddressOffset (510);
    auto* instance = instanceOf (*root, *wide, AddressInstance::destinationSide);
    ASSERT_NE (instance, nullptr);
    auto* location = root->getDmxLocation();

    // Numbers are held within 0 to 255, fractions are cut off (12.7 gives 12), text is read as a
    // number and true counts as 1.
    const struct { juce::var value; int level; } cases[] = {
        { 300, 255 }, { -1, 0 }, { 256, 255 }, { 17, 17 }, { 12.7, 12 }, { juce::String ("99"), 99 }, { true, 1 },
    };

    for (const auto& c : cases)
    {
        // The 1 is for channel 512 and the 77 for 513. If channels wrapped around, the 77 would
        // turn up on channel 1.
        location->sendMessage ("/DMX/wide", "iii", { c.value, 1, 77 }, location, 1, instance);
        EXPECT_EQ (location->getSendLevel (511), c.level) << c.value.toString();
        EXPECT_EQ (location->getSendLevel (512), 1);
        EXPECT_EQ (location->getSendLevel (1), 0) << "channel 513 is not channel 1";
    }

    const auto packets = dataPackets (runFor (100));
    ASSERT_FALSE (packets.empty());
    // Index 510 is channel 511, which holds the level of the last row.
    EXPECT_EQ (packets.back().packet.slots[510], 1);
    EXPECT_EQ (packets.back().packet.slots[0], 0);

    // An offset read as negative puts channels below 1: they are not sent either.
    root->setAddressOffset (-2);
    // "wide" now covers channels -1, 0 and 1, so 4 and 5 are dropped and 6 lands on channel 1.
    location->sendMessage ("/DMX/wide", "iii", { 4, 5, 6 }, location, 1, instance);
    EXPECT_EQ (sendLevels (*location, 2), (std::vector<int> { 6, 0 }));
}

TEST_F (DmxSendTest, OnlyChangedLevelsAreTransmittedAndReceiveOnlyRootsSendNothing)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* dim = subNode (*ns, 0);
    auto* root = addRunningRoot (ns, 1);
    auto* instance = instanceOf (*root, *dim, AddressInstance::destinationSide);
    auto* location = root->getDmxLocation();

    location->sendMessage ("/DMX/dim", "i", { 50 }, location, 1, instance);
    EXPECT_EQ (dataPackets (runFor (100)).size(), 3u) << "a change goes out three times";

    location->sendMessage ("/DMX/dim", "i", { 50 }, location, 1, instance);
    EXPECT_TRUE (runFor (100).empty()) << "the same level again is no change";

    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setDirection (2);
    }

    // Read without another run: the terminations go out during the change of direction itself.
    EXPECT_EQ (sent.takeSent().size(), 3u) << "the source ended with its terminations";
    auto* stillHeld = instanceOf (*root, *dim, AddressInstance::destinationSide);
    ASSERT_EQ (stillHeld, instance);
    // The instance still exists, but the location has no source any more. The message is dropped
    // before it reaches the send levels, which keep the 50.
    location->sendMessage ("/DMX/dim", "i", { 60 }, location, 1, instance);
    EXPECT_EQ (location->getSendLevel (1), 50);
    EXPECT_TRUE (runFor (2000).empty());
}

TEST_F (DmxSendTest, DirectionZeroSendsLikeBoth)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRunningRoot (ns, 0);
    auto* instance = instanceOf (*root, *subNode (*ns, 0), AddressInstance::destinationSide);
    ASSERT_NE (instance, nullptr);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        instance->getTypeTagInstance (0)->setValue (33, false);
    }

    // Goes through the instance instead of calling sendMessage, so the step from the stored value
    // to the location is covered as well.
    instance->send (1);
    const auto packets = dataPackets (runFor (100));
    ASSERT_FALSE (packets.empty());
    EXPECT_EQ (packets.front().packet.slots[0], 33);
}

TEST_F (DmxSendTest, ANewUniverseTakesThePriorityAndTheUnicastDestinationAtOnce)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRoot();
    auto* location = root->getDmxLocation();
    // Set before applyDirection starts the source, so its very first packets must already carry
    // the priority and go to the unicast destination.
    location->setDmxPriority (150);
    location->setUnicastAddress ("127.0.0.1");
    location->setEnableUnicast (true);
    root->setNode (ns, false);

    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->applyDirection();
    }

    location->sendMessage ("/DMX/dim", "i", { 5 }, location, 1, instanceOf (*root, *subNode (*ns, 0), 1));
    const auto packets = runFor (100);
    ASSERT_FALSE (packets.empty());

    int unicast = 0;
    for (auto& s : packets)
    {
        EXPECT_EQ (s.packet.priority, 150);
        // The same levels go out by multicast and unicast, and the priority has to hold for both
        // kinds.
        unicast += s.multicast ? 0 : 1;
        if (! s.multicast)
            EXPECT_EQ (s.destination.toString(), "127.0.0.1");
    }

    // Makes sure that the check of the destination in the loop was reached at all.
    EXPECT_GT (unicast, 0);
}

TEST_F (DmxSendTest, PrioritiesOutsideTheRangeAreLimitedAndReported)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRunningRoot (ns, 1, 1, "Stage");
    auto* location = root->getDmxLocation();
    location->sendMessage ("/DMX/dim", "i", { 5 }, location, 1, instanceOf (*root, *subNode (*ns, 0), 1));
    location->setDmxPriority (250);
    const auto packets = runFor (900);

    ASSERT_FALSE (packets.empty());
    // The last packet is the one to look at, since a packet sent with the earlier priority would
    // not matter there.
    EXPECT_EQ (packets.back().packet.priority, 200);
    EXPECT_TRUE (consoleTexts().contains ("The sACN priority 250 of \"Stage_Location\" is outside 0-200: 200 is sent"));
}

TEST_F (DmxSendTest, UnicastAddressesNamingNoInterfaceKeepTheDestination)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRunningRoot (ns, 1);
    auto* location = root->getDmxLocation();
    const auto localhost = *SacnIpAddress::fromString ("127.0.0.1");

    location->setUnicastAddress ("127.0.0.1");
    EXPECT_EQ (location->getUnicastDestination(), localhost);

    location->sendMessage ("/DMX/dim", "i", { 5 }, location, 1, instanceOf (*root, *subNode (*ns, 0), 1));
    runFor (100);

    // This address comes from a range reserved for documentation, so no interface should have it.
    // The location then stays with the destination it had.
    location->setUnicastAddress ("203.0.113.99");
    EXPECT_EQ (location->getUnicastDestination(), localhost);
    EXPECT_TRUE (runFor (50).empty()) << "the stream at the kept destination goes on without a termination";

    location->setUnicastAddress ("");
    EXPECT_FALSE (location->getUnicastDestination().isValid());
    const auto packets = runFor (1000);
    int terminatedThere = 0;
    for (auto& s : packets)
    {
        // Multicast packets are passed over; what counts is what still goes to the removed
        // destination.
        if (s.multicast)
            continue;

        EXPECT_TRUE (s.packet.isStreamTerminated()) << "no data to a removed destination";
        ++terminatedThere;
    }

    EXPECT_EQ (terminatedThere, 3);
}

TEST_F (DmxSendTest, ARestartedSourceGoesOnWithTheLevelsSentBefore)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRunningRoot (ns, 3);
    auto* location = root->getDmxLocation();
    location->sendMessage ("/DMX/dim", "i", { 90 }, location, 1, instanceOf (*root, *subNode (*ns, 0), 1));
    runFor (100);

    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setDirection (1);
    }

    // No message is sent after the change, so the 90 in the first data packet can only come from
    // the levels the location kept.
    const auto packets = dataPackets (runFor (100));
    ASSERT_FALSE (packets.empty());
    // The cid is asked for after the change and thus belongs to the source that runs now.
    EXPECT_EQ (packets.front().packet.cid, location->getSourceCid());
    EXPECT_EQ (packets.front().packet.slots[0], 90);
}

TEST_F (DmxSendTest, OneLocationGoingLeavesTheOthersRunning)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* other = addNamespace ("Other", { { "dim", "i" } });
    auto* first = addRunningRoot (ns, 1, 1, "First");
    auto* second = addRunningRoot (other, 1, 2, "Second");
    ASSERT_EQ (network->getNumSources(), 2);

    controller.removeAddress (first);
    // Emptied before the delete, as an undo step could otherwise still refer to the removed root.
    controller.getCommandManager().clear();
    delete first;
    // The context serves all locations, so it must stay up as long as the second one needs it.
    EXPECT_TRUE (SacnContext::isSetUp());

    auto* location = second->getDmxLocation();
    location->sendMessage ("/DMX/dim", "i", { 8 }, location, 1, instanceOf (*second, *subNode (*other, 0), 1));
    const auto packets = dataPackets (runFor (100));
    ASSERT_FALSE (packets.empty());
    EXPECT_EQ (packets.front().packet.universe, 2);
    EXPECT_EQ (packets.front().packet.slots[0], 8);
}

TEST_F (DmxSendTest, SendsAreListedWhileTheMonitorListsOutgoingMessages)
{
    auto* ns = addNamespace ("NS", { { "dim", "i" } });
    auto* root = addRunningRoot (ns, 1);
    auto* location = root->getDmxLocation();
    auto* instance = instanceOf (*root, *subNode (*ns, 0), 1);

    settings.getOutgoingLogSwitchValue().setValue (true);
    location->sendMessage ("/DMX/dim", "i", { 5 }, location, 1, instance);
    settings.getOutgoingLogSwitchValue().setValue (false);
    location->sendMessage ("/DMX/dim", "i", { 6 }, location, 1, instance);
    // Both messages are sent before this drain, and only the first is listed. The switch therefore
    // counts at the moment of sending, not when the records are handed over.
    drain();

    ASSERT_EQ (owner.monitorRecords.size(), 1u);
    EXPECT_EQ (owner.monitorRecords[0].strings->addressPattern, "/DMX/dim");
    EXPECT_EQ (owner.monitorRecords[0].direction, outgoingMessage);
}
