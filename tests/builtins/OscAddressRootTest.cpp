/*
 * Tests what an OSC root address does with its location: set to none, it gets an internal location
 * as its own child, and while it stands on that one it is entered in the expander address list.
 * The fixture puts the root and a plain location in the model. The tests then switch, rename,
 * delete, undo and copy, and compare three things that must agree: the root's current location,
 * its internal children and the list. Commands collect as pending until a commit, so tests that
 * count or undo them commit first.
 */
#include "support/BuiltInsFixture.h"
#include "support/ModelDoubles.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/InternalLocation.h"
#include "Operations/Commands/AssignLocationToAddress.h"
#include "Operations/Commands/CommandManager.h"
#include "Model/Node.h"

namespace
{
    /** An OSC root "A" made by the user, in the model, not bound yet, and an OSC
        location "Dev" beside it. */
    class OscRoot : public BuiltInsFixture
    {
    protected:
        OscRoot()
        {
            device = new TestLocation ("dev", "Dev", &controller);
            model->insertLocation (device, -1);
            root = new OscAddressRoot ("A", &controller, true);
            model->insertAddress (root, -1);
            // Closes the setup's commands, so a later getNumPending() counts what the test itself
            // caused and an undo does not take back the insertions.
            commands().commit();
        }

        CommandManager& commands() { return controller.getCommandManager(); }
        Comp::Collection& listed() { return *container->getExpanderAddressCollection(); }
        bool isListed (Address* a) { return listed().indexOfChild (a) >= 0; }

        /** An undo or redo with the message-thread work it queued. */
        void undo() { commands().undo(); controller.processGuiQueue (1.0e9); }
        void redo() { commands().redo(); controller.processGuiQueue (1.0e9); }

        // Counts by type and not by name, so an own location left behind after a switch shows as 2
        // and one that was removed shows as 0.
        int numInternalChildren (Address* address)
        {
            int n = 0;

            for (int i = 0; i < address->getNumChildren(); ++i)
                if (dynamic_cast<InternalLocation*> (address->getChild (i)) != nullptr)
                    ++n;

            return n;
        }

        TestLocation* device = nullptr;
        OscAddressRoot* root = nullptr;
    };
}

TEST_F (OscRoot, NoLocationGivesAnOwnInternalLocationAndAListEntry)
{
    root->setLocation (nullptr, false);

    // The root has two children before this call, so its own location comes third, at index 2.
    ASSERT_EQ (root->getNumChildren(), 3);
    auto* own = dynamic_cast<InternalLocation*> (root->getChild (2));
    ASSERT_NE (own, nullptr);
    EXPECT_EQ (root->getLocation(), own);
    EXPECT_EQ (own->getName(), "A_Location");
    EXPECT_TRUE (root->isOnOwnInternalLocation());
    EXPECT_TRUE (isListed (root));

    // The same location again changes nothing.
    root->setLocation (own, false);
    EXPECT_EQ (root->getNumChildren(), 3);
    // Neither call leaves a command pending: the first had no earlier location to delete, and the
    // second returns to the location already set.
    EXPECT_EQ (commands().getNumPending(), 0);
    EXPECT_EQ (listed().getNumChildren(), 1);
}

TEST_F (OscRoot, RootsMadeByTheSystemAreNotListed)
{
    auto* system = new OscAddressRoot ("System", &controller, true);
    // The creator is set before setLocation(), because the entry in the list is made while the
    // location is being set.
    system->setCreator (Address::createdBySystem);
    model->insertAddress (system, -1);
    system->setLocation (nullptr, false);

    EXPECT_TRUE (system->isOnOwnInternalLocation());
    EXPECT_FALSE (isListed (system));
}

TEST_F (OscRoot, NoLocationAgainReplacesTheOwnLocation)
{
    root->setLocation (nullptr, false);
    // A weak reference, because the next setLocation() takes this location off the root. A plain
    // pointer could not show whether the object still exists.
    juce::WeakReference<Comp::Component> first (root->getLocation());
    commands().commit();

    root->setLocation (nullptr, false);

    EXPECT_NE (root->getLocation(), first.get());
    EXPECT_TRUE (root->isOnOwnInternalLocation());
    ASSERT_NE (first.get(), nullptr); // held by its undoable deletion
    EXPECT_TRUE (first->isDeleted());
    // The one pending command is the deletion of the first location. Taking on the new one adds
    // none.
    EXPECT_EQ (commands().getNumPending(), 1);
    EXPECT_EQ (numInternalChildren (root), 1);
    EXPECT_EQ (listed().getNumChildren(), 1);
}

TEST_F (OscRoot, ARootThatLeavesItsInternalLocationLeavesTheList)
{
    root->setLocation (nullptr, false);
    juce::WeakReference<Comp::Component> own (root->getLocation());
    commands().commit();

    root->setLocation (device, false);

    EXPECT_EQ (root->getLocation(), device);
    EXPECT_TRUE (own->isDeleted());
    EXPECT_EQ (numInternalChildren (root), 0);
    EXPECT_FALSE (isListed (root));
    EXPECT_EQ (root->getAddressInstanceList()->getNumChildren(), 0);
}

