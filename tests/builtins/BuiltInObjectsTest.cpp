/*
 * Checks the objects that the container builds by itself: their names, order and number, the
 * addresses, namespaces and tables they hold, and how settings, model values and messages reach
 * them. The fixture wires container, checker, factory, settings, controller and model together, so
 * an object made by the container can also be asked for through the checker or the factory and
 * compared by pointer. Messages go in through the controller's forwarder and are read back from
 * address instances or model values. The model OSC address and location come and go with a switch
 * in the settings, so tests that need them turn it on first.
 */
#include "support/BuiltInsFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/Commands/CommandManager.h"

#include <thread>

namespace
{
    using BuiltIns = BuiltInsFixture;

    // Keeps the child order, so comparing the result with a literal list fails on a wrong order as
    // well as on a missing or extra child. The list must not be null.
    juce::StringArray childNames (const Comp::Component* list)
    {
        juce::StringArray names;

        for (int i = 0; i < list->getNumChildren(); ++i)
            names.add (list->getChild (i)->getName());

        return names;
    }

    // Gives one text per instance, made of address, type string and direction number, such as
    // "/Model/AddressAdded ss 2". The texts stand in index order, so the position in an expected
    // list is also the index to use with getAddressInstance.
    juce::StringArray instanceAddresses (Address* address)
    {
        juce::StringArray texts;

        for (int i = 0; i < address->getNumAddressInstances(); ++i)
        {
            auto* instance = address->getAddressInstance (i);
            texts.add (instance->getAddressString() + " " + instance->getTypeTagString()->getTypeString()
                       + " " + juce::String (instance->getDirection()));
        }

        return texts;
    }

    // Reads the stored values in tag order, one per type tag: an "ss" instance that received
    // "node" and "A" gives an array of these two.
    juce::Array<juce::var> messageValues (AddressInstance* instance)
    {
        juce::Array<juce::var> values;

        for (int i = 0; i < instance->getNumTypeTagInstances(); ++i)
            values.add (instance->getTypeTagInstance (i)->getMessageValue());

        return values;
    }

    // Binding to port 0 lets the system pick an unused port. The probe socket closes when the
    // function returns, so the number can then be bound by the location under test.
    int freeUdpPort()
    {
        juce::DatagramSocket probe;
        probe.bindToPort (0, "127.0.0.1");
        return probe.getBoundPort();
    }
}

TEST_F (BuiltIns, StartUpBuildsEveryObjectOnceInItsOrder)
{
    EXPECT_EQ (container->getName(), "ZombieContainer");
    EXPECT_EQ (childNames (container.get()), juce::StringArray ({ "OwnedComponents_Collection", "Expander_Address_Collection" }));
    EXPECT_FALSE (container->getFlag());
    EXPECT_FALSE (container->getOwnedComponents()->getFlag());
    EXPECT_FALSE (container->getExpanderAddressCollection()->getFlag());

    // Eleven children in the order they were built, with no model OSC objects among them because
    // the switch has not been turned on. Other tests use the count of 11 as their mark for
    // "nothing was added".
    EXPECT_EQ (childNames (container->getOwnedComponents()),
               juce::StringArray ({ "InterpolationSpeed", "Multiplier", "MODEL_Node_ROOT", "ModelLocation_1", "Model_Address",
                                    "TransportNodeRoot", "Transport_Address", "DefaultMidiNamespace",
                                    "DefaultDestinationDmxNamespace", "DefaultSourceDmxNamespace",
                                    "DefaultBidirectionalDmxNamespace" }));

    // Asking again builds nothing more.
    container->createBuiltInObjects();
    EXPECT_EQ (container->getOwnedComponents()->getNumChildren(), 11);
    EXPECT_EQ (container->getModelLocation()->getRootOscAddress(), "Model");
    // Compared by pointer: the factory hands out the container's own location, not a copy of it.
    EXPECT_EQ (factory.getBuiltInModelLocation(), container->getModelLocation());

    // The instances of the built-in addresses are no step of the user's history.
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
    // The second half of the check: a command already performed would no longer count as pending,
    // but it would make an undo possible.
    EXPECT_FALSE (controller.getCommandManager().getUndoManager().canUndo());
}

