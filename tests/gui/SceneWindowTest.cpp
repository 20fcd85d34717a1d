/*
 * Drives the Scene panel through its rows and buttons and compares what the panes and the editor
 * show with the model, the Selector and the number of undo steps. A test selects or presses,
 * settles the trees so that pending updates arrive, and only then asserts. Deletions that do not
 * come from the panel go through a command as well, so undo can restore the tree for the next
 * case. The addresses made in the constructor serve as the common starting point, and cases in one
 * loop share the same window and undo history.
 */
#include "SceneWindowFixture.h"

#include "GUI/Components/PickerComponents/AddressCreationPicker.h"
#include "Model/Locations/OscLocation.h"
#include "Operations/Commands/DeleteAddress.h"

namespace
{
    /** An OSC root with an OSC sub-address, a DMX root with a DMX sub-address, a MIDI, an
        internal and an OSCQuery address, below the fixture's own. */
    class SceneWindowTest : public SceneWindowFixture
    {
    protected:
        // The addresses are made before showWindow(), which commits and records the step count, so
        // building them does not count in stepsSinceShown(). A root has to exist before its child
        // is added.
        SceneWindowTest()
        {
            oscRoot = addAddress (1);
            osc = addChild (oscRoot, Address::oscAddress);
            dmxRoot = addAddress (6);
            dmx = addChild (dmxRoot, Address::dmxAddress);
            midi = addAddress (2);
            internal = addAddress (3);
            oscQuery = addAddress (5);
            showWindow();
        }

        int subAddressCount (Address* a)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            return a->getNumSubAddresses();
        }

        // Gives the address type of the last child, or 0 if there is none. A new sub-address is
        // expected at the end, so after a press this is the one just made.
        int lastSubAddressKind (Address* a)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            const int n = a->getNumSubAddresses();
            return n > 0 ? a->getSubAddress (n - 1)->getAddressType() : 0;
        }

        // Deletes without touching the panel's buttons. The commit first closes any open step, so
        // a following undo() takes back this deletion alone. The caller has to settle the tree
        // before looking at rows.
        void performDelete (Address* a)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            auto& commands = controller.getCommandManager();
            commands.commit();
            commands.perform (std::make_unique<DeleteAddress> (&controller, a));
        }

        Address *oscRoot, *osc, *dmxRoot, *dmx, *midi, *internal, *oscQuery;
    };
}

TEST_F (SceneWindowTest, ASubAddressTakesItsKindFromTheParentAlsoInAMixedSelection)
{
    // The rows are in click order and the parent is the first of them. A childKind of 0 means that
    // the press must add neither a child nor an undo step.
    struct Case { const char* name; std::vector<Address*> rows; Address* parent; int childKind; };
    const Case cases[] = {
        { "OSC root",            { oscRoot },           oscRoot,  Address::oscAddress },
        { "OSC",                 { osc },               osc,      Address::oscAddress },
        { "DMX root",            { dmxRoot },           dmxRoot,  Address::dmxAddress },
        { "DMX",                 { dmx },               dmx,      Address::dmxAddress },
        { "MIDI",                { midi },              midi,     0 },
        { "internal",            { internal },          internal, 0 },
        { "OSCQuery",            { oscQuery },          oscQuery, 0 },
        // The Selector shows the row clicked last; the first row is the parent.
        { "OSC root, DMX root",  { oscRoot, dmxRoot },  oscRoot,  Address::oscAddress },
        { "DMX, OSCQuery",       { dmx, oscQuery },     dmx,      Address::dmxAddress },
        { "OSC, MIDI",           { osc, midi },         osc,      Address::oscAddress },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        bool first = true;

        for (auto* a : c.rows)
        {
            // Only the first row clears the earlier selection. For "DMX, OSCQuery" dmx replaces
            // what the last case left, and oscQuery is then added to it.
            rowItemOf (a)->setSelected (true, first);
            first = false;
        }

        settle (addressRows());
        // Without this the mixed cases would prove nothing: the Selector must hold the last row
        // while the child still goes to the first.
        ASSERT_EQ (controller.getSelector().getSelectedAddress(), c.rows.back());
        // Counted anew in each case because children stay from case to case. The OSC root begins
        // with one child, has two after the first case and three after "OSC root, DMX root".
        const int before = subAddressCount (c.parent), steps = stepsSinceShown();

        press (addressPane().getSubAddressButton());

        EXPECT_EQ (subAddressCount (c.parent), before + (c.childKind != 0 ? 1 : 0));
        EXPECT_EQ (stepsSinceShown(), steps + (c.childKind != 0 ? 1 : 0));

        if (c.childKind != 0)
        {
            EXPECT_EQ (lastSubAddressKind (c.parent), c.childKind);
            // The parent shows its new child: selected and open.
            auto* item = rowItemOf (c.parent);
            EXPECT_TRUE (item->isSelected() && item->isOpen());
        }
    }
}

