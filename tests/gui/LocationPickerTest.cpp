/*
 * Checks the picker that lists locations and assigns the selected one to a target, with a second
 * button that assigns in its own way. A test makes a picker, opens it in a dialog, selects a row
 * and clicks or presses escape; the recorded result code then tells how the dialog ended. Clicks
 * and dialog endings arrive through the message loop, so the loop is pumped before results are
 * read. Undo steps are counted from a baseline, which a test moves whenever it adds or clears
 * steps itself.
 */
#include "SceneTreesFixture.h"

#include "GUI/Components/PickerComponents/LocationPickLoc.h"
#include "GUI/Components/PickerComponents/LocationPickRoot.h"
#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "GUI/Components/PickerComponents/Location_Pick_LocComponent.h"
#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/MidiAddress.h"
#include "Model/Locations/InternalLocation.h"

#include <functional>
#include "Operations/Commands/DeleteAddress.h"
#include "Operations/Commands/DeleteLocation.h"

namespace
{
    /** Three locations in the model, an OSC root on the first, a MIDI address with its
        own location, a MIDI address without one and one bound to a listed location, and
        an OSCQuery address on its own location (so listed among the expanders'
        addresses). */
    class LocationPickerTest : public SceneTreesFixture
    {
    protected:
        // The order in which the locations are added is the order the tests expect in the list.
        // The baseline is taken last, after commit(), so steps() starts at 0 and does not count
        // the setup.
        LocationPickerTest()
        {
            {
                const juce::ScopedLock sl (controller.getModelLock());
                container->createBuiltInObjects();
            }
            osc = addLocation (Location::osc);
            midi = addLocation (Location::midi);
            other = addLocation (Location::osc);
            midiAddress = addAddress (Address::midiAddress);
            oscRoot = addAddress (Address::oscAddress);
            oscQuery = addAddress (Address::oscQueryAddress);
            // "Bare" has no location and "Shared" uses one that is already listed, so neither may
            // add a row: the first would give a null entry, the second a duplicate.
            addLooseMidiAddress ("Bare", nullptr);
            addLooseMidiAddress ("Shared", osc);
            controller.getCommandManager().commit();
            stepsBefore = undoSteps();
        }

        // The picker goes before the target it was made for.
        ~LocationPickerTest() override
        {
            picker.reset();
            target.reset();
        }

        // Adds an address without a command, so it leaves no undo step. The controller takes over
        // the object made with new. The location is set before the address is added, and the lock
        // covers both.
        void addLooseMidiAddress (const juce::String& name, Location* location)
        {
            auto* address = new MidiAddress (name, &controller, false);
            const juce::ScopedLock sl (controller.getModelLock());
            if (location != nullptr)
                address->setLocation (location, false);
            controller.addAddress (address, nullptr, -1);
        }

        // Replaces the picker held by the fixture. The new one is built first and the old one then
        // destroyed, so a reference returned earlier is dead after the next call.
        LocationPicker& makePicker (Location::Listener* forTarget, bool withAddressLocations, bool secondButton = true)
        {
            picker = std::make_unique<LocationPicker> (&controller, forTarget, AssignLocation::single,
                                                       withAddressLocations, "Use Internal", secondButton);
            picker->setLookAndFeel (&lookAndFeel);
            return *picker;
        }

        // The dialog gets a reference only; the fixture still owns the picker and can use it while
        // the dialog is open.
        juce::DialogWindow* openInDialog (juce::Component& p) { return RecordingDialogs::openKept ("Pick Location", p); }
        // Waits for a total number of ended dialogs, not for one more. A caller that has seen
        // others end passes the number recorded so far plus one.
        bool endsAfterPump (size_t count) { return dialogs.waitUntilEnded (count); }