TEST_F (BuiltIns, TheModelAndTransportAddressesReceiveTheirEventsUnderModelAndTransport)
{
    auto* modelAddress = container->getModelAddress();
    auto* transportAddress = container->getTransportAddress();
    ASSERT_NE (modelAddress, nullptr);
    ASSERT_NE (transportAddress, nullptr);

    // The location's name is derived from the address, so an address called Model_Address sits on
    // Model_Address_Location.
    for (auto* address : { modelAddress, transportAddress })
    {
        EXPECT_EQ (address->getCreator(), Address::createdBySystem);
        ASSERT_NE (address->getLocation(), nullptr);
        EXPECT_EQ (address->getLocation()->getName(), address->getName() + "_Location");
        EXPECT_EQ (address->getLocation()->getLocationType(), Location::internal);
    }

    EXPECT_EQ (modelAddress->getNode(), container->getModelNodeRoot());
    EXPECT_EQ (instanceAddresses (modelAddress),
               juce::StringArray ({ "/Model/AddressAdded ss 2", "/Model/AddressRemoved s 2", "/Model/AddressMoved ssi 2" }));
    // Play has an instance for each of its two signatures, which puts PlaybackSpeed at index 2,
    // the index read further down.
    EXPECT_EQ (instanceAddresses (transportAddress),
               juce::StringArray ({ "/Transport/Play B 2", "/Transport/Play i 2", "/Transport/PlaybackSpeed f 2" }));

    // The broadcaster's literal addresses end in "/": they still arrive.
    auto& router = controller.getForwarderHandle();
    EXPECT_TRUE (router.forwardMessage ("/Model/AddressAdded/", "ss", { "node", "A" }, modelAddress->getLocation(), 1,
                                        OscMessageForwarder::received, OscMessageForwarder::passOn,
                                        OscMessageForwarder::sendOut));
    // No queue is drained in between, so the values must have been stored by the time
    // forwardMessage returned.
    EXPECT_EQ (messageValues (modelAddress->getAddressInstance (0)), juce::Array<juce::var> ({ "node", "A" }));

    EXPECT_TRUE (router.forwardMessage ("/Transport/PlaybackSpeed", "f", { 2.0 }, transportAddress->getLocation(), 1,
                                        OscMessageForwarder::received, OscMessageForwarder::passOn,
                                        OscMessageForwarder::sendOut));
    EXPECT_EQ (messageValues (transportAddress->getAddressInstance (2)), juce::Array<juce::var> ({ 2.0 }));

    // From anywhere else they match nothing.
    EXPECT_FALSE (router.forwardMessage ("/Transport/PlaybackSpeed", "f", { 3.0 }, modelAddress->getLocation(), 1,
                                         OscMessageForwarder::received, OscMessageForwarder::passOn,
                                         OscMessageForwarder::sendOut));
}

TEST_F (BuiltIns, TheModelAndTransportNamespaces)
{
    // Describes a root by the first part of its addresses and by its node names in order:
    // "Transport" with "Play" stands for /Transport/Play.
    struct Case { NodeRoot* root; juce::String addressPart; juce::StringArray nodes; };
    const Case cases[] = {
        { container->getModelNodeRoot(), "Model", { "AddressAdded", "AddressRemoved", "AddressMoved" } },
        { container->getTransportNodeRoot(), "Transport", { "Play", "PlaybackSpeed" } },
    };

    for (const auto& c : cases)
    {
        ASSERT_NE (c.root, nullptr);
        EXPECT_EQ (c.root->getIDValue().toString(), c.addressPart);
        EXPECT_EQ (c.root->getContinuity(), Node::discrete);
        EXPECT_EQ (c.root->getMessageDirection(), 2);
        EXPECT_EQ (childNames (c.root->getSubNodeList()), c.nodes);

        for (int i = 0; i < c.root->getSubNodeList()->getNumChildren(); ++i)
        {
            // The list hands out plain components, so a cast is needed to reach the node's own
            // getters.
            auto* node = dynamic_cast<Node*> (c.root->getSubNodeList()->getChild (i));
            EXPECT_EQ (node->getContinuity(), Node::discrete) << node->getName();
            EXPECT_EQ (node->getMessageDirection(), 2) << node->getName();
        }
    }

    // Index 0 is Play, as the list of names compared above has shown.
    auto* play = dynamic_cast<Node*> (container->getTransportNodeRoot()->getSubNodeList()->getChild (0));
    ASSERT_EQ (play->getNumTypeTagStrings(), 2);
    EXPECT_EQ (play->getTypeTagString (0)->getName(), "Play_TTS_B");
    // The tag lies two levels below the signature: child 0 of the type tag string holds the tags,
    // and child 0 of that is the first tag. The cast gives null if something else is found there,
    // and the next assertion stops the test before the pointer is used.
    auto* rangedTag = dynamic_cast<TypeTag*> (play->getTypeTagString (1)->getChild (0)->getChild (0));
    ASSERT_NE (rangedTag, nullptr);
    EXPECT_EQ (rangedTag->getName(), "PlaybackState_TT_ID");
    EXPECT_TRUE (static_cast<bool> (rangedTag->getUseRangesValue().getValue()));
    // The integer form of Play uses a range that ends at 1, so the tag has a bounded state and not
    // an open integer.
    EXPECT_EQ (static_cast<double> (rangedTag->getRangeToValue().getValue()), 1.0);
}

