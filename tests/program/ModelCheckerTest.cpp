/*
 * Checks the answers a ModelChecker gives about a document: unique names among siblings, who uses
 * a node, location or instance, lookups by path and ID, type tag codes, and what clip lanes play
 * or hold for a target. The fixtures complete a small component tree before the test body runs,
 * and the tests then query it, often changing it between queries, so later checks in a test depend
 * on the earlier ones. Several results are compared as whole arrays, which makes the order of the
 * walk through the model part of what is checked.
 */
#include "support/EngineFixture.h"
#include "support/ModelFixture.h"

#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CommandManager.h"

namespace
{
    class UniqueNames : public EngineFixture
    {
    protected:
        // Returns the name a newcomer would get among the given siblings. The newcomer is already
        // in the parent when the question is asked, so it adds one to the child count that the
        // numbering uses. It enters as "x", a name that no row uses.
        juce::String uniqueAmong (const juce::StringArray& siblings, const juce::String& name)
        {
            Comp::Composite parent ("P", &controller);

            for (auto& s : siblings)
                parent.insertChild (new Comp::Composite (s, &controller), -1, false);

            auto* newcomer = new Comp::Composite ("x", &controller);
            parent.insertChild (newcomer, -1, false);
            return checker.makeUniqueName (name, newcomer);
        }
    };
}

