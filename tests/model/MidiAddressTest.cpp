/*
 * Pins how a MIDI address deals with its location, its node and the instances made for that node.
 * A location is either the address's own, held as its child at index 1 and renamed and copied
 * along with it, or it belongs to the model's list and is only referred to. Replacing or deleting
 * the own location marks it deleted but keeps the object, so that undo can put the same one back.
 * Tests that use undo commit first, which sets the boundary of what is taken back.
 */
#include "support/MidiFixture.h"

#include "Operations/Commands/AssignLocationToAddress.h"

namespace
{
    class MidiAddressTest : public MidiFixture
    {
    protected:
        /** A MIDI location in the model's "Locations" list. */
        MidiLocation* addListedLocation (const juce::String& name)
        {
            auto* listed = new MidiLocation ("Listed", name, &controller);
            controller.addLocation (listed, -1);
            return listed;
        }

        // Gathers each address string once, so instances that share an address, such as the two
        // sides of one node, give a single entry.
        juce::StringArray instanceAddresses() const
        {
            juce::StringArray addresses;

            for (int i = 0; i < address->getNumAddressInstances(); ++i)
                addresses.addIfNotAlreadyThere (address->getAddressInstance (i)->getAddressString());

            return addresses;
        }
    };
}

TEST_F (MidiAddressTest, ItsOwnLocationTakesItsNameEvenWhenTheNameIsTaken)
{
    // This is the very name the own location will derive from "Pads". It is not made unique: both
    // locations end up with it.
    auto* listed = addListedLocation ("Pads_Location");
    address->setName ("Pads");
    EXPECT_EQ (address->getName(), "Pads");
    EXPECT_EQ (location->getName(), "Pads_Location");
    EXPECT_EQ (listed->getName(), "Pads_Location");
}

TEST_F (MidiAddressTest, ALocationOwnedElsewhereKeepsItsNameWhenTheAddressIsRenamed)
{
    auto* listed = addListedLocation ("Synth");
    // From here the address only refers to a location of the list, so the new name must not spread
    // to it.
    address->setLocation (listed, true);
    address->setName ("Pads");
    EXPECT_EQ (listed->getName(), "Synth");
}

TEST_F (MidiAddressTest, PathTokensNameTheKindTheAddressAndTheNode)
{
    EXPECT_EQ (address->getPathTokens(), juce::StringArray ({ "MIDI", "Keys" }));   // the root has no address part

    // The path takes the root's ID as its token, so "Piano" appears in the paths below in place of
    // the old one.
    root->getIDValue().setValue ("Piano");
    auto* other = new MidiAddress ("Drums", &controller, true);
    other->setNode (note, false);
    controller.addAddress (other, nullptr, -1);
    EXPECT_EQ (other->getPathTokens(), juce::StringArray ({ "MIDI", "Drums", "Piano", "Note" }));

    other->setName ("Kit");
    EXPECT_EQ (other->getPathTokens(), juce::StringArray ({ "MIDI", "Kit", "Piano", "Note" }));
}

TEST_F (MidiAddressTest, ACopyGetsACopyOfItsOwnLocationAndSharesAnyOther)
{
    openDevices();
    location->setInputChannel (3);
    std::unique_ptr<MidiAddress> copy (dynamic_cast<MidiAddress*> (address->clone()));

    // The second child is the copied location, at index 1 as in the original.
    ASSERT_EQ (copy->getNumChildren(), 2);
    auto* copied = copy->getOwnLocation();
    ASSERT_NE (copied, nullptr);
    EXPECT_NE (copied, location);
    EXPECT_EQ (copy->indexOfChild (copied), 1);
    EXPECT_EQ (copied->getName(), "Keys_Location_Copy");
    EXPECT_EQ (copied->getMidiAddress(), copy.get());
    EXPECT_EQ (static_cast<int> (copied->getInputChannelValue().getValue()), 3);
    // The device is copied as a setting only; the applied device checked next stays empty.
    EXPECT_EQ (copied->getInputDeviceValue().toString(), "keys in");
    EXPECT_EQ (copied->getAppliedInputDevice(), "");   // a copy opens no device
    EXPECT_EQ (copy->getNode(), root);
    // The copy shares the node of the original but starts without instances of its own.
    EXPECT_EQ (copy->getNumAddressInstances(), 0);

    auto* listed = addListedLocation ("Synth");
    address->setLocation (listed, true);
    std::unique_ptr<MidiAddress> sharing (dynamic_cast<MidiAddress*> (address->clone()));
    EXPECT_EQ (sharing->getLocation(), listed);
    // A location of the list is shared and is not a child, so one child remains instead of two.
    EXPECT_EQ (sharing->getNumChildren(), 1);
}