TEST_F (SceneWindowTest, TheButtonsFollowTheSelectedAddress)
{
    auto& sub = addressPane().getSubAddressButton();
    auto& remove = addressPane().getDeleteButton();
    // With nothing selected yet a sub-address button is enabled, but there is nothing to delete.
    EXPECT_TRUE (sub.isEnabled());
    EXPECT_FALSE (remove.isEnabled());

    // In order: an OSCQuery address keeps the state it had.
    const struct { Address* row; bool subEnabled; } steps[] = {
        { midi, false }, { oscRoot, true }, { oscQuery, true }, { internal, false }, { oscQuery, false }, { dmx, true },
    };

    // The rows run without a reset in between, since the expected state can depend on the row
    // before: oscQuery is enabled after oscRoot and disabled after internal.
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.row->getName());
        selectRows ({ s.row });
        EXPECT_EQ (sub.isEnabled(), s.subEnabled);
        EXPECT_TRUE (remove.isEnabled());
    }

    // The selection is cleared in the Selector and not in the tree, so the delete button has to
    // follow the Selector.
    controller.getSelector().selectAddress (nullptr);
    settle (addressRows());
    EXPECT_FALSE (remove.isEnabled());
}

TEST_F (SceneWindowTest, CreateShowsOneKeptPickerAndTheNewAddressIsSelectedAndShown)
{
    // Has to exist before the first press, so that it records both dialogs.
    RecordingDialogs dialogs;

    // The second round shows that the picker opens and works again after its dialog has ended
    // once.
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE (round);
        // The count before is also the index the new address gets, as it is appended.
        const int before = model->getNumAddresses();
        press (addressPane().getCreateButton());
        // The dialog may come up after the press has returned, so messages are pumped until a
        // modal component exists, for at most two seconds.
        MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
        auto* picker = addressPane().getCreationPicker();
        ASSERT_NE (picker, nullptr);
        picker->getButton (0).triggerClick();
        // triggerClick() only posts the click, so the dialog ends later. The count includes
        // earlier rounds: one ended dialog in the first round, two in the second.
        ASSERT_TRUE (dialogs.waitUntilEnded ((size_t) round));
        settle (addressRows());

        ASSERT_EQ (model->getNumAddresses(), before + 1);
        auto* made = model->getAddress (before);
        auto& root = addressPane().getRoot();
        auto* last = root.getSubItem (root.getNumSubItems() - 1);
        EXPECT_EQ (dynamic_cast<ATBase*> (last)->getAddress(), made);
        EXPECT_TRUE (last->isSelected() && last->isOpen());
        EXPECT_EQ (addressRows().getNumSelectedItems(), 1);
        EXPECT_TRUE (editorIsBoundTo (made));
    }

    EXPECT_EQ (dialogs.titles, juce::StringArray ({ "Create Address", "Create Address" }));
    EXPECT_EQ (dialogs.backgrounds[0], juce::Colour (XandrelColours::grey));
    EXPECT_TRUE (dialogs.escapeCloses[0]);
}