TEST_F (UniqueNames, Table)
{
    struct Case { juce::StringArray siblings; juce::String name; juce::String expected; };
    // A taken name without a number at its end first tries 1. A number at the end is replaced by
    // the child count and then counted up. "Node" beside "Node" and "Node1" shows both: Node1 is
    // taken, so the count of 3 gives Node3. "5" loses all its text and becomes "2", the count of
    // two children. Digits inside a name stay, as in "a2b1". The text "nullptr" is treated as
    // "new".
    const Case cases[] = {
        { { "Node" }, "Node", "Node1" },
        { { "Other" }, "Node", "Node" },
        { { "Node1", "a", "b", "c" }, "Node1", "Node5" },              // 5 children with the newcomer
        { { "Node1", "Node5", "b", "c" }, "Node1", "Node6" },          // counts up until free
        { { "Node", "Node1" }, "Node", "Node3" },
        { {}, "nullptr", "new" },
        { { "new" }, "nullptr", "new1" },
        { { "" }, "", "1" },
        { { "5" }, "5", "2" },
        { { "a2b" }, "a2b", "a2b1" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (uniqueAmong (c.siblings, c.name), c.expected) << c.siblings.joinIntoString (",") << " / " << c.name;
}

TEST_F (UniqueNames, LongListsAnswerFromTheirNamesAsTheyChange)
{
    // Past a few dozen children the list keeps an index of their names: it must follow
    // insertions, removals and renames (through setName and through the ID Value).
    Comp::Composite list ("L", &controller);

    for (int i = 0; i < 100; ++i)
        list.insertChild (new Comp::Composite ("n" + juce::String (i), &controller), -1, false);

    // Child 101, after n0 to n99. A taken "n7" therefore turns into "n101", the child count in
    // place of its number.
    auto* last = new Comp::Composite ("x", &controller);
    list.insertChild (last, -1, false);
    EXPECT_EQ (checker.makeUniqueName ("n7", last), "n101");
    EXPECT_EQ (checker.makeUniqueName ("x", last), "x") << "its own name is not taken by itself";

    // Position 7 holds n7. Renaming it has to free the old name and take the new one at once, so
    // both are asked for.
    auto* seven = list.getChild (7);
    seven->setName ("renamed");
    EXPECT_EQ (checker.makeUniqueName ("n7", last), "n7");
    EXPECT_EQ (checker.makeUniqueName ("renamed", last), "renamed1");

    // This child was n8 and takes the name n7 through its ID Value, without setName(), so the list
    // must notice this way of renaming too.
    list.getChild (8)->getIDValue().setValue ("n7");
    EXPECT_EQ (checker.makeUniqueName ("n7", last), "n101");

    // The only holder of n7 leaves, so the name is free again.
    list.removeChild (list.getChild (8), true, false);
    EXPECT_EQ (checker.makeUniqueName ("n7", last), "n7");

    // With true as the last argument, the insertion makes the name unique by itself: "x" is taken
    // by the child added earlier, so the new one arrives as "x1".
    list.insertChild (new Comp::Composite ("x", &controller), -1, true);
    EXPECT_EQ (list.getChild (list.getNumChildren() - 1)->getName(), "x1");

    // n2 was a child before the clear. If its name stayed in the index, the lone new child would
    // be refused a name that is free.
    list.clearChildren (true);
    auto* alone = new Comp::Composite ("n1", &controller);
    list.insertChild (alone, -1, false);
    EXPECT_EQ (checker.makeUniqueName ("n2", alone), "n2");
}

// No parent means no siblings to compare with, so the wanted name comes back unchanged.
TEST_F (UniqueNames, AComponentWithoutParentKeepsItsName)
{
    Comp::Composite alone ("Node", &controller);
    EXPECT_EQ (checker.makeUniqueName ("Node", &alone), "Node");
}

TEST (JoinAddressPattern, DropsEmptyPartsAndCounts)
{
    // Empty and blank parts are dropped before the limit applies: a limit of 2 gives "/a/b"
    // although "b" is the fourth entry. A limit of -1, or one above the three parts that remain,
    // takes them all, and an empty list still gives "/".
    const juce::StringArray parts { "", "a", "  ", "b", "c" };
    EXPECT_EQ (Controller::joinAddressPattern (parts, 2), "/a/b");
    EXPECT_EQ (Controller::joinAddressPattern (parts, -1), "/a/b/c");
    EXPECT_EQ (Controller::joinAddressPattern (parts, 9), "/a/b/c");
    EXPECT_EQ (Controller::joinAddressPattern ({}, -1), "/");
}

TEST (ModelCheckerNames, AddressToNameStripsOuterSlashesAndJoinsTheRest)
{
    struct Case { const char* text; const char* name; };
    // Slashes at either end go, however many there are, while each inner one becomes its own
    // underscore: "//x//y//" gives "x__y" with two.
    const Case cases[] = {
        { "/a/b/", "a_b" }, { "a/b", "a_b" }, { "///", "" }, { "", "" }, { "//x//y//", "x__y" }, { "plain", "plain" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ModelChecker::addressToName (c.text), juce::String (c.name)) << c.text;
}

//==============================================================================

namespace
{
    /** ModelFixture's document with a second namespace Other → z and a group entity G
        holding a matrix entity M. */
    class ModelQueries : public ModelFixture
    {
    protected:
        // The base fixture already supplies Namespace with x and y below it, and an address bound
        // to that root. The second root gives the tests a node outside that branch, and the nested
        // entity lets them see whether a walk goes down into groups.
        ModelQueries()
        {
            other = new NodeRoot ("Other", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (other, -1);
            z = new Node ("z", Node::continuous, 3, &controller, true);
            other->insertSubNode (z, -1);

            group = new TestEntity ("G", &controller, MappingEntity::groupControllerKind, true);
            model->insertMappingEntity (group, -1);
            member = new TestEntity ("M", &controller, MappingEntity::matrixKind);
            group->addSubEntity (member);
        }

        // Plain pointers for the tests to compare with; this class does not delete them.
        NodeRoot* other = nullptr;
        Node* z = nullptr;
        TestEntity* group = nullptr;
        TestEntity* member = nullptr;
    };
}

TEST_F (ModelQueries, AddressesUsingANodeAreThoseBoundToItOrAnAncestor)
{
    auto* onY = new TestAddress ("OnY", &controller, Address::oscRootAddress, true);
    model->insertAddress (onY, -1);
    onY->setNode (y, false);
    auto* sub = new TestAddress ("Sub", &controller);
    onY->insertSubAddress (sub, -1);
    sub->setNode (x, false);

    // A binding counts for its own node and for the nodes below it. Asking for y finds address (on
    // the root), onY (on y) and sub (on x). Asking for the root finds address alone, because
    // bindings further down do not count upwards. A parent address comes before its sub-address in
    // the result.
    struct Case { Node* node; juce::Array<Address*> expected; };
    const Case cases[] = {
        { root, { address } },
        { x, { address, sub } },
        { y, { address, onY, sub } },
        { z, {} },
    };

    for (const auto& c : cases)
    {
        juce::Array<Address*> found;
        checker.findAddressesUsingNode (c.node, found);
        EXPECT_EQ (found, c.expected) << c.node->getName();
    }

    // The finder adds to the array it is given and does not empty it, so address, already present,
    // must not appear twice.
    juce::Array<Address*> found { address };
    checker.findAddressesUsingNode (y, found);
    EXPECT_EQ (found, (juce::Array<Address*> { address, onY, sub })) << "entries already listed are skipped";
}

// One instance is shared and one is not: source sits in the matrix entity M and in the controller
// entity C, destination in the group G. This lets the checks below tell apart the order, the
// duplicates and the filter by entity kind.
TEST_F (ModelQueries, CollectorsOfLocationsStringsAndEntities)
{
    auto* tts = makeSignature ("f");
    auto* source = makeInstance (tts, 2);
    auto* destination = makeInstance (tts, 1);
    member->insertSourceInstance (source, -1);
    group->insertDestinationInstance (destination, -1);
    auto* controllerKind = new TestEntity ("C", &controller, MappingEntity::controllerKind);
    model->insertMappingEntity (controllerKind, -1);
    controllerKind->insertSourceInstance (source, -1);

    juce::Array<Address*> onLocation;
    checker.findAddressesOnLocation (location, onLocation);
    EXPECT_EQ (onLocation, juce::Array<Address*> ({ address }));

    juce::Array<AddressInstance*> usingString;
    checker.findInstancesUsingTypeTagString (tts, usingString);
    EXPECT_EQ (usingString, (juce::Array<AddressInstance*> { source, destination }));

    juce::Array<AddressInstance*> ofAddress;
    checker.findEntityInstancesOfAddress (address, ofAddress, false);
    EXPECT_EQ (ofAddress, (juce::Array<AddressInstance*> { destination, source })) << "the group first, then its member";

    // M is nested in G, which stands before C in the model, so the walk reaches M first.
    juce::Array<MappingEntity*> holders;
    checker.findMappingEntitiesUsingInstance (source, holders);
    EXPECT_EQ (holders, (juce::Array<MappingEntity*> { member, controllerKind }));

    juce::Array<AddressInstance*> allKinds;
    checker.findEntityInstancesOfAddress (address, allKinds, true);
    EXPECT_EQ (allKinds.size(), 2) << "the controller kind's instance is already listed";

    juce::Array<AddressInstance*> onlyController;
    // Once M lets go of source, the controller entity C is its last holder. With the flag false,
    // entities of that kind are passed over, so just the group's destination is found.
    member->detachInstance (source, 2);
    checker.findEntityInstancesOfAddress (address, onlyController, false);
    EXPECT_EQ (onlyController, juce::Array<AddressInstance*> ({ destination })) << "kind 2 is skipped unless all kinds are asked for";
}

// A path begins with the ID of the component the search starts from and names the collections in
// between, such as Nodes and SubNodes. A missing first slash, a doubled one and one at the end
// make no difference.
TEST_F (ModelQueries, FindersByPathIdAndSignature)
{
    auto* tts = makeSignature ("f");
    auto* ai = makeInstance (tts, 2);

    EXPECT_EQ (checker.findComponentByPath ("/QEL/Nodes/Namespace/SubNodes/x", model.get()), x);
    EXPECT_EQ (checker.findComponentByPath ("QEL//Nodes/Namespace/", model.get()), root);
    EXPECT_EQ (checker.findComponentByPath ("/Nodes/Namespace", model.get()), nullptr) << "the first ID is the root's";
    EXPECT_EQ (checker.findComponentByPath ("/QEL", nullptr), nullptr);
    EXPECT_EQ (checker.findComponentById ("z", model.get()), z);
    EXPECT_EQ (checker.findComponentById ("none", model.get()), nullptr);

    // The instance was made for side 2 on y. Each of the two misses below changes one part of that
    // key, first the side and then the node.
    EXPECT_EQ (checker.findAddressInstanceOf (2, address, tts, y), ai);
    EXPECT_EQ (checker.findAddressInstanceOf (1, address, tts, y), nullptr);
    EXPECT_EQ (checker.findAddressInstanceOf (2, address, tts, x), nullptr);
}

// The document holds the fixture's location, then Second, then a MIDI one. At first address uses
// the fixture's location, which leaves Second free; moving address to Second frees the other. With
// both in use the answer is Second, since the MIDI location, though last in the list, is not a
// candidate.
TEST_F (ModelQueries, TheDefaultOscLocationIsAFreeOneElseTheLastOne)
{
    auto* second = new TestLocation ("", "Second", &controller);
    model->insertLocation (second, -1);
    auto* midi = new TestLocation ("", "Midi", &controller, Location::midi);
    model->insertLocation (midi, -1);

    EXPECT_EQ (checker.findDefaultOscLocation(), second);

    address->setLocation (second, false);
    EXPECT_EQ (checker.findDefaultOscLocation(), location);

    auto* dev2 = new TestAddress ("Dev2", &controller);
    model->insertAddress (dev2, -1);
    dev2->setLocation (location, false);
    EXPECT_EQ (checker.findDefaultOscLocation(), second) << "all in use: the last OSC location";
}

TEST_F (ModelQueries, AFreeNamespaceRootIsOneNoAddressUses)
{
    // The fixture's address is bound to the first root, so Other is the one that is free.
    EXPECT_EQ (checker.findFreeNodeRoot (Node::plainNamespace, 3), other);

    auto* dev2 = new TestAddress ("Dev2", &controller);
    model->insertAddress (dev2, -1);
    dev2->setNode (z, false);
    EXPECT_EQ (checker.findFreeNodeRoot (Node::plainNamespace, 3), other) << "an address on a sub-node does not use the root";

    // Now both roots are in use. The finder falls back to the last root of the kind, so a result
    // does not prove that the root is free; null means that there is no root of that kind at all.
    dev2->setNode (other, false);
    EXPECT_EQ (checker.findFreeNodeRoot (Node::plainNamespace, 3), other) << "none free: the last root of its kind";
    EXPECT_EQ (checker.findFreeNodeRoot (Node::midiNamespace, 3), nullptr) << "no built-in MIDI namespace yet";
    EXPECT_EQ (checker.findFreeNodeRoot (Node::dmxNamespace, 1), nullptr);
    EXPECT_EQ (checker.findFreeNodeRoot (9, 3), nullptr);
}

// The first argument is the node that may lie below the second, and a node counts as its own
// descendant. Node ancestry ends at the namespace root: getParentNode (root) is null although the
// root still has the model above it, which is what findTreeRoot reaches.
TEST_F (ModelQueries, NodeAncestry)
{
    EXPECT_TRUE (ModelChecker::isSameOrDescendantNode (y, root));
    EXPECT_TRUE (ModelChecker::isSameOrDescendantNode (y, y));
    EXPECT_FALSE (ModelChecker::isSameOrDescendantNode (root, y));
    EXPECT_FALSE (ModelChecker::isSameOrDescendantNode (y, z));
    EXPECT_FALSE (ModelChecker::isSameOrDescendantNode (y, nullptr));
    EXPECT_EQ (ModelChecker::findRootNode (y), root);
    EXPECT_EQ (ModelChecker::findRootNode (root), root);
    EXPECT_EQ (ModelChecker::findTreeRoot (y), model.get());
    EXPECT_EQ (ModelChecker::getParentNode (y), x);
    EXPECT_EQ (ModelChecker::getParentNode (root), nullptr);
}

TEST_F (ModelQueries, WhileTheModelIsDestroyedEveryFinderIsEmpty)
{
    auto* tts = makeSignature ("f");
    makeInstance (tts, 2);

    // Listens to a node of the model, so its callback runs in the middle of the model's
    // destruction. There it asks the finders for objects that belong to the document, and each of
    // them has to come back with nothing.
    struct Probe final : Comp::Component::Listener
    {
        void willBeDeleted (Comp::Component*) override
        {
            juce::Array<Address*> addresses;
            juce::Array<AddressInstance*> instances;
            juce::Array<MappingEntity*> entities;
            checker->findAddressesUsingNode (node, addresses);
            checker->findAddressesOnLocation (location, addresses);
            checker->findInstancesUsingTypeTagString (tts, instances);
            checker->findEntityInstancesOfAddress (address, instances, true);
            checker->findMappingEntitiesUsingInstance (nullptr, entities);

            // Adds up the lists' sizes and one for each lookup that returned something, so 0 means
            // that all of them were empty.
            found = addresses.size() + instances.size() + entities.size()
                    + (checker->findAddressInstance ("/x/y", "f", 2, location) != nullptr)
                    + (checker->findAddressInstanceByWalk ("/x/y", "f", 2, location) != nullptr)
                    + (checker->findComponentById ("x", root) != nullptr)
                    + (checker->findComponentByPath ("/Namespace", root) != nullptr)
                    + (checker->findAddressInstanceOf (2, address, tts, node) != nullptr)
                    + (checker->findDefaultOscLocation() != nullptr)
                    + (checker->findFreeNodeRoot (1, 3) != nullptr);
            ++calls;
        }

        ModelChecker* checker; Node* node; Node* root; Location* location; TypeTagString* tts; Address* address;
        // found starts at -1, so a callback that was never made cannot pass for an empty result.
        int found = -1, calls = 0;
    };

    Probe probe;
    probe.checker = &checker; probe.node = y; probe.root = root; probe.location = location; probe.tts = tts; probe.address = address;
    // The same lookup succeeds while the model is alive, which shows that the later miss comes
    // from the destruction and not from a wrong key.
    ASSERT_NE (checker.findAddressInstance ("/x/y", "f", 2, location), nullptr);
    // The probe is a local of the test and outlives the reset below, so the listener is still
    // valid when the root calls it.
    root->addListener (&probe);

    model.reset();

    EXPECT_EQ (probe.calls, 1);
    EXPECT_EQ (probe.found, 0);
}

TEST (ModelCheckerTypeTags, ConversionCodes)
{
    struct Case { const char* source; const char* target; int code; };
    const Case cases[] = {
        { "s", "s", 4 }, { "B", "B", 4 }, { "b", "b", 4 }, { "t", "t", 4 },
        { "i", "i", 2 }, { "i", "f", 2 }, { "f", "f", 2 }, { "f", "i", 2 },
        { "N", "N", 7 }, { "I", "I", 7 }, { "s", "i", 7 }, { "B", "b", 7 }, { "t", "f", 7 },
        { "h", "h", 1 }, { "s", "h", 1 }, { "", "s", 1 }, { "ss", "ss", 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ModelChecker::getTypeTagConversion (c.source, c.target), c.code) << c.source << " " << c.target;
}

TEST (ModelCheckerTypeTags, ValueKinds)
{
    struct Case { const char* tag; int kind; };
    // These codes are a different set from the conversion codes: i and t share 3 here, f has 2,
    // and b and B are told apart as 7 and 8. An unknown or empty tag gives 1 in both.
    const Case cases[] = { { "s", 4 }, { "i", 3 }, { "t", 3 }, { "f", 2 }, { "N", 7 }, { "I", 7 }, { "b", 7 }, { "B", 8 }, { "h", 1 }, { "", 1 } };

    for (const auto& c : cases)
        EXPECT_EQ (ModelChecker::getValueKindForTypeTag (c.tag), c.kind) << c.tag;
}

namespace
{
    class PlayedBackByClipLane : public ModelFixture
    {
    protected:
        // The body of a derived destructor runs before the base fixture is torn down, so the model
        // is still there to reach the transport through.
        ~PlayedBackByClipLane() override
        {
            model->getGlobalTransport()->stop();
        }

        // Puts one clip keyframe on either the key lane or the interpolated lane and leaves the
        // other empty. The keyframe gets no message clip, as the question asked here does not need
        // its content. The lane is already in the model when it is armed.
        ClipLane* addLane (Address* of, bool clipOnKeyLane, bool armed)
        {
            auto* lane = new ClipLane ("L", &controller, model->getGlobalTransport(), of, true);
            controller.addClipLane (lane);
            auto* k = new ClipKeyframe ("ClipKeyframe", &controller);
            k->listenToTime();
            (clipOnKeyLane ? lane->getKeyLane() : lane->getInterpolatedLane())->addKeyframe (k, -1, true);
            lane->setArmed (armed);
            return lane;
        }
    };
}

// Live input to an address gives way to its clip lane while the transport plays.
TEST_F (PlayedBackByClipLane, Table)
{
    auto* other = new TestAddress ("Other", &controller);
    model->insertAddress (other, -1);

    // A lane takes over when it belongs to the address and has a clip on its key lane, unless it
    // is both armed and recording. The last three rows show that neither of those two alone is
    // enough to let live input through.
    struct Case { const char* name; bool laneOfThisAddress, clipOnKeyLane, armed, recording, expected; };
    const Case cases[] = {
        { "a lane of another address",          false, true,  false, false, false },
        { "only the interpolated lane has clips", true, false, false, false, false },
        { "a clip on the key lane",             true,  true,  false, false, true },
        { "armed but not recording",            true,  true,  true,  false, true },
        { "armed while recording",              true,  true,  true,  true,  false },
        { "recording but not armed",            true,  true,  false, true,  true },
    };

    // Asked before the first lane is added, so the answer cannot come from a lane of one of the
    // cases.
    EXPECT_FALSE (checker.isPlayedBackByClipLane (address)) << "no clip lane";
    EXPECT_FALSE (checker.isPlayedBackByClipLane (nullptr));

    for (const auto& c : cases)
    {
        auto* lane = addLane (c.laneOfThisAddress ? static_cast<Address*> (address) : other, c.clipOnKeyLane, c.armed);
        auto* transport = model->getGlobalTransport();

        if (c.recording)
            transport->startRecording();

        EXPECT_EQ (checker.isPlayedBackByClipLane (address), c.expected) << c.name;

        if (c.recording)
            transport->stopRecording();

        // Each case has to leave the model without its lane, or the next row would be answered by
        // it. The command history is cleared before the delete, so no stored command is left that
        // could refer to the freed lane.
        transport->stop();
        lane->setArmed (false);
        controller.removeClipLane (lane);
        controller.getCommandManager().clear();
        delete lane;
    }
}

namespace
{
    /** A clip that recorded an instance on y of the sub-address Sub of Parent, placed on
        a clip lane's key lane; the tuple's key lane holds a keyframe, its interpolated
        lane none. */
    class ClipKeyframesFor : public ModelFixture
    {
    protected:
        // The search has a chain to follow: lane, clip keyframe, message clip, node preset, tuple,
        // address instance. The lane itself is made for address while the recording is of sub, so
        // an answer taken from the lane's own address would differ from one taken from the clip's
        // content.
        ClipKeyframesFor()
        {
            parent = new TestAddress ("Parent", &controller, Address::oscAddress, true);
            model->insertAddress (parent, -1);
            sub = new TestAddress ("Sub", &controller);
            parent->insertSubAddress (sub, -1);
            instance = makeInstance (makeSignature ("f"), AddressInstance::sourceSide, y, sub);

            clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
            model->insertRecording (clip, -1);
            auto* state = new NodePreset ("Rec", &controller, true);
            state->setNode (root);
            // The tuple is held by a smart pointer until release() hands it to the preset's list.
            // It gets its instance and its keyframe before that, so the list receives it complete.
            auto tuple = AiPresetTuple::createFromAddressInstance (instance, &controller, 1);
            tuple->setAddressInstance (instance);
            auto* key = new ValuesKeyframe ("V", &controller);
            key->addValue (0.5);
            tuple->getKeyLane()->addKeyframe (key, -1, true);
            state->getTupleList()->insertChild (tuple.release(), -1, true);
            clip->addNodePreset (state);

            lane = new ClipLane ("Row", &controller, model->getGlobalTransport(), address, true);
            model->appendRecordingLane (lane);
            // The keyframe is given its clip before it goes on the lane, and it goes on the key
            // lane alone; the interpolated lane stays empty for the last checks of the test.
            auto* placed = new ClipKeyframe ("ClipKeyframe", &controller);
            placed->setMessageClip (clip);
            lane->getKeyLane()->addKeyframe (placed, -1, true);
        }

        TestAddress *parent = nullptr, *sub = nullptr;
        AddressInstance* instance = nullptr;
        MessageClip* clip = nullptr;
        ClipLane* lane = nullptr;
    };
}

TEST_F (ClipKeyframesFor, Table)
{
    auto* other = new TestAddress ("Other", &controller);
    model->insertAddress (other, -1);
    // A sibling of x under the same root with nothing recorded on it. It shares an ancestor with
    // y, which must not be enough for a match.
    auto* elsewhere = new Node ("z", Node::continuous, 3, &controller, true);
    root->insertSubNode (elsewhere, -1);

    struct Case { const char* name; Comp::Component* target; int direction; bool expected; };
    // A target matches when it is the recorded instance, its address or node, or something above
    // either: parent finds the instance through sub, and x finds it through y. The fixture's
    // address does not match, although it owns the lane and its namespace contains y. Direction 1
    // looks at the tuple's key lane, which has a keyframe, and direction 2 at the interpolated
    // one, which has none.
    const Case cases[] = {
        { "the instance", instance, 1, true },
        { "its address", sub, 1, true },
        { "the address above it", parent, 1, true },
        { "another address", other, 1, false },
        { "an address of the same node", address, 1, false },
        { "its node", y, 1, true },
        { "a node above it", x, 1, true },
        { "another node", elsewhere, 1, false },
        { "the instance, interpolated side", instance, 2, false },
        { "its node, interpolated side", y, 2, false },
        { "nothing", nullptr, 1, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (checker.hasClipKeyframesFor (c.target, lane->getKeyLane(), c.direction), c.expected) << c.name;

    // The other lane places nothing; a keyframe whose clip is gone places nothing either.
    EXPECT_FALSE (checker.hasClipKeyframesFor (instance, lane->getInterpolatedLane(), 1));
    // Having no lane at all is a valid question with the answer false.
    EXPECT_FALSE (checker.hasClipKeyframesFor (instance, nullptr, 1));
    // The keyframe stays on the lane and loses just its clip. This comes last because the checks
    // above need the clip in place.
    dynamic_cast<ClipKeyframe*> (lane->getKeyLane()->getKeyframe (0))->setMessageClip (nullptr);
    EXPECT_FALSE (checker.hasClipKeyframesFor (instance, lane->getKeyLane(), 1));
}