TEST_F (MidiAddressTest, BindingAnotherNodeReplacesTheInstances)
{
    auto* other = new MidiNodeRoot ("Other", Node::discrete, &controller, true);
    model->insertNodeRoot (other, -1);
    auto* pads = addNode (other, "Pad", MidiNode::note);
    commands().commit();

    juce::Array<AddressInstance*> old;

    // The pointers are gathered before the new binding, since the address no longer lists these
    // instances afterwards. They are read again after the commit, so a requested deletion must
    // leave the objects in memory.
    for (int i = 0; i < address->getNumAddressInstances(); ++i)
        old.add (address->getAddressInstance (i));

    address->setNode (other, true);
    commands().commit();

    for (auto* ai : old)
        EXPECT_TRUE (ai->isDeletionRequested());

    // The new root has one node, "Pad", and a node gets one instance for each direction.
    EXPECT_EQ (address->getNumAddressInstances(), 2);
    EXPECT_NE (instanceOf (pads, AddressInstance::sourceSide), nullptr);
    EXPECT_NE (instanceOf (pads, AddressInstance::destinationSide), nullptr);
}

TEST_F (MidiAddressTest, BindingANodeDuringAnUndoRequestsNoDeletions)
{
    auto* other = new MidiNodeRoot ("Other", Node::discrete, &controller, true);
    model->insertNodeRoot (other, -1);
    const int before = address->getNumAddressInstances();

    // While this flag is set, binding changes the node alone: the former instances stay in place
    // and none is asked to be deleted.
    commands().setUndoRedoInProgress (true);
    address->setNode (other, false);
    commands().setUndoRedoInProgress (false);

    EXPECT_EQ (address->getNode(), other);
    EXPECT_EQ (address->getNumAddressInstances(), before);

    for (int i = 0; i < before; ++i)
        EXPECT_FALSE (address->getAddressInstance (i)->isDeletionRequested());
}

TEST_F (MidiAddressTest, ReplacingItsOwnLocationKeepsItForTheUndo)
{
    openDevices();
    location->setOutputChannel (7);
    auto* listed = addListedLocation ("Synth");
    // Turns null if the location is really destroyed, which tells a location that is merely marked
    // deleted from one that is gone.
    juce::WeakReference<Location> own (location);

    address->setLocation (listed, true);
    ASSERT_NE (own.get(), nullptr);
    EXPECT_EQ (address->getLocation(), listed);
    EXPECT_EQ (address->indexOfChild (location), -1);
    // Marked deleted, the location also lets go of its devices: no input stays open and the output
    // is dropped.
    EXPECT_TRUE (location->isDeleted());
    EXPECT_TRUE (ports.openInputs().isEmpty());
    EXPECT_FALSE (location->hasOutput());

    // The location bound instead belongs to the list and stays untouched there.
    EXPECT_FALSE (listed->isDeleted());
    EXPECT_EQ (listed->getParent(), model->getList (Model::locationsList));
    EXPECT_EQ (model->getLocation (0), listed);

    address->setLocation (own.get(), true);   // the assignment undone
    EXPECT_EQ (address->getLocation(), location);
    // The same object returns to its old place with its settings: output channel 7 is still there,
    // and both devices are open again.
    EXPECT_EQ (address->indexOfChild (location), 1);
    EXPECT_FALSE (location->isDeleted());
    EXPECT_EQ (static_cast<int> (location->getOutputChannelValue().getValue()), 7);
    EXPECT_EQ (ports.openInputs(), juce::StringArray ("keys in"));
    EXPECT_TRUE (location->hasOutput());
    EXPECT_FALSE (listed->isDeleted());
}