        // Reads the rows from top to bottom, so comparing the result checks the order and repeated
        // entries as well as the content.
        static juce::Array<Location*> listed (LocationPicker& p)
        {
            juce::Array<Location*> found;
            auto* root = p.getTree().getRootItem();

            for (int i = 0; i < root->getNumSubItems(); ++i)
                found.add (dynamic_cast<LocationPickLoc*> (root->getSubItem (i))->getLocation());

            return found;
        }

        // Selects the row of the given location and deselects the others. If the location is not
        // listed, the selection stays as it was.
        void select (LocationPicker& p, Location* location)
        {
            auto* root = p.getTree().getRootItem();

            for (int i = 0; i < root->getNumSubItems(); ++i)
                if (auto* item = dynamic_cast<LocationPickLoc*> (root->getSubItem (i)); item->getLocation() == location)
                    item->setSelected (true, true);
        }

        CommandManager& commands() { return controller.getCommandManager(); }
        Location* modelLocation() { return container->getModelLocation(); }
        // Undo steps since the baseline: 1 after a pick that was applied, 0 again once it is
        // undone.
        int steps() { return undoSteps() - stepsBefore; }

        RecordingDialogs dialogs;
        Location *osc = nullptr, *midi = nullptr, *other = nullptr;
        Address *midiAddress = nullptr, *oscRoot = nullptr, *oscQuery = nullptr;
        std::unique_ptr<InternalAddress> target;
        std::unique_ptr<LocationPicker> picker;
        int stepsBefore = 0;
    };
}

TEST_F (LocationPickerTest, ListsTheLocationsInOrderEachOnceWithTheIncludeFlag)
{
    struct Case { bool include; juce::Array<Location*> expected; };

    // The expected lists rely on the OSC root using a location that is already listed.
    ASSERT_EQ (oscRoot->getLocation(), osc);

    // Without the flag, the list holds the model's own location and then the three added ones.
    // With it, the addresses' locations follow, but only those not yet listed: the MIDI and the
    // OSCQuery address add one each.
    for (const auto& c : { Case { false, { modelLocation(), osc, midi, other } },
                           Case { true, { modelLocation(), osc, midi, other, midiAddress->getLocation(),
                                          oscQuery->getLocation() } } })
    {
        SCOPED_TRACE (c.include ? "include" : "without");
        auto& p = makePicker (oscRoot, c.include);
        EXPECT_EQ (listed (p), c.expected);
        EXPECT_EQ (LocationPicker::collectLocations (controller, c.include), c.expected);
    }
}

TEST_F (LocationPickerTest, RowsShowTheirLocationAndTheSelectedOneIsPreselected)
{
    // The selection is made before the picker, which must show it from the start.
    controller.getSelector().selectLocation (midi);
    auto& p = makePicker (oscRoot, false);
    // A tree view makes components only for rows in its visible area, so the tree needs a size and
    // a settled layout before a row can be fetched.
    p.getTree().setBounds (p.getLocalBounds());
    p.resized();
    settle (p.getTree());

    auto* item = p.getTree().getSelectedItem (0);
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (dynamic_cast<LocationPickLoc*> (item)->getLocation(), midi);

    // The tree returns a wrapper component, and the row itself is its first child. Row 0 is the
    // model's own location, hence the type Internal.
    auto* wrapper = p.getTree().getItemComponent (p.getTree().getRootItem()->getSubItem (0));
    auto* row = wrapper != nullptr ? dynamic_cast<Location_Pick_LocComponent*> (wrapper->getChildComponent (0)) : nullptr;
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getShownTexts(), (juce::StringArray { "Name: ", modelLocation()->getName(), "Type: Internal" }));
}

