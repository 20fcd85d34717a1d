/*
 * Drives an Address and compares its listener callbacks, the state of its instances and the
 * messages that reach its location. The spy turns each callback into a string, so one array
 * comparison checks kind, order and list position together. It lives on the test's stack and
 * therefore leaves the listener list before the test ends. Echoing runs in two stages:
 * echoInstances fills the controller's queue, and draining that queue passes the entries on to the
 * location, where takeSent collects them.
 */
#include "support/ModelFixture.h"

#include "Operations/TriggerMessage.h"

namespace
{
    struct AddressSpy : Address::Listener
    {
        explicit AddressSpy (Address& a) : address (a) {}

        void addressNodeChanged (Address*) override        { events.add ("node"); }
        void addressLocationChanged (Address*) override    { events.add ("location"); }
        void addressInstanceAdded (AddressInstance* ai) override
        {
            events.add ("added " + ai->getName() + " at " + juce::String (address.getAddressInstanceList()->indexOfChild (ai)));
        }
        // The position is looked up during the callback, so the text also proves that the instance
        // is still in the list; an announcement made after the removal would show a negative
        // index.
        void addressInstanceWillBeRemoved (AddressInstance* ai) override
        {
            events.add ("willBeRemoved " + ai->getName() + " at " + juce::String (address.getAddressInstanceList()->indexOfChild (ai)));
        }
        void addressTriggerChanged (Address*) override     { events.add ("trigger"); }
        void addressStoreSwitchChanged (Address*) override { events.add ("store"); }

        Address& address;
        juce::StringArray events;
    };

    /** Settings whose palette draws count up, so that every draw differs. */
    struct CountingSettings : SettingsModel
    {
        // Counts before returning, so the first draw gives 1 and the second 2.
        int getRandomPaletteIndex() override { return ++draws; }
        int draws = 0;
    };

    using AddressTest = ModelFixture;
}

TEST_F (AddressTest, NewAddressHasItsSwitchesAndAnInstanceList)
{
    TestAddress a ("A", &controller);

    EXPECT_EQ (a.getCreator(), Address::createdByUser);
    EXPECT_TRUE (a.getTrigger());
    EXPECT_TRUE (a.getStoreSwitch());
    EXPECT_FALSE (a.isMutedIn());
    EXPECT_FALSE (a.isMutedOut());
    EXPECT_FALSE (a.isEchoOn());
    EXPECT_FALSE (a.isEchoDefaultsOn());
    ASSERT_NE (a.getAddressInstanceList(), nullptr);
    EXPECT_EQ (a.getAddressInstanceList()->getName(), "AddressInstances");
    EXPECT_EQ (a.getNumAddressInstances(), 0);

    EXPECT_EQ (a.getSubAddress (0), nullptr);
    EXPECT_EQ (a.getNumSubAddresses(), 0);
    EXPECT_EQ (a.indexOfSubAddress (&a), -1);
    // Even with the address itself as argument, inserting leaves the count at 0.
    a.insertSubAddress (&a, 0);
    a.removeSubAddress (&a, false);
    EXPECT_EQ (a.getNumSubAddresses(), 0);
}

TEST_F (AddressTest, AddedInstanceIsNamedUniquelyAndAnnouncedOnceInTheList)
{
    auto* tts = makeSignature ("f");
    AddressSpy spy (*address);
    address->addListener (&spy);

    auto* first = makeInstance (tts, 1);
    auto* second = makeInstance (tts, 2);

    EXPECT_EQ (first->getName(), "AI");
    // "AI" is taken by then, so the second instance gets a number appended. The spy already reads
    // "AI1", which shows that the name is settled before the announcement.
    EXPECT_EQ (second->getName(), "AI1");
    EXPECT_EQ (spy.events, juce::StringArray ({ "added AI at 0", "added AI1 at 1" }));
    address->removeListener (&spy);
}

TEST_F (AddressTest, RemovedInstanceIsAnnouncedWhileStillThereAndCanComeBack)
{
    auto* ai = makeInstance (makeSignature ("f"), 1);
    AddressSpy spy (*address);
    address->addListener (&spy);

    address->removeAddressInstance (ai);

    EXPECT_EQ (spy.events, juce::StringArray ("willBeRemoved AI at 0"));
    EXPECT_EQ (address->getNumAddressInstances(), 0);
    // Removal only marks the instance; the object stays alive, so the same pointer can be added
    // again below and loses the mark.
    EXPECT_TRUE (ai->isDeleted());

    address->addAddressInstance (ai);
    EXPECT_FALSE (ai->isDeleted());
    EXPECT_EQ (address->getAddressInstance (0), ai);
    address->removeListener (&spy);
}