TEST_F (BuiltIns, TheDefaultMidiNamespace)
{
    auto* midi = container->getDefaultMidiNamespace();
    ASSERT_NE (midi, nullptr);
    // A second request must give the object of the first one, not build another namespace. The
    // checker has to know the same object too.
    EXPECT_EQ (container->getDefaultMidiNamespace(), midi);
    EXPECT_EQ (checker.getDefaultMidiNamespace(), midi);
    EXPECT_TRUE (midi->isBuiltInRoot());
    EXPECT_FALSE (midi->getFlag());

    const auto nodes = childNames (midi->getSubNodeList());
    EXPECT_EQ (nodes.size(), 11);
    EXPECT_EQ (nodes[8], "CC");

    // CC is the ninth of the eleven nodes. It has one child per controller number, 0 to 127, and a
    // child's message type is 1000 plus that number, so the last one has 1000 + 127 = 1127. The
    // message kind table uses the same numbering.
    auto* cc = dynamic_cast<Node*> (midi->getSubNodeList()->getChild (8));
    ASSERT_EQ (cc->getSubNodeList()->getNumChildren(), 128);
    auto* last = dynamic_cast<MidiNode*> (cc->getSubNodeList()->getChild (127));
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->getMessageType(), 1127);
}

TEST_F (BuiltIns, EachDirectionHasADmxNamespaceOfItsOwn)
{
    // Pairs the direction asked for with the root expected and the direction of its nodes.
    // Direction 0 is answered with the bidirectional root, as 3 is, so the four requests meet
    // three different roots.
    struct Case { int direction; juce::String name; int nodeDirection; };
    const Case cases[] = {
        { 1, "DefaultDestinationDmxNamespace", 1 },
        { 2, "DefaultSourceDmxNamespace", 2 },
        { 3, "DefaultBidirectionalDmxNamespace", 3 },
        { 0, "DefaultBidirectionalDmxNamespace", 3 },
    };

    for (const auto& c : cases)
    {
        auto* dmx = container->getDefaultDmxNamespace (c.direction);
        ASSERT_NE (dmx, nullptr);
        EXPECT_EQ (dmx->getName(), c.name);
        EXPECT_TRUE (dmx->isBuiltInRoot());
        EXPECT_EQ (checker.getDefaultDmxNamespace (c.direction), dmx);

        // A receiving root needs receiving nodes: the direction asked for first must not decide.
        auto* nodes = dmx->getSubNodeList();
        // Node names count from 1 while indices count from 0, so index 511 is named "512". The
        // count is asserted first because the lines below read the first and the last child.
        ASSERT_EQ (nodes->getNumChildren(), 512);
        EXPECT_EQ (nodes->getChild (0)->getName(), "1");
        EXPECT_EQ (nodes->getChild (511)->getName(), "512");
        EXPECT_EQ (dynamic_cast<Node*> (nodes->getChild (0))->getMessageDirection(), c.nodeDirection) << c.name;
    }
}