TEST_F (LocationPickerTest, PickAndTheSecondButtonAssignAsOneStepAndCloseWith1234)
{
    // "Pick" moves the root to another location; the second button takes that away again.
    struct Case { const char* what; bool second; };

    for (const auto& c : { Case { "pick", false }, Case { "second", true } })
    {
        SCOPED_TRACE (c.what);
        // In the first round the root moves from osc to other. In the second it starts at other,
        // and the second button must leave it somewhere else. Undo has to lead back to this value
        // in both.
        auto* before = oscRoot->getLocation();
        auto& p = makePicker (oscRoot, false);
        ASSERT_NE (openInDialog (p), nullptr);
        select (p, other);
        // Counted before the click, so the wait below is for this dialog and not for one that
        // ended in an earlier round.
        const auto ended = dialogs.resultCodes().size();
        (c.second ? p.getSecondButton() : p.getPickButton()).triggerClick();
        ASSERT_TRUE (endsAfterPump (ended + 1));

        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::applied);
        EXPECT_EQ (steps(), 1);
        EXPECT_EQ (oscRoot->getLocation() == other, ! c.second);

        undo();
        EXPECT_EQ (oscRoot->getLocation(), before);
        EXPECT_EQ (steps(), 0);
        // Redo puts the assignment back, so the second round starts with the root on other and has
        // something to take away. The baseline then moves to include that step.
        commands().redo();
        drain();
        stepsBefore = undoSteps();
    }
}

TEST_F (LocationPickerTest, RefusedPicksApplyNothingAndKeepTheDialogOpen)
{
    // A location deleted while the picker is open keeps its row but is not assigned,
    // whether an undo step still holds it or it is gone.
    auto* ownBefore = oscRoot->getLocation();
    // The preparation is a function because it has to run while the dialog is already open.
    struct Case { const char* what; std::function<void (LocationPicker&)> prepare; };

    for (const auto& c : { Case { "nothing selected", [] (LocationPicker&) {} },
                           Case { "deleted location", [this] (LocationPicker& p)
                           {
                               select (p, midi);
                               const juce::ScopedLock sl (controller.getModelLock());
                               auto& commands = controller.getCommandManager();
                               commands.commit();
                               commands.perform (std::make_unique<DeleteLocation> (&controller, midi));
                               // Deleting the location is an undo step of its own, so the baseline
                               // moves past it. Otherwise steps() would count it as if the pick
                               // had been applied.
                               stepsBefore = undoSteps();
                           } },
                           Case { "destroyed location", [this] (LocationPicker& p)
                           {
                               select (p, midi);
                               controller.getCommandManager().clear();
                               stepsBefore = undoSteps();
                           } } })
    {
        SCOPED_TRACE (c.what);
        auto& p = makePicker (oscRoot, false);
        auto* dialog = openInDialog (p);
        ASSERT_NE (dialog, nullptr);
        c.prepare (p);
        p.getPickButton().triggerClick();
        // triggerClick() only posts the click, so checks made without pumping would pass before
        // the button had acted. As a refused pick produces no event to wait for, the loop runs for
        // a fixed time instead.
        MessageLoop::pumpFor (20);

        // The dialog must still be the modal component, which shows that the refusal left it open
        // for another choice.
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), dialog);
        EXPECT_EQ (steps(), 0);
        EXPECT_EQ (oscRoot->getLocation(), ownBefore);
        // Escape closes the dialog, so the next round does not start with a modal one in the way.
        static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (endsAfterPump (dialogs.resultCodes().size() + 1));
        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
        EXPECT_EQ (steps(), 0);
    }
}

TEST_F (LocationPickerTest, EscapeGivesZeroAndAppliesNothing)
{
    auto* ownBefore = oscRoot->getLocation();
    auto& p = makePicker (oscRoot, false);
    auto* dialog = openInDialog (p);
    ASSERT_NE (dialog, nullptr);
    // A row is selected before escape, so the test shows that a selection alone assigns nothing.
    select (p, other);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (endsAfterPump (1));

    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
    EXPECT_EQ (oscRoot->getLocation(), ownBefore);
    EXPECT_EQ (steps(), 0);
}