TEST_F (OscRoot, ADeletedOrDestroyedRootLeavesTheList)
{
    root->setLocation (nullptr, false);
    commands().commit();

    // The index that removal returns puts the root back in its old place. The entry in the list
    // goes and returns with the root.
    const int index = controller.removeAddress (root);
    EXPECT_FALSE (isListed (root));

    controller.addAddress (root, nullptr, index);
    EXPECT_TRUE (isListed (root));
    EXPECT_FALSE (root->getLocation()->isDeleted());

    // This removal destroys the root, so root must not be used after it. The list is checked by
    // its count instead.
    model->removeAddress (root, true, true);
    EXPECT_EQ (listed().getNumChildren(), 0); // nothing left that would dangle
}

TEST_F (OscRoot, RenamingRenamesOnlyTheRootsOwnLocation)
{
    root->setLocation (nullptr, false);
    root->setName ("B");
    EXPECT_EQ (root->getLocation()->getName(), "B_Location");

    // A second root stands on a location it does not own. Renaming it from C to D must not turn
    // Dev into D_Location.
    auto* other = new OscAddressRoot ("C", &controller, true);
    model->insertAddress (other, -1);
    other->setLocation (device, false);
    other->setName ("D");
    EXPECT_EQ (device->getName(), "Dev");
}

TEST_F (OscRoot, AnInternalLocationOfAnotherAddressIsLeftAlone)
{
    // An InternalAddress comes with a location of its own, so the root can stand on an internal
    // location that belongs to another address.
    auto* fader = new InternalAddress ("Fader", &controller, true);
    model->insertAddress (fader, -1);
    auto* faderLocation = fader->getLocation();

    root->setLocation (faderLocation, false);
    EXPECT_FALSE (root->isOnOwnInternalLocation());
    commands().commit();

    root->setLocation (device, false);

    EXPECT_FALSE (faderLocation->isDeleted());
    EXPECT_EQ (fader->getLocation(), faderLocation);
    // Leaving a foreign location deletes nothing, so no command is waiting, unlike after leaving
    // an own one.
    EXPECT_EQ (commands().getNumPending(), 0);
}

TEST_F (OscRoot, DeletingItsLocationLeavesTheRootOnAnInternalOneUndoably)
{
    root->setLocation (device, false);
    commands().commit();

    device->requestDeletion();
    // The commit closes the deletion and the root's move to an internal location as one step, so a
    // single undo() brings back both.
    commands().commit();

    EXPECT_TRUE (root->isOnOwnInternalLocation());
    EXPECT_TRUE (isListed (root));

    // Back and forth: the same internal location each time, never more than one.
    for (int round = 0; round < 2; ++round)
    {
        undo();
        EXPECT_EQ (root->getLocation(), device) << round;
        EXPECT_FALSE (device->isDeleted());
        EXPECT_EQ (numInternalChildren (root), 0) << round;
        EXPECT_FALSE (isListed (root));

        redo();
        EXPECT_TRUE (root->isOnOwnInternalLocation()) << round;
        EXPECT_EQ (numInternalChildren (root), 1) << round;
        EXPECT_TRUE (isListed (root));
    }
}

TEST_F (OscRoot, TakingTheRootOffItsLocationIsUndoable)
{
    root->setLocation (device, false);
    commands().commit();

    commands().perform (std::make_unique<AssignLocationToAddress> (&controller, device, root));
    EXPECT_TRUE (root->isOnOwnInternalLocation());

    undo();
    EXPECT_EQ (root->getLocation(), device);
}

TEST_F (OscRoot, CopiesTakeTheirTextsAndANewOwnLocation)
{
    root->setQueryPattern ("/status");
    root->setEchoOnLoad (false);
    root->setMovedPattern ("Shifted");
    root->setLocation (nullptr, false);

    // The copy comes back as an owning pointer and is never put in the model, yet it must already
    // have its location.
    auto copy = factory.duplicateAddress (*root);
    auto* copiedRoot = dynamic_cast<OscAddressRoot*> (copy.get());
    ASSERT_NE (copiedRoot, nullptr);
    EXPECT_EQ (copiedRoot->getQueryPattern(), "/status");
    EXPECT_FALSE (copiedRoot->isEchoOnLoad());
    EXPECT_EQ (copiedRoot->getMovedPatternValue().toString(), "Shifted");
    EXPECT_EQ (copiedRoot->getResetPatternValue().toString(), "Reset");

    EXPECT_TRUE (copiedRoot->isOnOwnInternalLocation());
    EXPECT_NE (copiedRoot->getLocation(), root->getLocation());
    // The name is taken from the original's location with a suffix, A_Location to A_Location_Copy,
    // so the two can be told apart.
    EXPECT_EQ (copiedRoot->getLocation()->getName(), "A_Location_Copy");
    EXPECT_EQ (numInternalChildren (copiedRoot), 1);

    // On a location that is not its own, the copy shares it: same pointer, no internal child.
    auto* onDevice = new OscAddressRoot ("E", &controller, true);
    model->insertAddress (onDevice, -1);
    onDevice->setLocation (device, false);
    auto shared = factory.duplicateAddress (*onDevice);
    EXPECT_EQ (shared->getLocation(), device);
    EXPECT_EQ (numInternalChildren (shared.get()), 0);
}
