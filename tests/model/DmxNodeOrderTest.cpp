/*
 * Feeds levels into one DMX universe and reads what a second one sends, to pin that channels go to
 * leaves by their order in the tree. Levels enter at the source address, reach the cell entity
 * through the source instance of "one", are written to the destination instance of "qel" and leave
 * on the destination universe. A leaf is three channels wide, so its place decides between
 * channels 1-3 and 4-6. The steps of the test build on one another: levels sent earlier stay in
 * the destination universe and are part of the later expectations.
 */
#include "support/DmxFixture.h"

namespace
{
    /** Joins type-tag instance i of its one source instance to type-tag instance i of
        its one destination instance, as a matrix's cells do, and sends the destination. */
    class CellEntity final : public MappingEntity
    {
    public:
        CellEntity (const juce::String& name, Controller* c) : MappingEntity (name, c, true) {}
        CellEntity (const CellEntity& other) : juce::Value::Listener(), MappingEntity (other) {}
        Comp::Component* clone() const override { return new CellEntity (*this); }

        void removeSource (AddressInstance*) override {}
        void removeDestination (AddressInstance*) override {}
        int getMappingEntityType() const override { return matrixKind; }
        bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&, juce::uint64) override { return false; }

        bool handleMessage (const juce::String&, const juce::String&, const juce::Array<juce::var>& values, Location*,
                            AddressInstance* instance, juce::uint64 timeTag) override
        {
            auto* destination = getDestinationInstance (0);

            // A message from another instance, a message without an instance and a missing
            // destination all end here with false, before a value is written or sent.
            if (instance == nullptr || instance != getSourceInstance (0) || destination == nullptr)
                return false;

            // The shorter side sets the bound: surplus values are dropped, and surplus type tags
            // keep the value they had. The values are all written before the single send below, so
            // they leave together.
            for (int i = 0; i < juce::jmin (values.size(), destination->getNumTypeTagInstances()); ++i)
                destination->getTypeTagInstance (i)->setMessageValue (values[i]);

            destination->send (timeTag);
            return true;
        }
    };

    /** Two DMX roots on universe 1, each bound to a namespace root/root_one/{one, first}
        of "iii" leaves (the second relabelled root_qel/{qel, second}), and a cell entity
        from the first root's source "one" to the second root's destination "qel". */
    class DmxNodeOrderTest : public DmxFixture
    {
    protected:
        DmxNodeRoot* createTestNamespace (const juce::String& rootName, const juce::String& middle,
                                          const juce::String& firstLeaf, const juce::String& secondLeaf)
        {
            // Builds a leaf with three integer tags, which makes it three channels wide. Each
            // tag's range runs from 0 to 255, the span of one DMX level.
            auto makeLeaf = [this] (const juce::String& name)
            {
                auto* tts = new TypeTagString ("TTS", &controller, true);

                for (auto* id : { "TT1", "TT2", "TT3" })
                {
                    auto* tag = new TypeTag (0, id, &controller);
                    tag->setType ("i");
                    tag->setUseRanges (true);
                    tag->setRangeFrom (0.0);
                    tag->setRangeTo (255.0);
                    controller.addTypeTag (tag, tts);
                }

                auto* leaf = new DmxNode (name, Node::continuous, 3, &controller, true);
                controller.addTypeTagString (tts, leaf);
                return leaf;
            };

            auto* one = makeLeaf (firstLeaf);
            auto* first = makeLeaf (secondLeaf);
            auto* root = new DmxNodeRoot (rootName, 3, &controller, true);
            controller.addDmxNodeRoot (root, -1);
            auto* rootOne = new DmxNode (middle, Node::continuous, 3, &controller, true);
            controller.addNode (rootOne, root, -1);
            // The order of these two calls is the channel order: -1 appends, so the first leaf
            // gets channels 1-3 and the second 4-6.
            controller.addNode (one, rootOne, -1);
            controller.addNode (first, rootOne, -1);
            EXPECT_EQ (subNode (*rootOne, 0), one);
            EXPECT_EQ (subNode (*rootOne, 1), first);
            return root;
        }

        void moveFirstLeaf (Node& namespaceRoot)
        {
            auto* middle = subNode (namespaceRoot, 0);
            auto* leaf = subNode (*middle, 0);
            // Of two leaves, index 1 is the last place, so the other leaf slides to index 0 and
            // takes over channels 1-3.
            controller.moveNode (leaf, middle, 1);
            EXPECT_EQ (subNode (*middle, 1), leaf);
        }

        // Pads its own copy of the levels to a whole universe: { 11, 22, 33 } becomes these three
        // followed by 509 zeros. A channel left out of the list is therefore fed as 0, not left as
        // it was.
        void feedChannels (std::vector<int> levels)
        {
            levels.resize (512);
            feed (*source->getDmxLocation(), levels);
        }

        std::vector<int> destinationLevels() { return sendLevels (*destination->getDmxLocation(), 6); }

        DmxAddressRoot* source = nullptr;
        DmxAddressRoot* destination = nullptr;
        DmxNodeRoot* sourceNamespace = nullptr;
        DmxNodeRoot* destinationNamespace = nullptr;
    };
}