TEST_F (BuiltIns, MidiMessageKindTables)
{
    // Two parallel arrays: the same index gives a kind's name and its number. Their 139 entries
    // are 8 kinds at 0 to 7, 128 controllers at 8 to 135, and 3 more at the end.
    const auto& names = container->getMidiMessageKindNames();
    const auto& numbers = container->getMidiMessageKindNumbers();
    ASSERT_EQ (names.size(), 139);
    ASSERT_EQ (numbers.size(), 139);

    struct Case { int index; const char* name; int number; };
    // The rows sit at the seams of the table, where index and number part. Up to index 7 they are
    // equal; a controller n is at index 8 + n with number 1000 + n, so CC 127 is at 135 with 1127.
    // All Notes Off then takes up the count again with 8 at index 136, and NONE is -1.
    const Case cases[] = {
        { 0, "Note", 0 }, { 1, "Sustain Pedal", 1 }, { 7, "Channel Pressure", 7 }, { 8, "CC 0", 1000 },
        { 135, "CC 127", 1127 }, { 136, "All Notes Off", 8 }, { 137, "All Sound Off", 9 }, { 138, "NONE", -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (names[c.index], c.name);
        EXPECT_EQ (numbers[c.index], c.number) << c.name;
    }
}

TEST_F (BuiltIns, TheSwitchMakesAndDeletesTheModelOscObjects)
{
    EXPECT_EQ (container->getModelOscAddress(), nullptr);
    EXPECT_EQ (container->getIndexPointTypeTagString(), nullptr);
    EXPECT_EQ (checker.getBuiltInModelOscAddress(), nullptr);

    switchModelEventsOn (freeUdpPort());
    // Weak references turn null when their object is deleted. That lets the test tell a real
    // deletion from an object that was only taken out of the container, without touching a
    // dangling pointer.
    juce::WeakReference<Comp::Component> address (container->getModelOscAddress());
    juce::WeakReference<Comp::Component> location (container->getModelOscLocation());
    juce::WeakReference<Comp::Component> cell (container->getIndexPointTypeTagString());
    ASSERT_NE (address.get(), nullptr);
    ASSERT_NE (location.get(), nullptr);
    ASSERT_NE (cell.get(), nullptr);

    auto* root = dynamic_cast<OscAddressRoot*> (address.get());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getName(), "Model External OSC Address");
    EXPECT_EQ (root->getCreator(), Address::createdBySystem);
    EXPECT_EQ (root->getLocation(), location.get());
    EXPECT_EQ (location->getName(), "Model External OSC Location");
    EXPECT_EQ (checker.getBuiltInModelOscAddress(), root);
    // The OSC address is reached through its own getter and the checker; the collection for
    // expander addresses stays empty.
    EXPECT_EQ (container->getExpanderAddressCollection()->getNumChildren(), 0);
    EXPECT_EQ (container->getIndexPointTypeTagString()->getName(), "IP_TTS");

    EXPECT_TRUE (switchModelEventsOff());
    EXPECT_EQ (address.get(), nullptr);
    EXPECT_EQ (location.get(), nullptr);
    EXPECT_EQ (container->getModelOscAddress(), nullptr);
    EXPECT_NE (cell.get(), nullptr); // kept for the index points until the next one

    // Turns the switch on again through the setting itself. The new round makes a fresh index
    // point signature, and at that moment the old one goes, which is why its weak reference is
    // null now and was not after switching off.
    settings.getModelEventsSwitchValue().setValue (true);
    EXPECT_NE (container->getModelOscAddress(), nullptr);
    EXPECT_EQ (cell.get(), nullptr);
    EXPECT_NE (container->getIndexPointTypeTagString(), nullptr);
}