// The list is fixed when a picker is made. A location added afterwards is missing from the first
// picker and comes last in the second.
TEST_F (LocationPickerTest, APickerMadeAgainListsTheModelAsItIsThen)
{
    auto& first = makePicker (oscRoot, false);
    EXPECT_FALSE (listed (first).contains (nullptr));
    auto* later = addLocation (Location::internal);
    EXPECT_FALSE (listed (first).contains (later));

    auto& second = makePicker (oscRoot, false);
    EXPECT_EQ (listed (second).getLast(), later);
}

// The target can vanish in two ways: destroyed outright, or taken out by a command that still
// holds the object. In both the pick must end the dialog as dismissed and add no undo step.
TEST_F (LocationPickerTest, ATargetDeletedWhileTheDialogIsOpenGetsNothing)
{
    struct Case { const char* what; bool undoable; };

    for (const auto& c : { Case { "destroyed", false }, Case { "deleted in a step", true } })
    {
        SCOPED_TRACE (c.what);
        Address* address = nullptr;

        if (c.undoable)
            address = addAddress (Address::oscAddress);
        else
            address = (target = std::make_unique<InternalAddress> ("Loose", &controller, false)).get();

        controller.getCommandManager().commit();
        auto& p = makePicker (address, false);
        ASSERT_NE (openInDialog (p), nullptr);
        // The wanted location must differ from the current one; if they were equal, the last check
        // could not tell an assignment from none.
        auto* wanted = address->getLocation() == other ? osc : other;
        select (p, wanted);

        if (c.undoable)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            auto& commands = controller.getCommandManager();
            commands.perform (std::make_unique<DeleteAddress> (&controller, address));
            commands.commit();
        }
        else
        {
            // Frees the address at once, so the pointer to it dangles from here on.
            target.reset();
        }

        // The deletion may have added a step, so the baseline is taken after it and only the click
        // is measured.
        stepsBefore = undoSteps();
        const auto ended = dialogs.resultCodes().size();
        p.getPickButton().triggerClick();
        ASSERT_TRUE (endsAfterPump (ended + 1));

        // Unlike a pick refused because of its location, this one closes the dialog, since no
        // other choice could help once the target is gone.
        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
        EXPECT_EQ (steps(), 0);
        // Only the address held by the undo step can still be read; the destroyed one must not be
        // touched.
        if (c.undoable)
            EXPECT_NE (address->getLocation(), wanted);
    }
}

TEST_F (LocationPickerTest, Layout)
{
    const int c = cellSizeOf (&controller);
    struct Case { bool second; juce::Rectangle<int> pick; };

    // With a cell of 40 the picker is 400 by 440. The tree takes the upper 420, and the buttons
    // share a strip 20 high at y = 420. The pick button is 200 wide beside the second button and
    // takes the full 400 without it.
    for (const auto& k : { Case { true, { 0, 11 * c - c / 2, 5 * c, c / 2 } }, Case { false, { 0, 11 * c - c / 2, 10 * c, c / 2 } } })
    {
        auto& p = makePicker (oscRoot, true, k.second);
        EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (0, 0, 10 * c, 11 * c));
        EXPECT_EQ (p.getTree().getBounds(), juce::Rectangle<int> (0, 0, 10 * c, 11 * c - c / 2));
        EXPECT_EQ (p.getPickButton().getBounds(), k.pick);
        EXPECT_EQ (p.getSecondButton().isVisible(), k.second);
    }
}

TEST_F (LocationPickerTest, Screenshot)
{
    auto& p = makePicker (oscRoot, true);
    auto* dialog = openInDialog (p);
    ASSERT_NE (dialog, nullptr);
    // The picker has its look-and-feel from makePicker(), but the dialog around it needs its own
    // for the picture. It is removed again before the dialog closes, so the window keeps no
    // pointer to it.
    dialog->setLookAndFeel (&lookAndFeel);
    settle (p.getTree());
    writeScreenshot (*dialog, "location-picker");
    dialog->setLookAndFeel (nullptr);
    static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (endsAfterPump (1));
}
