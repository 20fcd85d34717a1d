/*
 * Checks how a DMX address tree numbers the type tags of its nodes as channels, and how a root's
 * direction and universe start and stop sACN sources and receivers. One channel map covers the
 * root and its sub-addresses: tags count up in tree order, offsets leave channels free, and edits
 * to the model lead to a new map. The later tests run roots on a recording network, whose sources,
 * receivers and packets show what the root's location has running. On running roots, direction and
 * universe are changed under the controller's model lock.
 */
#include "support/DmxFixture.h"

#include "Model/Namespaces/DefaultNamespaces.h"
#include "Program/ModelChecker.h"

#include <atomic>
#include <thread>

namespace
{
    using DmxAddressTest = DmxFixture;

    // Matches the cid as well as the terminated flag, because one recording can hold the packets
    // of an old source and of its successor.
    int countTerminated (const std::vector<RecordingSacnTransport::Sent>& packets, const juce::Uuid& cid)
    {
        return (int) std::count_if (packets.begin(), packets.end(), [&] (auto& s)
                                    { return s.packet.cid == cid && s.packet.isStreamTerminated(); });
    }
}

//==============================================================================
// Channel mapping

TEST_F (DmxAddressTest, ABuiltInNamespaceMapsNodeNToChannelN)
{
    auto* ns = DefaultNamespaces::buildDmxNamespace (factory, 3).release();
    controller.addDmxNodeRoot (ns, -1);
    auto* root = addRoot();
    root->setNode (ns, false);

    // Channels count from 1 and sub-nodes from 0, so channel 100 belongs to child 99. The map is
    // asked both ways, from node to channel and back.
    for (int n = 1; n <= 512; ++n)
    {
        auto* node = subNode (*ns, n - 1);
        ASSERT_EQ (node->getName(), juce::String (n));
        EXPECT_EQ (root->channelOfTypeTag (0, node), n);
        EXPECT_EQ (root->typeTagOfChannel (n).node.get(), node);
    }
}

TEST_F (DmxAddressTest, ARootWithoutAFreeNamespaceTakesTheBuiltInOneOfItsDirection)
{
    // Direction 0 is treated like 3. Both rows expect the same name, so a built-in namespace can
    // serve a second root while the first still has it.
    const struct { int direction; const char* name; } cases[] = {
        { 3, "DefaultBidirectionalDmxNamespace" }, { 1, "DefaultDestinationDmxNamespace" },
        { 2, "DefaultSourceDmxNamespace" }, { 0, "DefaultBidirectionalDmxNamespace" },
    };

    createBuiltIns();

    for (const auto& c : cases)
    {
        auto* root = addRoot ("Universe" + juce::String (c.direction));
        {
            const juce::ScopedLock ml (controller.getModelLock());
            // The value is written first, because applyDirection chooses the namespace by it.
            root->getDirectionValue() = c.direction;
            root->applyDirection();
        }

        auto* ns = root->getNode();
        ASSERT_NE (ns, nullptr) << c.direction;
        EXPECT_EQ (ns, container->getDefaultDmxNamespace (c.direction)) << c.direction;
        EXPECT_EQ (DefaultNamespaces::dmxNamespaceName (c.direction), c.name);
        EXPECT_EQ (root->channelOfTypeTag (0, subNode (*ns, 0)), 1) << c.direction;
        EXPECT_EQ (root->channelOfTypeTag (0, subNode (*ns, 511)), 512) << c.direction;
    }
}

TEST_F (DmxAddressTest, TypeTagsOfTheFirstSignatureTakeChannelsInTreeOrder)
{
    // "a" before its sub-node "a1"; "empty" takes none but its sub-node does; only the
    // first signature of "b" counts.
    auto* ns = addNamespace ("NS", { { "a", "ii" } });
    auto* a1 = addNode (*subNode (*ns, 0), "a1", "i");
    auto* empty = addNode (*ns, "empty", "");
    auto* e1 = addNode (*empty, "e1", "i");
    auto* b = addNode (*ns, "b", "iii");
    b->addTypeTagString (factory.createTypeTagString ("b2", "f", {}).release());

    auto* root = addRoot();
    root->setNode (ns, false);
    auto* a = subNode (*ns, 0);

    // The count runs: "a" 1-2, "a1" 3, "e1" 4 and "b" 5-7.
    EXPECT_EQ (root->channelOfTypeTag (0, a), 1);
    EXPECT_EQ (root->channelOfTypeTag (1, a), 2);
    EXPECT_EQ (root->channelOfTypeTag (0, a1), 3);
    EXPECT_EQ (root->channelOfTypeTag (0, e1), 4);
    EXPECT_EQ (root->channelOfTypeTag (2, b), 7);
    // Index 3 lies past the three tags of b's first signature. Since channels start at 1, 0 can
    // stand for "no channel".
    EXPECT_EQ (root->channelOfTypeTag (3, b), 0);
    EXPECT_EQ (root->getChannelMap()->getNumMappedSlots(), 7);

    // Channel 6 is the second of b's three, hence index 1. The slot also gives the range of the
    // whole node, 5 to 7, so one channel is enough to find all values of its message.
    const auto slot = root->typeTagOfChannel (6);
    EXPECT_EQ (slot.node.get(), b);
    EXPECT_EQ (slot.typeTagIndex, 1);
    EXPECT_EQ (slot.firstChannel, 5);
    EXPECT_EQ (slot.channelCount, 3);
}