TEST_F (BuiltIns, TheModelOscLocationSharesItsSettings)
{
    switchModelEventsOn (freeUdpPort());
    auto* location = container->getModelOscLocation();
    ASSERT_NE (location, nullptr);

    // A result above 0 is the port the location listens on. The setting must show that same
    // number, so a location on one port with a setting that names another fails here.
    const int listening = location->waitUntilListening (2000);
    ASSERT_GT (listening, 0);
    EXPECT_EQ (static_cast<int> (settings.getIncomingModelPortValue().getValue()), listening);

    // From here the settings are written and the location must follow, for the outgoing address
    // and port as well as for the incoming port.
    settings.getModelEventsIPValue().setValue ("127.0.0.2");
    settings.getModelEventsPortValue().setValue (7123);
    const int otherPort = freeUdpPort();
    settings.getIncomingModelPortValue().setValue (otherPort);

    EXPECT_EQ (location->getOutgoingIpValue().toString(), "127.0.0.2");
    EXPECT_EQ (static_cast<int> (location->getOutgoingPortValue().getValue()), 7123);
    EXPECT_EQ (static_cast<int> (location->getIncomingPortValue().getValue()), otherPort);
    // The changed number alone would not be enough: the location must really have moved to the new
    // port and be listening there.
    EXPECT_EQ (location->waitUntilListening (2000), otherPort);

    // Written on the location's side, the settings follow.
    location->setOutgoingPort (7124);
    EXPECT_EQ (static_cast<int> (settings.getModelEventsPortValue().getValue()), 7124);
}

TEST_F (BuiltIns, ControlMessagesSetTheGlobalRootsBoundToTheModel)
{
    auto* global = model->getList (Model::globalList);
    // The model's global list holds the container's own two roots, checked by pointer and in the
    // order speed, then multiplier.
    ASSERT_EQ (global->getNumChildren(), 2);
    EXPECT_EQ (global->getChild (0), container->getInterpolationSpeedRoot());
    EXPECT_EQ (global->getChild (1), container->getMultiplierRoot());

    // The control messages below come in on the model OSC location, so the switch has to make it
    // first.
    switchModelEventsOn (freeUdpPort());
    auto* control = container->getModelOscLocation();
    auto& router = controller.getForwarderHandle();

    // Holds a pointer to the model's value, so the loop reads what the message changed in the
    // model itself and not a copy taken beforehand.
    struct Case { juce::String address; juce::Value* value; double expected; };
    const Case cases[] = {
        { "/InterpolationSpeed", &model->getInterpolationSpeedValue(), 2.5 },
        { container->getMultiplierRoot()->updatePath().toString(), &model->getMultiplierValue(), 0.5 },
    };

    for (const auto& c : cases)
    {
        // A true result says that the message found a match; the value compared afterwards says
        // that it also reached the model through the binding.
        EXPECT_TRUE (router.forwardMessage (c.address, "f", { c.expected }, control, 1, OscMessageForwarder::received,
                                            OscMessageForwarder::input, OscMessageForwarder::sendOut));
        EXPECT_EQ (static_cast<double> (c.value->getValue()), c.expected) << c.address;
    }
}

TEST_F (BuiltIns, ADroppedModelLeavesTheOpenModelBound)
{
    auto* speedRoot = container->getInterpolationSpeedRoot();
    // The one bound value belongs to the fixture's open model.
    ASSERT_EQ (speedRoot->getBoundValues().size(), 1);

    // A model read from a file that is then thrown away (a failed load, a merge).
    auto read = std::make_unique<Model> ("Read", &controller, false);
    // Constructing a model is enough to bind it, even when it never becomes the open one, so the
    // speed root now drives two values.
    EXPECT_EQ (speedRoot->getBoundValues().size(), 2);
    read.reset();

    ASSERT_EQ (speedRoot->getBoundValues().size(), 1);
    // The count alone would also be 1 if the wrong binding had been removed. Comparing the source
    // shows that the open model's value is the one left.
    EXPECT_TRUE (speedRoot->getBoundValues().getReference (0).refersToSameSourceAs (model->getInterpolationSpeedValue()));
}

TEST_F (BuiltIns, GettersOnOtherThreadsFindTheObjectsBuiltAtStartUp)
{
    // Asked for on this thread first, so the other thread's pointers have something to be compared
    // with.
    std::vector<Comp::Component*> mainThread { container->getDefaultMidiNamespace(), container->getDefaultDmxNamespace (2),
                                               container->getInterpolationSpeedRoot(), container->getModelAddress() };
    std::vector<Comp::Component*> other;

    std::thread reader ([&]
    {
        other = { container->getDefaultMidiNamespace(), container->getDefaultDmxNamespace (2),
                  container->getInterpolationSpeedRoot(), container->getModelAddress() };
    });
    // The thread writes to a local vector without a lock; joining before the comparison makes
    // reading it here well defined.
    reader.join();

    EXPECT_EQ (other, mainThread);
    // Still the start-up count, so the requests from the other thread built nothing.
    EXPECT_EQ (container->getOwnedComponents()->getNumChildren(), 11);
}

