/*
 * Checks an internal address from end to end: the location it owns, the path it derives from its
 * node, the return of a sent message to a receiving instance, and what becomes of instances when
 * the node changes or the address is copied. The fixture builds namespace, nodes, signature and
 * address first, because an instance is made from all of them. A sent message comes back on the
 * calling thread, so its values can be read at once. Monitor records are collected by the test
 * owner and read after the GUI queue has been run.
 */
#include "support/EngineFixture.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "OSC/OscMessageForwarder.h"
#include "Operations/Commands/CommandManager.h"

namespace
{
    /** An internal address "Fader" on its own location, bound to a namespace whose node
        mix/level has the signature "f", with a sending and a receiving instance. */
    class InternalEndpoints : public EngineFixture
    {
    protected:
        // Builds from the root downwards, so the node and its signature are in place before the
        // address refers to them. The new objects are handed to the model or to their parents; the
        // pointers kept as members are for looking at them, not for deleting them.
        InternalEndpoints()
        {
            auto* ns = new NodeRoot ("Mix NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            mix = new Node ("mix", Node::continuous, 3, &controller, true);
            ns->insertSubNode (mix, -1);
            level = new Node ("level", Node::continuous, 3, &controller, true);
            mix->insertSubNode (level, -1);

            tts = new TypeTagString ("Sig", &controller, true);
            level->addTypeTagString (tts);
            auto* tag = new TypeTag (0, "value", &controller);
            tag->setType ("f");
            tts->addTypeTag (tag);

            fader = new InternalAddress ("Fader", &controller, true);
            fader->setNode (level, true);
            model->insertAddress (fader, -1);
            sending = addInstance (AddressInstance::destinationSide);
            receiving = addInstance (AddressInstance::sourceSide);
        }

        // Both instances share address, node and signature and differ in direction alone, so what
        // one sends fits the other.
        AddressInstance* addInstance (int direction)
        {
            auto* instance = new AddressInstance (fader, level, tts, "AI", &controller, direction);
            fader->addAddressInstance (instance);
            return instance;
        }

        // Runs the queue first, as records not yet delivered would be missed. The exchange leaves
        // the owner's list empty, so a later call gives new records only.
        std::vector<TestOwner::MonitorRecord> takeRecords()
        {
            controller.processGuiQueue (1.0e9);
            return std::exchange (owner.monitorRecords, {});
        }

        Node* mix = nullptr;
        Node* level = nullptr;
        TypeTagString* tts = nullptr;
        InternalAddress* fader = nullptr;
        AddressInstance* sending = nullptr;
        AddressInstance* receiving = nullptr;
    };
}

TEST_F (InternalEndpoints, TheAddressOwnsItsLocationAndAddsTheNodeToItsTokens)
{
    // The location is a child of the address, at index 1, and is the very object that getLocation
    // returns.
    ASSERT_EQ (fader->getNumChildren(), 2);
    auto* own = dynamic_cast<InternalLocation*> (fader->getLocation());
    ASSERT_NE (own, nullptr);
    EXPECT_EQ (own, fader->getChild (1));
    EXPECT_EQ (own->getName(), "Fader_Location");
    EXPECT_EQ (own->getRootOscAddress(), "");
    EXPECT_EQ (own->getLocationType(), Location::internal);
    EXPECT_EQ (fader->getAddressType(), Address::internalAddress);
    // The tokens are the kind, the address name and the node's path below its root; the root's own
    // name "Mix NS" is not among them.
    EXPECT_EQ (fader->getPathTokens(), juce::StringArray ({ "Internal", "Fader", "mix", "level" }));

    // With false as the last argument the address is made without children, and so without a
    // location.
    InternalAddress bare ("Bare", &controller, false);
    EXPECT_EQ (bare.getNumChildren(), 0);
    EXPECT_EQ (bare.getLocation(), nullptr);
}

TEST_F (InternalEndpoints, ASentMessageArrivesBeforeSendReturnsAndIsListedOnceAsOutgoing)
{
    EXPECT_EQ (sending->getAddressString(), "/mix/level");

    sending->getTypeTagInstance (0)->setMessageValue (0.25);
    sending->send (1);

    // Nothing was drained: the loop-back ran on this thread.
    EXPECT_EQ (static_cast<double> (receiving->getTypeTagInstance (0)->getMessageValue()), 0.25);

    const auto records = takeRecords();
    // The message both left and came back, yet one record is expected: a second would mean that
    // the returning message was listed as well.
    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (records[0].direction, outgoingMessage);
    EXPECT_EQ (records[0].strings->addressPattern, "/mix/level");
    EXPECT_EQ (records[0].strings->source, "Fader_Location");
}

TEST_F (InternalEndpoints, ANewNodeTakesEveryInstanceAwayAndMakesNone)
{
    ASSERT_EQ (fader->getNumAddressInstances(), 2);
    juce::WeakReference<Comp::Component> kept (sending);

    fader->setNode (mix, true);

    // The instances belonged to the node level, so none of them is carried over to mix, and no new
    // ones are made for it.
    EXPECT_EQ (fader->getNode(), mix);
    EXPECT_EQ (fader->getNumAddressInstances(), 0);
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
    ASSERT_NE (kept.get(), nullptr); // still there for whatever refers to it
    EXPECT_TRUE (kept->isDeleted());
    EXPECT_EQ (fader->getPathTokens(), juce::StringArray ({ "Internal", "Fader", "mix" }));

    fader->setNode (mix, true); // the same node: nothing
    EXPECT_EQ (fader->getNode(), mix);
}

TEST_F (InternalEndpoints, ACopyKeepsTheNameOfTheLocationItCopied)
{
    auto copy = factory.duplicateAddress (*fader);
    ASSERT_NE (copy, nullptr);
    auto* copiedLocation = copy->getLocation();
    ASSERT_NE (copiedLocation, nullptr);
    EXPECT_NE (copiedLocation, fader->getLocation());
    // The copy refers to the same node as the original but starts without instances, and it has a
    // location object of its own.
    EXPECT_EQ (copy->getNumAddressInstances(), 0);
    EXPECT_EQ (copy->getNode(), level);

    model->insertAddress (copy.get(), -1);
    // The model has taken the address over, so the unique_ptr must let go of it without deleting
    // it.
    auto* inserted = copy.release();
    // "Fader" is already in use in the model, so the inserted copy becomes "Fader1". The location
    // follows neither this change nor the rename below.
    EXPECT_EQ (inserted->getName(), "Fader1");
    inserted->setName ("Other");
    EXPECT_EQ (copiedLocation->getName(), "Fader_Location");
}

TEST_F (InternalEndpoints, AnEchoingAddressOnItsOwnLoopStopsWithOneWarning)
{
    fader->setEcho (true);
    settings.getFeedbackCountValue() = 100000; // the feedback guard stays out of it

    controller.getForwarderHandle().forwardMessage ("/mix/level", "f", { 1.0 }, fader->getLocation(), 1,
                                                    OscMessageForwarder::received, OscMessageForwarder::passOn,
                                                    OscMessageForwarder::sendOut);
    drain();

    int warnings = 0;

    // Only the start of the text is compared, and the entries are counted, because a warning for
    // each round of the loop would be as wrong as none.
    for (auto& entry : owner.consoleEntries)
        if (entry->message.startsWith ("Routing stopped"))
            ++warnings;

    EXPECT_EQ (warnings, 1);
    EXPECT_EQ (static_cast<double> (receiving->getTypeTagInstance (0)->getMessageValue()), 1.0);
}

TEST_F (InternalEndpoints, TheFactoryMakesInternalAndOscLocations)
{
    auto internal = factory.createLocation (Location::internal);
    ASSERT_NE (internal, nullptr);
    EXPECT_EQ (internal->getName(), "InternalLocation");
    EXPECT_EQ (internal->getLocationType(), Location::internal);

    // Kinds for which this factory has nothing to make give null.
    EXPECT_EQ (factory.createLocation (1), nullptr);
    EXPECT_EQ (factory.createLocation (7), nullptr);
    EXPECT_EQ (factory.getBuiltInModelLocation(), nullptr); // no container here

    auto copy = factory.duplicateLocation (*internal);
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getLocationType(), Location::internal);
}