TEST_F (DmxAddressTest, ASubAddressLeavesItsOffsetFreeAfterTheRootsChannels)
{
    auto* ns = DefaultNamespaces::buildDmxNamespace (factory, 3).release();
    // Later children move up after each removal, so taking out index 20 again and again leaves the
    // first 20 nodes, on channels 1 to 20.
    while (ns->getSubNodeList()->getNumChildren() > 20)
        ns->removeSubNode (subNode (*ns, 20), true);
    controller.addDmxNodeRoot (ns, -1);
    auto* fixture = addNamespace ("Fixture", { { "rgb", "iii" } });
    auto* rgb = subNode (*fixture, 0);

    auto* root = addRoot();
    root->setNode (ns, false);
    auto* sub = new DmxAddress ("DMX Address", &controller, true);
    sub->setAddressOffset (10);
    controller.addAddress (sub, root, -1);
    sub->setNode (rgb, false);

    // The root's 20 channels, then 10 left free: 20 + 10 + 1 = 31.
    EXPECT_EQ (sub->channelOfTypeTag (0, rgb), 31);
    EXPECT_EQ (sub->channelOfTypeTag (1, rgb), 32);
    EXPECT_EQ (sub->channelOfTypeTag (2, rgb), 33);
    EXPECT_EQ (sub->findRoot(), root);
    // The sub-address answers with the location of its root, so both share one universe.
    EXPECT_EQ (sub->getLocation(), root->getLocation());

    // Any offset of the tree moves every channel behind it at once.
    sub->setAddressOffset (0);
    // Without the gap "rgb" follows the root's nodes directly, at 20 + 1 = 21. The root is asked
    // this time, as its map covers the sub-address too.
    EXPECT_EQ (root->channelOfTypeTag (0, rgb), 21);
    // The root's own offset shifts the entire tree: its first node to 5 + 1 = 6 and "rgb" to 5 +
    // 20 + 1 = 26.
    root->setAddressOffset (5);
    EXPECT_EQ (root->channelOfTypeTag (0, subNode (*ns, 0)), 6);
    EXPECT_EQ (root->channelOfTypeTag (0, rgb), 26);
}

TEST_F (DmxAddressTest, ModelEditsRemapTheRoot)
{
    auto* ns = addNamespace ("NS", { { "one", "iii" }, { "two", "iii" } });
    auto* one = subNode (*ns, 0);
    auto* two = subNode (*ns, 1);
    auto* root = addRoot();
    root->setNode (ns, false);

    // "two" now comes first with channels 1-3, which puts "one" at 4.
    controller.moveNode (one, ns, 1);
    EXPECT_EQ (root->channelOfTypeTag (0, two), 1);
    EXPECT_EQ (root->channelOfTypeTag (0, one), 4);

    // The new tag goes to the end of "two" and takes channel 4, pushing "one" to 5.
    controller.addTypeTag (new TypeTag (0, "extra", &controller), two->getTypeTagString (0));
    EXPECT_EQ (root->channelOfTypeTag (3, two), 4);
    EXPECT_EQ (root->channelOfTypeTag (0, one), 5);

    controller.removeNode (two);
    EXPECT_EQ (root->channelOfTypeTag (0, one), 1);
    // The removed node can still be asked about, but has no channel any more.
    EXPECT_EQ (root->channelOfTypeTag (0, two), 0);
}