TEST_F (DmxNodeOrderTest, ChannelsFollowTheNodeOrderFromReceivedToSentUniverse)
{
    source = addRoot ("Address");
    sourceNamespace = createTestNamespace ("Node", "root_one", "one", "first");
    source->setNode (sourceNamespace, true);

    auto* cells = new CellEntity ("MatrixME", &controller);
    EXPECT_EQ (model->getNumMappingEntities(), 0);
    controller.addMappingEntity (cells, -1);
    EXPECT_EQ (model->getNumMappingEntities(), 1);

    // Needs the node bound above, since the instances belong to that binding. Index 2 is expected
    // to be the source side of the first leaf; the destination address below uses index 0, the
    // destination side of its own first leaf.
    auto* from = source->getAddressInstance (2);
    ASSERT_NE (from, nullptr);
    EXPECT_EQ (from->getDirection(), AddressInstance::sourceSide);
    cells->insertSourceInstance (from, -1);
    from->updateAddressString();
    EXPECT_EQ (from->getAddressString(), "/DMX/root_one/one");

    destination = addRoot ("Address2");
    destinationNamespace = createTestNamespace ("Node2", "root_qel", "qel", "second");
    destination->setNode (destinationNamespace, true);
    auto* to = destination->getAddressInstance (0);
    ASSERT_NE (to, nullptr);
    EXPECT_EQ (to->getDirection(), AddressInstance::destinationSide);
    cells->insertDestinationInstance (to, -1);
    EXPECT_EQ (to->getAddressString(), "/DMX/root_qel/qel");

    EXPECT_EQ (destinationLevels(), (std::vector<int> { 0, 0, 0, 0, 0, 0 }));

    feedChannels ({ 11, 22, 33 });
    EXPECT_EQ (destinationLevels(), (std::vector<int> { 11, 22, 33, 0, 0, 0 }));

    // "qel" moves behind "second": it now sends on channels 4-6; 1-3 keep their levels.
    moveFirstLeaf (*destinationNamespace);
    feedChannels ({ 44, 55, 66 });
    EXPECT_EQ (destinationLevels(), (std::vector<int> { 11, 22, 33, 44, 55, 66 }));

    // "one" moves behind "first": channels 1-3 are "first"'s, which no cell uses.
    moveFirstLeaf (*sourceNamespace);
    // The padding feeds 0 on channels 4-6, where "one" now sits. They were 0 in the feed before as
    // well, so "one" has no change to pass on and the destination keeps its levels.
    feedChannels ({ 77, 88, 99 });
    EXPECT_EQ (destinationLevels(), (std::vector<int> { 11, 22, 33, 44, 55, 66 }));

    // A change on "one"'s channels sends its whole value set, the unchanged slot too.
    feedChannels ({ 77, 88, 99, 0, 88, 99 });
    // Channel 4 is the proof: its 0 is the same as in the previous feed, yet it replaces the 44
    // left in the destination universe.
    EXPECT_EQ (destinationLevels(), (std::vector<int> { 11, 22, 33, 0, 88, 99 }));

    source->setNode (nullptr, false);
    destination->setNode (nullptr, false);
}
