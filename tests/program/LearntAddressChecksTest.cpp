// What learnt namespaces give the addresses that use them: instance addresses that
// follow a renamed node, and a controller entity following OSC roots whose namespaces
// are set, cleared and exchanged.

#include "support/LearningFixture.h"

#include "Model/MappingEntities/ControllerME.h"

namespace
{
    class LearntAddressChecks : public LearningFixture
    {
    protected:
        Location* addOscLocation() { return addLocation (factory.createLocation (Location::osc)); }
    };
}

// The node is learnt from a message, bound to a destination instance and then renamed. The
// instance keeps its link to the node itself, so the next rebuilt string has the new name:
// "/one/qel" becomes "/one/three".
TEST_F (LearntAddressChecks, AnInstanceOfALearntNodeFollowsItsNewName)
{
    auto* osc = addOscLocation();
    auto* address = addRootAddress ("Address", osc);

    // Type tags that promise a value the message does not carry still teach the node.
    EXPECT_EQ (model->getNumNodes(), 0);
    receive ("/one/qel", "f", {}, osc);
    ASSERT_EQ (model->getNumNodes(), 1);

    // namespaceAt (0) is the root that learning created. The parts of the message address start
    // one level below it, so "one" is its first sub-node, "qel" sits under that, and the root's
    // own name is in no address string.
    auto* one = subNode (namespaceAt (0), 0);
    ASSERT_NE (one, nullptr);
    EXPECT_EQ (one->getName(), "one");
    auto* qel = subNode (one, 0);
    ASSERT_NE (qel, nullptr);
    EXPECT_EQ (qel->getName(), "qel");
    ASSERT_EQ (qel->getNumTypeTagStrings(), 1);
    auto* tts = qel->getTypeTagString (0);
    EXPECT_EQ (tts->getNumTypeTags(), 1);

    auto* entity = new ControllerME ("ControllerME", &controller, true);
    EXPECT_EQ (model->getNumMappingEntities(), 0);
    model->insertMappingEntity (entity, -1);
    EXPECT_EQ (model->getNumMappingEntities(), 1);

    owner.changed();
    // Look for an existing instance first, so that the address does not get a second one for the
    // same side, string and node. The argument orders differ: the finder takes the type tag string
    // before the node, the constructor below takes the node first.
    auto* instance = checker.findAddressInstanceOf (AddressInstance::destinationSide, address, tts, qel);

    if (instance == nullptr)
    {
        instance = new AddressInstance (address, qel, tts, "AI", &controller, AddressInstance::destinationSide);
        address->addAddressInstance (instance);
    }

    // The entity may hold the instance by now, so it is inserted only when missing.
    if (! entity->hasDestinationInstance (instance))
        entity->insertDestinationInstance (instance, -1);

    auto* destination = entity->getDestinationInstance (0);
    ASSERT_NE (destination, nullptr);
    // Rebuilt explicitly before each comparison, so the test does not depend on when the string
    // would be refreshed otherwise.
    destination->updateAddressString();
    EXPECT_EQ (destination->getAddressString(), "/one/qel");

    {
        const juce::ScopedLock ml (controller.getModelLock());   // a rename is a structural edit
        // Assigning to a juce::Value writes through to its shared source, so this renames the node
        // without a call to setName().
        qel->getIDValue() = "three";
    }

    EXPECT_EQ (qel->getIDValue().toString(), "three");
    destination->updateAddressString();
    EXPECT_EQ (destination->getAddressString(), "/one/three");
}

// No instance is inserted by hand here. The entity's destination instances have to appear and
// vanish as the two addresses are given a namespace, lose it and swap.
TEST_F (LearntAddressChecks, AControllerEntityFollowsOscRootsChangingTheirNamespace)
{
    auto* first = addOscLocation();
    auto* address = addRootAddress ("Address", first);

    EXPECT_EQ (model->getNumNodes(), 0);
    receive ("/root_one/qel", "f", { 1.0 }, first);
    ASSERT_EQ (model->getNumNodes(), 1);

    auto* learnt = namespaceAt (0);
    auto* rootOne = subNode (learnt, 0);
    ASSERT_NE (rootOne, nullptr);
    EXPECT_EQ (rootOne->getName(), "root_one");
    ASSERT_NE (subNode (rootOne, 0), nullptr);
    EXPECT_EQ (subNode (rootOne, 0)->getName(), "qel");
    EXPECT_EQ (subNode (rootOne, 0)->getNumTypeTagStrings(), 1);
    EXPECT_EQ (subNode (rootOne, 0)->getTypeTagString (0)->getNumTypeTags(), 1);

    address->setNode (learnt, true);

    auto* second = addOscLocation();
    auto* address2 = addRootAddress ("Address2", second);

    // Built by hand as Node2, root_qel, qel. The leaf has the same name as the learnt one, so just
    // the level above tells "/root_one/qel" from "/root_qel/qel" in the checks below.
    auto* node2 = new NodeRoot ("Node2", Node::continuous, 3, &controller, true);
    EXPECT_EQ (model->getNumNodes(), 1);
    controller.addNodeRoot (node2, -1);
    EXPECT_EQ (model->getNumNodes(), 2);
    auto* rootQel = addNode ("root_qel", node2);
    auto* qel = addNode ("qel", rootQel);
    auto* tts = new TypeTagString ("TTS", &controller, true);
    controller.addTypeTagString (tts, qel);

    for (auto* name : { "TT1", "TT2" })
    {
        auto* tag = new TypeTag (0.0, name, &controller);
        tag->setType ("f");
        controller.addTypeTag (tag, tts);
    }

    // The entity joins the model after the first address was bound, so it must pick up a binding
    // that already exists.
    auto* entity = new ControllerME ("ControllerME", &controller, true);
    EXPECT_EQ (model->getNumMappingEntities(), 0);
    controller.addMappingEntity (entity, -1);
    EXPECT_EQ (model->getNumMappingEntities(), 1);

    // The starting count is recorded and not assumed: the later check asks for a change, and index
    // 1 then has to be the second root's instance.
    const int before = entity->getNumDestinationInstances();
    ASSERT_NE (entity->getDestinationInstance (0), nullptr);
    entity->getDestinationInstance (0)->updateAddressString();
    EXPECT_EQ (entity->getDestinationInstance (0)->getAddressString(), "/root_one/qel");

    address2->setNode (node2, true);
    EXPECT_NE (entity->getNumDestinationInstances(), before);
    ASSERT_NE (entity->getDestinationInstance (1), nullptr);
    entity->getDestinationInstance (1)->updateAddressString();
    EXPECT_EQ (entity->getDestinationInstance (1)->getAddressString(), "/root_qel/qel");

    // With both namespaces cleared, no instance of either root may stay behind.
    address->setNode (nullptr, true);
    address2->setNode (nullptr, true);
    EXPECT_EQ (entity->getNumDestinationInstances(), 0);

    // The roots change places. Each has one leaf with one type tag string, which gives two
    // instances again; just their number is compared here.
    address->setNode (node2, true);
    address2->setNode (learnt, true);
    EXPECT_EQ (entity->getNumDestinationInstances(), 2);
}