TEST_F (DmxAddressTest, LookupsLeaveTheMapAsItIs)
{
    auto* ns = addNamespace ("NS", { { "one", "iii" } });
    auto* other = addNamespace ("Other", { { "x", "i" } });
    auto* root = addRoot();
    root->setNode (ns, false);
    // Kept for the comparison of the pointers below: a map built anew would be another object,
    // even with equal content.
    const auto before = root->getChannelMap();

    // Four kinds of miss follow: a node outside the tree, an index past the node's tags, a channel
    // that nothing uses and a number beyond any DMX universe. Nodes answer with 0, channels with a
    // slot whose node is null.
    EXPECT_EQ (root->channelOfTypeTag (0, subNode (*other, 0)), 0);
    EXPECT_EQ (root->channelOfTypeTag (7, subNode (*ns, 0)), 0);
    EXPECT_EQ (root->typeTagOfChannel (100).node.get(), nullptr);
    EXPECT_EQ (root->typeTagOfChannel (9999).node.get(), nullptr);

    EXPECT_EQ (root->getChannelMap(), before);
    EXPECT_EQ (before->getNumMappedTypeTags(), 3);
    EXPECT_EQ (before->getNumMappedSlots(), 3);
}

TEST_F (DmxAddressTest, ReadersNeverMeetAMapBeingRebuilt)
{
    auto* ns = DefaultNamespaces::buildDmxNamespace (factory, 3).release();
    controller.addDmxNodeRoot (ns, -1);
    auto* root = addRoot();
    root->setNode (ns, false);
    auto* node = subNode (*ns, 99);

    std::atomic<bool> stop { false };
    // The reader thread only counts what is wrong; the result is judged on the test's thread after
    // the join.
    std::atomic<int> wrong { 0 };

    std::thread reader ([&]
    {
        while (! stop)
        {
            // Both lookups use this one map. Asking the root twice could meet two maps, one from
            // each side of an offset change, and give a mismatch although each map is right in
            // itself.
            const auto map = root->getChannelMap();
            const auto channel = map->channelOf (node, 0);
            const auto* slot = map->slotOf (channel);

            // Child 99 is on channel 100 with offset 0 and on 103 with offset 3. Any other number,
            // or a slot that does not lead back to the node, would come from an unfinished map.
            if ((channel != 100 && channel != 103) || slot == nullptr || slot->node.get() != node)
                ++wrong;
        }
    });

    // Each pass changes the offset, as even passes set 3 and odd ones 0, so the map is replaced
    // again and again under the reader.
    for (int i = 0; i < 300; ++i)
        root->setAddressOffset (i % 2 == 0 ? 3 : 0);

    // Set before the join, because the reader loops until it sees the flag.
    stop = true;
    reader.join();
    EXPECT_EQ (wrong.load(), 0);
}

//==============================================================================
// Direction and universe

TEST_F (DmxAddressTest, ApplyingADirectionBindsAFreeNamespaceOnlyWhenTheRootHasNone)
{
    auto* free = addNamespace ("Free", { { "one", "i" } });
    auto* root = addRoot();
    // The root has no namespace yet, so it takes the free one. The new root's own direction gives
    // the node an instance on both sides.
    root->applyDirection();
    ASSERT_EQ (root->getNode(), free);
    EXPECT_NE (instanceOf (*root, *subNode (*free, 0), AddressInstance::destinationSide), nullptr);
    EXPECT_NE (instanceOf (*root, *subNode (*free, 0), AddressInstance::sourceSide), nullptr);

    // A direction change keeps the namespace and the instances that entities hold.
    auto* user = addNamespace ("User", { { "par", "iii" } });
    auto* par = subNode (*user, 0);
    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setNode (user, true);
    }
    controller.getCommandManager().commit();
    auto* held = instanceOf (*root, *par, AddressInstance::destinationSide);
    ASSERT_NE (held, nullptr);
    auto* entity = new TestEntity ("Matrix", &controller);
    controller.addMappingEntity (entity, -1);
    entity->insertDestinationInstance (held, -1);

    // Direction 2 is the telling step: a root that only receives gets no destination instances of
    // its own, but the one held by the entity must survive as the same object, so that the
    // entity's reference stays good.
    for (int direction : { 1, 2, 3 })
    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setDirection (direction);
        EXPECT_EQ (root->getNode(), user) << direction;
        EXPECT_EQ (instanceOf (*root, *par, AddressInstance::destinationSide), held) << direction;
        EXPECT_TRUE (entity->hasDestinationInstance (held)) << direction;
        EXPECT_FALSE (held->isDeleted()) << direction;
    }
}