TEST_F (BuiltIns, ADeletedLazyObjectIsBuiltAgain)
{
    auto* owned = container->getOwnedComponents();
    auto* midi = container->getDefaultMidiNamespace();
    // The local pointer is not used after this line.
    owned->removeChild (midi, true, true);

    auto* again = container->getDefaultMidiNamespace();
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getName(), "DefaultMidiNamespace");
    // The rebuilt namespace is appended at the end of the list and does not return to its old
    // place at index 7.
    EXPECT_EQ (owned->getChild (owned->getNumChildren() - 1), again);
}

TEST_F (BuiltIns, TheSwitchWaitsForTheModelLock)
{
    settings.getModelEventsPortValue().setValue (freeUdpPort());
    settings.getIncomingModelPortValue().setValue (0);

    // The first event tells the test that the editor thread holds the lock, the second lets that
    // thread go.
    juce::WaitableEvent locked, release;
    std::thread editor ([&]
    {
        // The lock is held until the lambda ends, that is, until release is signalled or its wait
        // of 5000 ms runs out. The limit keeps a failing test from hanging at the join.
        const juce::ScopedLock sl (controller.getModelLock());
        locked.signal();
        release.wait (5000);
    });

    ASSERT_TRUE (locked.wait (5000));
    // This setter has to return while the lock is still held elsewhere. If it blocked instead, the
    // editor's wait would run out, the objects would be built, and the count below would no longer
    // be 11.
    settings.getModelEventsSwitchValue().setValue (true);

    // While another thread edits the model nothing appears beside it.
    EXPECT_EQ (container->getOwnedComponents()->getNumChildren(), 11);

    release.signal();
    editor.join();
    // The postponed switch is carried out from the GUI queue, which the test runs by hand once the
    // editor has given the lock back.
    controller.processGuiQueue (1.0e9);
    EXPECT_NE (container->getModelOscAddress(), nullptr);
}

TEST_F (BuiltIns, EveryLocationKindOfTheFactoryAndTheBuiltInOneThatIsNeverHandedOver)
{
    // kind, the type of what comes, whether it is new (the caller's); type 0: nothing.
    struct Case { int kind; int type; bool isNew; };
    const Case cases[] = {
        { 1, 0, false },
        { Location::osc, Location::osc, true },
        { Location::dmx, Location::dmx, true },
        { Location::oscQuery, Location::oscQuery, true },
        { Location::midi, Location::midi, true },
        { Location::internal, Location::internal, true },
        { QelFactory::builtInModelLocationKind, Location::internal, false },
        { 8, 0, false },
    };

    for (const auto& c : cases)
    {
        // The result carries a pointer together with the fact of whether the caller gets to own
        // it; both are checked before it is moved from.
        auto made = factory.createLocation (c.kind);
        EXPECT_EQ (made.get() != nullptr, c.type != 0) << c.kind;
        EXPECT_EQ (made.isNew(), c.isNew) << c.kind;

        if (made.get() != nullptr)
            EXPECT_EQ (made->getLocationType(), c.type) << c.kind;

        // Moving the result into a unique_ptr passes on a new object only. For the built-in kind
        // get() is not null, yet taken is null, so the end of the loop body cannot delete the
        // container's location.
        std::unique_ptr<Location> taken = std::move (made);
        EXPECT_EQ (taken != nullptr, c.isNew) << c.kind;
    }

    auto builtIn = factory.createLocation (QelFactory::builtInModelLocationKind);
    EXPECT_EQ (builtIn.get(), container->getModelLocation());
    EXPECT_EQ (builtIn->getName(), "ModelLocation_1");
    // Releasing a borrowed location gives null for the same reason: a caller that takes the result
    // as its own must not end up with the container's object.
    EXPECT_EQ (builtIn.release(), nullptr);
    EXPECT_EQ (container->getModelLocation()->getName(), "ModelLocation_1") << "still the container's";
}
