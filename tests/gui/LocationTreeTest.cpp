/*
 * Works the location tree through its items, with drops, pastes, duplicates, deletions and
 * selections, and reads the outcome back from the model or the selector. The fixture class fills
 * the model with five locations before the tree is shown, so the tests share one known starting
 * order and find rows and items by location pointer. Drops and deletions act on the selection set
 * and pastes on the clipboard, so the tests set those up first. newSteps() and undo() check that
 * such a gesture is a single step.
 */
#include "SceneTreesFixture.h"

#include "Model/Locations/MidiLocation.h"
#include "Operations/Commands/AddLocation.h"

namespace
{
    /** One location of each kind, in the order OSC, MIDI, internal, DMX, OSCQuery. */
    class LocationTreeTest : public SceneTreesFixture
    {
    protected:
        LocationTreeTest()
        {
            // The order of these calls fixes the indices the tests count on: osc 0, midi 1,
            // internal 2, dmx 3, oscQuery 4.
            osc = addLocation (Location::osc);
            midi = addLocation (Location::midi);
            internal = addLocation (Location::internal);
            dmx = addLocation (Location::dmx);
            oscQuery = addLocation (Location::oscQuery);
            showLocations();
        }

        // A snapshot of the model's order as plain pointers; take it again after a change. Arrays
        // compare element by element, so one == checks the whole order.
        juce::Array<Location*> modelLocations()
        {
            juce::Array<Location*> found;

            for (int i = 0; i < model->getNumLocations(); ++i)
                found.add (model->getLocation (i));

            return found;
        }

        Location *osc, *midi, *internal, *dmx, *oscQuery;
    };
}

TEST_F (LocationTreeTest, RowsShowTheTextsOfTheirKind)
{
    ASSERT_EQ (locationRoot->getNumSubItems(), model->getNumLocations());
    auto* oscLocation = dynamic_cast<OscLocation*> (osc);
    auto* midiLocation = dynamic_cast<MidiLocation*> (midi);

    struct Case { Location* location; juce::StringArray texts; };

    for (const auto& c : { Case { osc, { "Name: ", osc->getName(), "Outgoing IP: ", "127.0.0.1", "Out Port: ", "7001",
                                         "Incoming Port: ", oscLocation->getIncomingPortValue().toString(), "Type: OSC" } },
                           Case { midi, { "Name: ", midi->getName(), "Input Device: ",
                                          midiLocation->getInputDeviceValue().toString(), "Input Channel: ", "1",
                                          "Type: MIDI" } },
                           Case { internal, { "Name: ", internal->getName(), "Type: Internal" } },
                           Case { dmx, { "Name: ", dmx->getName(), "" } },
                           Case { oscQuery, { "Name: ", oscQuery->getName(), "" } } })
    {
        auto* row = rowOf (c.location);
        ASSERT_NE (row, nullptr) << c.location->getName();
        EXPECT_EQ (row->getShownTexts(), c.texts) << c.location->getName();
        EXPECT_EQ (itemOf (c.location)->getVCOKey(), c.location->getName());
    }
}

TEST_F (LocationTreeTest, ANewLocationsRowShowsTheDefaultsAndFollowsItsSettings)
{
    AddLocation add (&controller);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        add.perform();
    }
    rebuild (locationTree);
    auto* made = dynamic_cast<OscLocation*> (add.getLocation());
    ASSERT_NE (made, nullptr);
    auto* row = rowOf (made);
    ASSERT_NE (row, nullptr);
    EXPECT_TRUE (made->getName().startsWith ("Location"));   // made unique beside the others
    EXPECT_EQ (row->getShownTexts()[1], made->getName());
    EXPECT_EQ (row->getShownTexts()[3], "127.0.0.1");
    EXPECT_EQ (row->getShownTexts()[5], "7001");

    made->setOutgoingPort (9100);
    // The expected name is read back from the location, not written as Desk, so the row is held to
    // whatever name the location ended up with. The same row object is read after drain(), so it
    // must update in place.
    made->getIDValue().setValue ("Desk");
    drain();
    EXPECT_EQ (row->getShownTexts()[1], made->getName());
    EXPECT_EQ (row->getShownTexts()[5], "9100");
}