TEST_F (DmxAddressTest, AReceivingRootGetsTheInstancesOfANewDirection)
{
    auto* ns = addNamespace ("NS", { { "par", "iii" } });
    auto* par = subNode (*ns, 0);
    auto* root = addRunningRoot (ns, 2);
    EXPECT_EQ (instanceOf (*root, *par, AddressInstance::destinationSide), nullptr);

    const juce::ScopedLock ml (controller.getModelLock());
    // Going from 2 to 3 adds the side that was missing; no new setNode is needed for it.
    root->setDirection (3);
    EXPECT_NE (instanceOf (*root, *par, AddressInstance::destinationSide), nullptr);
}

TEST_F (DmxAddressTest, TheDirectionDecidesOnSourceAndReceiver)
{
    // 1 sends, 2 receives, any other value does both.
    const struct { int direction; int sources; size_t receivers; } cases[] = {
        { 1, 1, 0 }, { 2, 0, 1 }, { 3, 1, 1 }, { 0, 1, 1 }, { 7, 1, 1 }
    };

    auto* ns = addNamespace ("NS", { { "one", "i" } });
    auto* root = addRunningRoot (ns);

    // One root passes through all rows, so each step must also stop what the row before left
    // running: from 1 to 2 the source goes and a receiver comes.
    for (const auto& c : cases)
    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setDirection (c.direction);
        auto* location = root->getDmxLocation();
        EXPECT_EQ (network->getNumSources(), c.sources) << c.direction;
        EXPECT_EQ (network->getReceivers().size(), c.receivers) << c.direction;
        EXPECT_EQ (location->hasSource(), c.sources == 1) << c.direction;
        EXPECT_EQ (location->hasReceiver(), c.receivers == 1) << c.direction;
    }
}

TEST_F (DmxAddressTest, AUniverseChangeStartsANewSourceWithANewCid)
{
    auto* ns = addNamespace ("NS", { { "one", "i" } });
    auto* root = addRunningRoot (ns, 1);
    auto* location = root->getDmxLocation();
    auto* instance = instanceOf (*root, *subNode (*ns, 0), AddressInstance::destinationSide);
    ASSERT_NE (instance, nullptr);

    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        instance->getTypeTagInstance (0)->setValue (40, false);
    }

    // Sent before the change, so that the old source has a stream to end and there is a level for
    // the new one to take over.
    instance->send (1);
    runFor (100);
    const auto before = location->getSourceCid();

    {
        const juce::ScopedLock ml (controller.getModelLock());
        root->setUniverse (9);
    }

    const auto after = location->getSourceCid();
    EXPECT_NE (after, before);
    EXPECT_EQ (network->getNumSources(), 1);
    EXPECT_TRUE (network->getReceivers().empty());

    // The old stream ends; the new one carries on with the levels on universe 9.
    const auto packets = runFor (100);
    EXPECT_EQ (countTerminated (packets, before), 3);
    // Without a packet of the new source the loop below would check nothing and still pass.
    ASSERT_TRUE (std::any_of (packets.begin(), packets.end(), [&] (auto& s) { return s.packet.cid == after; }));

    for (auto& s : packets)
    {
        if (s.packet.cid != after)
            continue;

        EXPECT_EQ (s.packet.universe, 9);
        EXPECT_EQ (s.packet.slots[0], 40);
    }
}

TEST_F (DmxAddressTest, AUniverseOutsideTheRangeIsReportedAndStartsNothing)
{
    auto* ns = addNamespace ("NS", { { "one", "i" } });
    auto* root = addRunningRoot (ns, 3, 0, "Stage");

    EXPECT_EQ (network->getNumSources(), 0);
    EXPECT_TRUE (network->getReceivers().empty());
    EXPECT_TRUE (consoleTexts().contains ("DMX universe 0 of \"Stage\" is outside 1-63999: nothing is sent or received on it"));

    const juce::ScopedLock ml (controller.getModelLock());
    // The upper limit itself is still valid. The root was given both directions, so a source and a
    // receiver start together.
    root->setUniverse (63999);
    EXPECT_EQ (network->getNumSources(), 1);
    EXPECT_EQ (network->getReceivers().size(), 1u);
}

TEST_F (DmxAddressTest, TheOwnLocationIsNamedAfterTheRoot)
{
    auto* root = addRoot ("Stage");
    auto* location = root->getDmxLocation();
    ASSERT_NE (location, nullptr);
    // The name is made from the root's and "_Location", and it follows when the root is renamed.
    EXPECT_EQ (location->getName(), "Stage_Location");
    EXPECT_EQ (location->getRootOscAddress(), "DMX");
    EXPECT_EQ (location->getParent(), root);
    EXPECT_EQ (location->getDmxAddressRoot(), root);

    root->setName ("Front");
    EXPECT_EQ (location->getName(), "Front_Location");
}