TEST_F (AddressTest, CopyHasNoInstancesAndAFreshColour)
{
    CountingSettings counting;
    controller.setSettingsModel (&counting);
    TestAddress original ("A", &controller);
    original.setTrigger (false);
    original.setCreator (Address::createdBySystem);
    original.getEchoValue().setValue (true);
    auto* tts = makeSignature ("f");
    original.addAddressInstance (new AddressInstance (&original, y, tts, "AI", &controller, 1));

    std::unique_ptr<Address> copy (dynamic_cast<Address*> (original.clone()));
    // The fixture's settings return before counting goes out of scope. The copy must be made
    // earlier, so that both colours are drawn from counting and cannot be equal by chance.
    controller.setSettingsModel (&settings);

    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getNumAddressInstances(), 0);
    EXPECT_EQ (original.getNumAddressInstances(), 1);
    EXPECT_NE (copy->getColour(), original.getColour());
    EXPECT_FALSE (copy->getTrigger());
    EXPECT_EQ (copy->getCreator(), Address::createdBySystem);
    EXPECT_TRUE (copy->isEchoOn());
}

TEST_F (AddressTest, TriggerAndStoreSwitchNotifyEvenWhenUnchanged)
{
    AddressSpy spy (*address);
    address->addListener (&spy);

    // Repeats the value the switch already has, and still counts as an event.
    address->setTrigger (true);
    address->setTrigger (false);
    address->setStoreSwitch (true);

    EXPECT_EQ (spy.events, juce::StringArray ({ "trigger", "trigger", "store" }));
    EXPECT_FALSE (address->getTrigger());
    address->removeListener (&spy);
}

TEST_F (AddressTest, EchoPostsTriggersForTheInstancesThatQualify)
{
    // Direction 1 is a destination and 2 a source. In the rows below echo swaps the side that is
    // posted: destinations without it, sources with it. An instance never set needs the echo
    // defaults, and the discrete node is not posted even with them.
    struct Case { const char* what; bool echo; bool echoDefaults; int continuity; bool set; int direction; bool posted; };
    const Case cases[] = {
        { "destination, set",           false, false, Node::continuous, true,  1, true },
        { "source without echo",        false, false, Node::continuous, true,  2, false },
        { "source with echo",           true,  false, Node::continuous, true,  2, true },
        { "destination with echo",      true,  false, Node::continuous, true,  1, false },
        { "discrete node",              false, true,  Node::discrete,   true,  1, false },
        { "never set",                  false, false, Node::continuous, false, 1, false },
        { "never set, echo defaults",   false, true,  Node::continuous, false, 1, true },
    };

    for (const auto& c : cases)
    {
        auto* node = new Node ("n", c.continuity, 3, &controller, true);
        root->insertSubNode (node, -1);
        auto* ai = makeInstance (makeSignature ("f", node), c.direction, node);
        ai->setHasBeenSet (c.set);
        address->getEchoValue().setValue (c.echo);
        address->getEchoDefaultsValue().setValue (c.echoDefaults);

        address->echoInstances();

        EXPECT_EQ (controller.getControllerQueueSize(), c.posted ? 1 : 0) << c.what;
        // Draining also empties the queue, so the next row starts its count at 0.
        controller.drainControllerQueues();
        EXPECT_EQ (location->takeSent().size(), c.posted ? 1u : 0u) << c.what;

        // The row's instance has to go with its node, or a later echo would post it again and make
        // the count 2.
        root->removeSubNode (node, true);
        commands().clear();
    }
}

TEST_F (AddressTest, EchoOfADeletedInstanceSendsNothing)
{
    auto* ai = makeInstance (makeSignature ("f"), 1);
    ai->setHasBeenSet (true);
    // Posted while the instance is still in the list, so the queue holds an entry for it when it
    // is removed.
    address->echoInstances();

    address->removeAddressInstance (ai);
    controller.drainControllerQueues();

    EXPECT_TRUE (location->takeSent().empty());
    // The list no longer holds the instance, so the test deletes it, and only after the drain has
    // dealt with the queued entry.
    delete ai;
}

TEST_F (AddressTest, RestoredAddressBringsBackInstancesThatFollowTheirNode)
{
    auto* ai = makeInstance (makeSignature ("f"), 2);
    auto* addresses = model->getList (Model::addressesList);

    addresses->removeChild (address, false, true);
    EXPECT_TRUE (ai->isDeleted());
    EXPECT_TRUE (ai->getTypeTagInstance (0)->isDeleted());
    addresses->insertChild (address, 0, true);

    EXPECT_FALSE (ai->isDeleted());
    EXPECT_FALSE (ai->getTypeTagInstance (0)->isDeleted());
    // A rename shows that the restored instance listens to its node again: its address now ends in
    // the new name.
    y->setName ("z");
    EXPECT_EQ (ai->getAddressString(), "/x/z");

    // Following the node also means leaving with it.
    y->requestDeletion();
    EXPECT_LT (address->getAddressInstanceList()->indexOfChild (ai), 0);
}