TEST_F (LocationTreeTest, DraggingARowReordersTheLocationsInOneStepAndRowsTakeNoDrop)
{
    const juce::DragAndDropTarget::SourceDetails drag { "LT", &locationTree, {} };
    EXPECT_TRUE (locationRoot->isInterestedInDragSource (drag));
    EXPECT_FALSE (itemOf (midi)->isInterestedInDragSource (drag));
    EXPECT_FALSE (locationRoot->isInterestedInDragSource ({ "OSC_AT", &locationTree, {} }));
    EXPECT_EQ (itemOf (midi)->getDragSourceDescription().toString(), "LT");

    // The drag details name no location: what moves is the selection set, here internal from index
    // 2 to 0.
    select<LTBase> ({ itemOf (internal) });
    locationRoot->itemDropped (drag, 0);
    EXPECT_EQ (modelLocations().indexOf (internal), 0);
    EXPECT_EQ (newSteps(), 1);

    undo();
    EXPECT_EQ (modelLocations().indexOf (internal), 2);

    // The tree counts the insert index with the dragged row still in its place.
    struct Move { Location* moved; int insertIndex; juce::Array<Location*> order; };
    // Each move starts from the order the one before it left. osc at 0 dropped at 2 ends at 1,
    // since its own row still counts; dmx going up from 3 to 1 lands on 1; midi at 0 dropped at 1
    // is the gap right after itself, so nothing moves.
    const Move moves[] = {
        { osc, 2, { midi, osc, internal, dmx, oscQuery } },   // down, between MIDI and internal
        { dmx, 1, { midi, dmx, osc, internal, oscQuery } },   // up
        { midi, 1, { midi, dmx, osc, internal, oscQuery } },  // onto its own place
    };

    for (const auto& m : moves)
    {
        select<LTBase> ({ itemOf (m.moved) });
        locationRoot->itemDropped (drag, m.insertIndex);
        EXPECT_EQ (modelLocations(), m.order) << m.moved->getName() << " at " << m.insertIndex;
    }

    controller.setMouseTouchEnabled (true);
    EXPECT_TRUE (itemOf (midi)->getDragSourceDescription().isVoid());
    EXPECT_FALSE (locationRoot->isInterestedInDragSource (drag));
    controller.setMouseTouchEnabled (false);
}

TEST_F (LocationTreeTest, CopyAndPasteOnTheRootAppendsCopiesOfTheKindsThatCanBeCopied)
{
    auto& selector = controller.getSelector();
    // false marks a copy, true further down a cut. A copy pastes new locations, here 3 of the 5,
    // at indices 5 to 7; a cut moves the very same object to the end and empties the clipboard.
    selector.setClipboard ({ osc, midi, internal, dmx, oscQuery }, false);
    EXPECT_TRUE (locationRoot->canPaste());
    EXPECT_FALSE (itemOf (osc)->canPaste());

    const int before = model->getNumLocations();
    locationRoot->paste();
    EXPECT_EQ (model->getNumLocations(), before + 3);
    EXPECT_EQ (newSteps(), 1);

    const auto locations = modelLocations();
    EXPECT_EQ (locations[before]->getLocationType(), Location::osc);
    EXPECT_EQ (locations[before + 1]->getLocationType(), Location::midi);
    EXPECT_EQ (locations[before + 2]->getLocationType(), Location::internal);

    selector.setClipboard ({ midi }, true);
    locationRoot->paste();
    EXPECT_EQ (modelLocations().getLast(), midi);
    EXPECT_TRUE (selector.getClipboard().isEmpty());

    // Anything else on the clipboard: no paste.
    auto* address = addAddress (2);
    // One object of another type is enough to refuse the whole clipboard, even beside a location
    // that could be pasted.
    selector.setClipboard ({ osc, address }, false);
    EXPECT_FALSE (locationRoot->canPaste());

    itemOf (dmx)->duplicate();
    EXPECT_EQ (model->getNumLocations(), before + 3);
    itemOf (internal)->duplicate();
    EXPECT_EQ (model->getNumLocations(), before + 4);
}

TEST_F (LocationTreeTest, DeleteRemovesTheSelectionSetInOneStepAndLeavesNoLocationSelected)
{
    auto& selector = controller.getSelector();
    // Selected first so that the deletion has a selection to clear.
    selector.selectLocation (midi);
    select<LTBase> ({ itemOf (osc), itemOf (midi) });
    itemOf (osc)->deleteSelectionSet();
    EXPECT_EQ (newSteps(), 1);
    EXPECT_FALSE (modelLocations().contains (osc));
    EXPECT_FALSE (modelLocations().contains (midi));
    EXPECT_EQ (selector.getSelectedLocation(), nullptr);
    EXPECT_EQ (selector.getLastSelected(), nullptr);

    // Cut, deleted, then pasted: the held locations stay with their step.
    selector.setClipboard ({ osc, midi }, true);
    const int before = model->getNumLocations();
    // paste() is called although canPaste() refuses, because it has to refuse by itself too. The
    // undo below puts the same two objects back at 0 and 1, so they must not already be in the
    // model.
    EXPECT_FALSE (locationRoot->canPaste());
    locationRoot->paste();
    EXPECT_EQ (model->getNumLocations(), before);

    undo();
    EXPECT_EQ (modelLocations().indexOf (osc), 0);
    EXPECT_EQ (modelLocations().indexOf (midi), 1);
}

TEST_F (LocationTreeTest, SelectingTheRootClearsTheSelectedLocation)
{
    auto& selector = controller.getSelector();
    itemOf (midi)->setSelected (true, true);
    EXPECT_EQ (selector.getSelectedLocation(), midi);

    locationRoot->setSelected (true, true);
    EXPECT_EQ (selector.getSelectedLocation(), nullptr);
    EXPECT_EQ (selector.getLastSelected(), nullptr);
}

TEST_F (LocationTreeTest, Screenshot)
{
    settle (locationTree);
    writeScreenshot (locationTree, "location-tree");
}