TEST_F (DmxAddressTest, RemovingTheRootEndsItsUniverseAndUndoStartsItAgain)
{
    auto* ns = addNamespace ("NS", { { "one", "i" } });
    auto* root = addRunningRoot (ns);
    ASSERT_EQ (network->getNumSources(), 1);

    controller.removeAddress (root);
    EXPECT_EQ (network->getNumSources(), 0);
    EXPECT_TRUE (network->getReceivers().empty());

    // The root object outlives its removal. Adding the same pointer again is enough to restart
    // both ends, without another setNode or applyDirection.
    controller.addAddress (root, nullptr, -1);
    EXPECT_EQ (network->getNumSources(), 1);
    EXPECT_EQ (network->getReceivers().size(), 1u);
}

TEST_F (DmxAddressTest, ARootGivenALocationIsOfferedToExpandersUntilItGoes)
{
    createBuiltIns();
    auto* offered = container->getExpanderAddressCollection();
    auto* root = addRoot ("Stage");
    auto* own = root->getDmxLocation();
    EXPECT_EQ (offered->indexOfChild (root), -1);

    // Another DMX location replaces the own one, which asks to be deleted.
    auto* other = dynamic_cast<DmxLocation*> (factory.createLocation (Location::dmx).release());
    ASSERT_NE (other, nullptr);
    // The new location becomes a child of the root first and is then chosen as the one in use.
    root->insertChild (other, -1, true);
    root->setLocation (other, false);
    EXPECT_EQ (root->getLocation(), other);
    EXPECT_EQ (other->getDmxAddressRoot(), root);
    // The old location is only asked to go and not deleted on the spot, so the pointer can still
    // be read here.
    EXPECT_TRUE (own->isDeletionRequested());
    EXPECT_GE (offered->indexOfChild (root), 0);

    controller.removeAddress (root);
    // The history is emptied before the delete, so that no undo step is left to bring back a root
    // that no longer exists.
    controller.getCommandManager().clear();
    delete root;
    EXPECT_EQ (offered->indexOfChild (root), -1) << "no reference to a root that is gone";
}

TEST_F (DmxAddressTest, TheFactoryMakesDmxLocationsAndCopiesSubAddressesButNoRoots)
{
    auto made = factory.createLocation (Location::dmx);
    auto* location = dynamic_cast<DmxLocation*> (made.get());
    ASSERT_NE (location, nullptr);
    EXPECT_EQ (location->getRootOscAddress(), "DMX");
    EXPECT_EQ (location->getUnicastAddressValue().toString(), "");
    EXPECT_EQ (location->getEffectivePriority(), 100);
    EXPECT_FALSE (location->hasSource());
    EXPECT_EQ (factory.duplicateLocation (*location), nullptr);

    auto* root = addRoot();
    auto* sub = new DmxAddress ("Fixture", &controller, true);
    sub->setAddressOffset (12);
    controller.addAddress (sub, root, -1);

    auto copy = factory.duplicateAddress (*sub);
    ASSERT_NE (dynamic_cast<DmxAddress*> (copy.get()), nullptr);
    EXPECT_EQ (static_cast<DmxAddress*> (copy.get())->getAddressOffset(), 12);
    EXPECT_EQ (copy->getNode(), nullptr);
    // The factory gives null for a root, although clone does work on one, as the next test shows.
    EXPECT_EQ (factory.duplicateAddress (*root), nullptr);
}

TEST_F (DmxAddressTest, ACopyHasNeitherNodeNorLocation)
{
    auto* ns = addNamespace ("NS", { { "one", "i" } });
    auto* root = addRunningRoot (ns, 1, 4);
    std::unique_ptr<Comp::Component> copy (root->clone());
    auto* copied = dynamic_cast<DmxAddressRoot*> (copy.get());

    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->getNode(), nullptr);
    EXPECT_EQ (copied->getLocation(), nullptr);
    // Universe and direction are plain settings and go along with the copy, unlike the node, the
    // location and the instances.
    EXPECT_EQ (copied->getUniverse(), 4);
    EXPECT_EQ (copied->getDirection(), 1);
    EXPECT_EQ (copied->getNumAddressInstances(), 0);
    // This is the original's source. Without a location the copy opens no second stream on
    // universe 4.
    EXPECT_EQ (network->getNumSources(), 1);
}