TEST_F (SceneWindowTest, DeletingThreeAddressesIsOneStepAndUndoPutsThemBackAtTheirParents)
{
    // Kept from before the deletion, because undo has to restore the positions and not just the
    // addresses.
    const int midiIndex = model->indexOfAddress (midi), internalIndex = model->indexOfAddress (internal);
    // The selection spans two levels, osc below its root and the other two at the top. The editor
    // binds to internal because it is selected last.
    selectRows ({ osc, midi, internal });
    ASSERT_TRUE (editorIsBoundTo (internal));

    press (addressPane().getDeleteButton());
    EXPECT_EQ (stepsSinceShown(), 1);
    // The pointers remain usable for look-ups after the deletion, and undo brings the same objects
    // back under them.
    EXPECT_EQ (model->indexOfAddress (midi), -1);
    EXPECT_EQ (model->indexOfAddress (internal), -1);
    EXPECT_EQ (subAddressCount (oscRoot), 0);
    EXPECT_EQ (rowItemOf (midi), nullptr);
    EXPECT_EQ (addressRows().getNumSelectedItems(), 0);
    EXPECT_FALSE (addressPane().getDeleteButton().isEnabled());
    EXPECT_TRUE (editorIsEmpty());

    undo();
    settle (addressRows());
    EXPECT_EQ (model->indexOfAddress (midi), midiIndex);
    EXPECT_EQ (model->indexOfAddress (internal), internalIndex);
    EXPECT_EQ (ATBase::parentAddressOf (osc), oscRoot);
    EXPECT_EQ (oscRoot->indexOfSubAddress (osc), 0);
    EXPECT_NE (rowItemOf (osc), nullptr);

    // With no row selected the button only commits.
    addressRows().clearSelectedItems();
    // Read again after the undo, which has changed the number of steps.
    const int steps = stepsSinceShown();
    press (addressPane().getDeleteButton());
    EXPECT_EQ (stepsSinceShown(), steps);
}