TEST_F (MidiAddressTest, TakingTheAddressOffItsLocationCanBeUndone)
{
    juce::WeakReference<Location> own (location);
    // Null as the location unbinds the address. The object must outlive the command, because undo
    // binds that same location again.
    commands().push (std::make_unique<AssignLocationToAddress> (&controller, nullptr, address));
    commands().commit();
    EXPECT_EQ (address->getLocation(), nullptr);
    ASSERT_NE (own.get(), nullptr);

    commands().undo();
    EXPECT_EQ (address->getLocation(), location);
    EXPECT_EQ (address->indexOfChild (location), 1);
    EXPECT_FALSE (location->isDeleted());

    commands().redo();
    EXPECT_EQ (address->getLocation(), nullptr);
}

TEST_F (MidiAddressTest, DeletingItsLocationAloneUnbindsTheAddressUndoably)
{
    // Closes the work of the setup as a step of its own, so the undo below takes back the deletion
    // and nothing before it.
    commands().commit();
    location->requestDeletion();
    commands().commit();
    EXPECT_EQ (address->getLocation(), nullptr);
    // The location has left the children as well as the binding, so the undo has to restore both.
    EXPECT_EQ (address->getNumChildren(), 1);

    commands().undo();
    EXPECT_EQ (address->getLocation(), location);
    EXPECT_EQ (address->indexOfChild (location), 1);
    EXPECT_FALSE (location->isDeleted());
}

TEST_F (MidiAddressTest, InstancesFollowTheRootAddressOfTheLocation)
{
    EXPECT_TRUE (instanceAddresses().contains ("/MIDI/Note"));

    // The address is not bound anew here: the change of root alone has to reach the instances.
    // Their address is the root followed by the node, "/Keyboard/Note".
    location->setRootOscAddress ("Keyboard");
    EXPECT_TRUE (instanceAddresses().contains ("/Keyboard/Note"));

    auto* listed = addListedLocation ("Synth");   // root "Listed"
    address->setLocation (listed, true);
    EXPECT_TRUE (instanceAddresses().contains ("/Listed/Note"));
}

TEST_F (MidiAddressTest, TheFactoryMakesMidiLocationsAndCopiesMidiAddresses)
{
    auto made = factory.createLocation (Location::midi);
    auto* midi = dynamic_cast<MidiLocation*> (made.get());
    ASSERT_NE (midi, nullptr);
    // A location fresh from the factory has these defaults: the name "Location", the root "MIDI"
    // and channel 1 for input and output.
    EXPECT_EQ (midi->getName(), "Location");
    EXPECT_EQ (midi->getRootOscAddress(), "MIDI");
    EXPECT_EQ (static_cast<int> (midi->getInputChannelValue().getValue()), 1);
    EXPECT_EQ (static_cast<int> (midi->getOutputChannelValue().getValue()), 1);

    openDevices();
    auto copiedLocation = factory.duplicateLocation (*location);
    ASSERT_NE (dynamic_cast<MidiLocation*> (copiedLocation.get()), nullptr);
    EXPECT_EQ (dynamic_cast<MidiLocation*> (copiedLocation.get())->getOutputDeviceValue().toString(), "synth out");

    auto copiedAddress = factory.duplicateAddress (*address);
    auto* copy = dynamic_cast<MidiAddress*> (copiedAddress.get());
    ASSERT_NE (copy, nullptr);
    ASSERT_NE (copy->getOwnLocation(), nullptr);
    // The factory gives the same result as clone(): the address gets its own copied location, with
    // "_Copy" added to the name.
    EXPECT_EQ (copy->getOwnLocation()->getName(), "Keys_Location_Copy");
}