TEST_F (SceneWindowTest, TheEditorBindsOnSelectAndEmptiesWhenTheAddressOrOneAboveItGoes)
{
    // An address with a namespace: its boxes show in play mode.
    bindNamespace (oscRoot, { "fader" });
    selectRows ({ oscRoot });
    EXPECT_TRUE (editorIsBoundTo (oscRoot));
    EXPECT_GT (editor().getCanvas().getNumHandles(), 0);
    EXPECT_EQ (editor().getCanvas().getEditMode(), 1);
    EXPECT_FALSE (editor().getRearrangeButton().isVisible());

    // The editor empties when the deleted address is the shown one or lies above it: deleting
    // oscRoot takes osc along, while deleting midi leaves dmx bound.
    const struct { const char* name; Address* shown; Address* deleted; bool empties; } cases[] = {
        { "the address",        osc,     osc,     true },
        { "its parent",         osc,     oscRoot, true },
        { "another address",    dmx,     midi,    false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        selectRows ({ c.shown });
        ASSERT_TRUE (editorIsBoundTo (c.shown));

        performDelete (c.deleted);
        settle (addressRows());
        EXPECT_EQ (editorIsEmpty(), c.empties);
        // Asked besides editorIsEmpty(), since an editor bound to some other address would be
        // neither empty nor bound to this one.
        EXPECT_EQ (editorIsBoundTo (c.shown), ! c.empties);

        // Puts the tree back for the next case: the second one selects osc, which the first has
        // deleted.
        undo();
        settle (addressRows());
    }

    // Undo shows the address again: its row is selected once more.
    selectRows ({ midi });
    performDelete (midi);
    settle (addressRows());
    EXPECT_TRUE (editorIsEmpty());
    undo();
    settle (addressRows());
    EXPECT_TRUE (editorIsBoundTo (midi));
}

TEST_F (SceneWindowTest, CreateAddsADefaultOscLocationAsTheSelectedLastRowAndDeleteTakesItAgain)
{
    auto& root = locationPane().getRoot();
    // The new row is appended, so this count is also its index.
    const int rowsBefore = root.getNumSubItems();
    EXPECT_FALSE (locationPane().getDeleteButton().isEnabled());

    press (locationPane().getCreateButton());
    // Steps are counted from when the window was shown: creating makes one, and the deletion below
    // brings the total to two.
    EXPECT_EQ (stepsSinceShown(), 1);
    ASSERT_EQ (root.getNumSubItems(), rowsBefore + 1);
    auto* row = dynamic_cast<LT*> (root.getSubItem (rowsBefore));
    ASSERT_NE (row, nullptr);
    auto* made = dynamic_cast<OscLocation*> (row->getLocation());
    ASSERT_NE (made, nullptr);
    EXPECT_TRUE (made->getName().startsWith ("Location"));   // made unique beside the others
    EXPECT_EQ (made->getOutgoingIpValue().toString(), "127.0.0.1");
    EXPECT_EQ ((int) made->getOutgoingPortValue().getValue(), 7001);
    EXPECT_TRUE (row->isSelected() && row->isOpen());
    EXPECT_EQ (controller.getSelector().getSelectedLocation(), made);
    EXPECT_TRUE (locationPane().getDeleteButton().isEnabled());

    press (locationPane().getDeleteButton());
    EXPECT_EQ (stepsSinceShown(), 2);
    EXPECT_EQ (root.getNumSubItems(), rowsBefore);
    EXPECT_EQ (controller.getSelector().getSelectedLocation(), nullptr);
    // The last selected object is a separate entry in the Selector and must let go of the deleted
    // location too.
    EXPECT_EQ (controller.getSelector().getLastSelected(), nullptr);
    EXPECT_FALSE (locationPane().getDeleteButton().isEnabled());

    // Takes back the deletion only. The creation is a step of its own and stays, so the row
    // returns.
    undo();
    settle (locationRows());
    EXPECT_EQ (root.getNumSubItems(), rowsBefore + 1);
}

TEST_F (SceneWindowTest, ThePaneLaysOutPerTouchModeAndShowsButtonsOnlyWithThem)
{
    using R = juce::Rectangle<int>;
    // These follow from the 1400 by 800 window of the fixture. They are asserted first because the
    // rectangles below assume a pane of 290 by 547.
    ASSERT_EQ (addressPane().getBounds(), R (0, 27, 290, 547));
    ASSERT_EQ (locationPane().getBounds(), R (0, 600, 290, 199));
    ASSERT_EQ (editor().getBounds(), R (292, 27, 858, 768));

    // The strip of buttons is 25 high for the mouse and 50 for touch, which leaves 547 - 25 = 522
    // or 547 - 50 = 497 for the tree. The bar is as wide as the strip is high and changes sides:
    // at 265 on the right, or at 0 on the left. The tree begins 8 pixels further left than its
    // free area, at -8 or at 50 - 8 = 42.
    const struct { bool touch; R tree, bar, create, sub, remove; } cases[] = {
        { false, { -8, 0, 273, 522 }, { 265, 0, 25, 522 }, { 0, 522, 75, 25 }, { 75, 522, 140, 25 }, { 215, 522, 76, 25 } },
        { true,  { 42, 0, 247, 497 }, { 0, 0, 50, 497 },   { 0, 497, 75, 50 }, { 75, 497, 140, 50 }, { 215, 497, 76, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.touch);
        settings.getMouseTouchSwitchValue().setValue (c.touch);
        // The pane keeps its size, so setting its bounds again would not lay it out. resized() is
        // called directly to apply the switch.
        addressPane().resized();
        EXPECT_EQ (addressRows().getBounds(), c.tree);
        EXPECT_EQ (addressPane().getScrollBar().getBounds(), c.bar);
        EXPECT_EQ (addressPane().getCreateButton().getBounds(), c.create);
        EXPECT_EQ (addressPane().getSubAddressButton().getBounds(), c.sub);
        EXPECT_EQ (addressPane().getDeleteButton().getBounds(), c.remove);
    }

    // A state picker's pane has no buttons.
    AddressPanel bare (&controller, AddressPanel::withoutButtons);

    // The bare pane still has its button objects, so they can be asked, but they have no parent
    // and therefore do not show.
    for (auto* pane : { &bare, &addressPane() })
        for (auto* button : { &pane->getCreateButton(), &pane->getSubAddressButton(), &pane->getDeleteButton() })
            EXPECT_EQ (button->getParentComponent(), pane == &bare ? nullptr : pane) << button->getName();
}

TEST_F (SceneWindowTest, Screenshot)
{
    // Gives the picture some content: three nodes with two values each for the editor, and a
    // location row for the lower pane.
    bindNamespace (oscRoot, { "fader", "dimmer", "gain" });
    press (locationPane().getCreateButton());
    rowItemOf (oscRoot)->setOpen (true);
    rowItemOf (dmxRoot)->setOpen (true);
    selectRows ({ oscRoot });
    ASSERT_TRUE (editorIsBoundTo (oscRoot));

    for (int i = 0; i < 6; ++i)
        drain();

    MessageLoop::pumpFor (50);
    drain();

    // On the main window's background, as the user sees it.
    writeScreenshotOn (*window, lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), "scene-window");
}
