/*
 * Opens two pickers in dialogs, one that picks an existing address for a target or as the
 * selection and one that creates an address per button, and checks what each button leaves behind.
 * A test opens a picker, selects an item in its tree, clicks a button and compares the dialog's
 * result code, the lane's address, the Selector and the number of undo steps. Clicks and dialogs
 * work through the message loop, so the helpers pump it until a modal component appears or another
 * result code has been recorded. A dialog has to be gone before the next one opens, because
 * openDialog takes whatever is modal at that time.
 */
#include "SceneTreesFixture.h"

#include "GUI/Components/PickerComponents/AddressCreationPicker.h"
#include "GUI/Components/PickerComponents/AddressPicker.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickAddressPropertyComponent.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Program/Selector.h"

#include <optional>

namespace
{
    class AddressPickerTest : public SceneTreesFixture
    {
    protected:
        using PropertyRowsFixture::show;

        AddressPickerTest()
        {
            lane = std::make_unique<ClipLane> ("Lane", &controller, &transport(), nullptr, true);
            first = addAddress (Address::oscAddress);
            second = addAddress (Address::midiAddress);
            // Closes the setup as a transaction of its own, so that an undo in a test takes back
            // the test's change and not these addresses.
            controller.getCommandManager().commit();
        }

        ~AddressPickerTest() override
        {
            // A dialog left open goes with the test, not in the next one's message loop.
            if (auto* dialog = juce::Component::getCurrentlyModalComponent())
                escape (dialog);

            // The lane goes after the dialog, whose picker may still have it as its target, and
            // under the model lock like other changes to model objects.
            const juce::ScopedLock sl (controller.getModelLock());
            lane.reset();
        }

        /** The picker in a dialog that owns it, as the timeline and the address row show it. */
        AddressPicker& open (Address::Listener* target, int mode)
        {
            // The dialog owns the picker from here on. The reference this method returns is valid
            // only until the dialog ends, so tests must not use it after a click or an Escape that
            // closes it.
            PickerDialog::open ("Pick Address", std::make_unique<AddressPicker> (&controller, target, mode),
                                PickerDialog::Style::modalAsync);
            auto* dialog = openDialog();
            EXPECT_NE (dialog, nullptr);
            auto* picker = dialog != nullptr ? dynamic_cast<AddressPicker*> (dialog->getContentComponent()) : nullptr;
            EXPECT_NE (picker, nullptr);
            return *picker;
        }

        /** Escape on the dialog, and the message loop until it is gone. */
        static void escape (juce::Component* dialog)
        {
            // The dialog deletes itself while messages are pumped. The SafePointer notices that,
            // where the raw pointer would dangle. The key goes straight to keyPressed, so the
            // window needs no keyboard focus.
            juce::Component::SafePointer<juce::Component> watched (dialog);
            dialog->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            MessageLoop::pumpUntil ([&] { return watched == nullptr; }, 2000);
        }

        // Returns null both when nothing became modal in time and when the modal component is no
        // DialogWindow.
        static juce::DialogWindow* openDialog()
        {
            MessageLoop::pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 2000);
            return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
        }

        /** The item of the address in the picker's tree selected, as a click selects it. */
        static void choose (AddressPicker& picker, Address* address)
        {
            // ASSERT macros return from this helper alone. If the item is missing, a failure is
            // recorded, but the calling test goes on without a selection.
            auto* root = dynamic_cast<ATBase*> (picker.getTree().getRootItem());
            ASSERT_NE (root, nullptr);
            auto* item = root->findItemFor (address);
            ASSERT_NE (item, nullptr);
            // The second argument deselects the other items first, as a plain click does.
            item->setSelected (true, true);
        }

        /** Clicks the button; the code the dialog ended with, or none while it stays open. */
        std::optional<int> click (juce::Button& button)
        {
            // Codes pile up over a test, so the click is judged by whether the count grows and not
            // by whether there is a code at all.
            const auto ended = dialogs.resultCodes().size();
            // triggerClick only posts the click, so nothing happens before the loop is pumped. The
            // button may be deleted along with the dialog and is not touched after this line.
            button.triggerClick();
            MessageLoop::pumpUntil ([&] { return dialogs.resultCodes().size() > ended; }, 500);
            drain();

            // Reached only when the waiting time has run out, so a case that expects no code takes
            // that whole time.
            if (dialogs.resultCodes().size() == ended)
                return std::nullopt;

            return dialogs.resultCodes().back();
        }

        // Items that are not address rows, or that have no address, are skipped. Names come in
        // tree order.
        static juce::StringArray topLevelNames (AddressPicker& picker)
        {
            juce::StringArray names;
            auto* root = picker.getTree().getRootItem();

            for (int i = 0; i < root->getNumSubItems(); ++i)
                if (auto* item = dynamic_cast<ATBase*> (root->getSubItem (i)); item != nullptr && item->getAddress() != nullptr)
                    names.add (item->getAddress()->getName());

            return names;
        }

        Selectable* lastSelected() { return controller.getSelector().getLastSelected(); }

        RecordingDialogs dialogs;
        std::unique_ptr<ClipLane> lane;
        Address* first = nullptr;
        Address* second = nullptr;
    };

    // One click on an open picker and all its expected effects. laneGetsSecond and laneCleared
    // exclude each other; with both false the lane keeps the first address.
    struct ResultCase
    {
        const char* what;
        bool withTarget;
        int mode;
        bool chooseSecond;     ///< select the second address before the click
        bool secondButton;     ///< click "Clear" or "Recursive" instead of "Pick"
        // No value means that the click leaves the dialog open.
        std::optional<int> code;
        // laneSelected tells whether the lane becomes the last selected object. If not, that stays
        // what the tree selection made it: the second address, or null when nothing was chosen.
        bool laneGetsSecond, laneCleared, laneSelected;

        friend void PrintTo (const ResultCase& c, std::ostream* os) { *os << c.what; }
    };

    // "Clear" wins over a selection: in "clear with a selection" the second address is chosen, yet
    // the lane ends with none. "Pick" and "Recursive" without a selection do nothing, and the
    // dialog left open is closed by the fixture's destructor. Without a target the lane keeps the
    // first address, and the result is just the code and the selection.
    const ResultCase resultCases[] = {
        { "pick for the target", true, AddressPicker::withClear, true, false, PickerDialog::pick, true, false, true },
        { "clear the target", true, AddressPicker::withClear, false, true, PickerDialog::clear, false, true, true },
        { "clear with a selection", true, AddressPicker::withClear, true, true, PickerDialog::clear, false, true, true },
        { "pick without a selection", true, AddressPicker::withClear, false, false, std::nullopt, false, false, false },
        { "pick without a target", false, AddressPicker::withRecursive, true, false, PickerDialog::pick, false, false, false },
        { "recursive without a target", false, AddressPicker::withRecursive, true, true, PickerDialog::recursive, false, false, false },
        { "recursive without a selection", false, AddressPicker::withRecursive, false, true, std::nullopt, false, false, false },
        { "pick alone", true, AddressPicker::pickOnly, true, false, PickerDialog::pick, true, false, true },
    };
}

class AddressPickerResultTest : public AddressPickerTest, public ::testing::WithParamInterface<ResultCase> {};

// What reaches the target and the Selector for each button, and the code the dialog ends with.
TEST_P (AddressPickerResultTest, EndsWithItsCodeAndBindsTheTarget)
{
    const auto& c = GetParam();
    // The lane starts with an address, so that "left alone" (first) and "cleared" (null) can be
    // told apart.
    lane->setAddress (first);
    // A picker opens on the selected address, so both selections are emptied to make it start with
    // none.
    controller.getSelector().setLastSelected (nullptr);
    controller.getSelector().selectAddress (nullptr);
    const auto stepsBefore = undoSteps();

    auto& picker = open (c.withTarget ? lane.get() : nullptr, c.mode);
    EXPECT_EQ (picker.getTree().getSelectedItem (0), nullptr) << "no selected address to show";

    if (c.chooseSecond)
        choose (picker, second);

    // The tree selection reaches the Selector at once, before any button is clicked.
    EXPECT_EQ (controller.getSelector().getSelectedAddress(), c.chooseSecond ? second : nullptr)
        << "the tree's selection is the Selector's";

    const auto code = click (c.secondButton ? picker.getSecondButton() : picker.getPickButton());
    EXPECT_EQ (code, c.code);

    // For "pick for the target" this gives second, for "clear the target" null and for "pick
    // without a selection" first.
    auto* expectedAddress = c.laneGetsSecond ? second : (c.laneCleared ? nullptr : first);
    EXPECT_EQ (lane->getAddress(), expectedAddress);
    Selectable* chosen = c.chooseSecond ? second : nullptr;
    EXPECT_EQ (lastSelected(), c.laneSelected ? static_cast<Selectable*> (lane.get()) : chosen);
    controller.getCommandManager().commit();
    // Binding and clearing cost one step each. A pick without a target changes the selection but
    // adds no step.
    EXPECT_EQ (undoSteps() - stepsBefore, c.laneGetsSecond || c.laneCleared ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Buttons, AddressPickerResultTest, ::testing::ValuesIn (resultCases),
                          [] (const auto& info)
                          {
                              return juce::String (info.param.what).replaceCharacter (' ', '_').toStdString();
                          });

TEST_F (AddressPickerTest, EscapeAppliesNothingAndEndsWithZero)
{
    lane->setAddress (first);
    auto& picker = open (lane.get(), AddressPicker::withClear);
    // Something is selected on purpose, so that there is an address that Escape could wrongly
    // apply.
    choose (picker, second);
    const auto stepsBefore = undoSteps();

    escape (openDialog());

    ASSERT_EQ (dialogs.resultCodes().size(), 1u);
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
    EXPECT_EQ (lane->getAddress(), first);
    EXPECT_EQ (undoSteps(), stepsBefore);
}

// The binding is undone with the selection, not only the selection.
TEST_F (AddressPickerTest, UndoOfAPickGivesBackTheAddressAndTheSelection)
{
    lane->setAddress (first);
    controller.getSelector().setLastSelected (first);

    // Pick runs first, then Clear. Each turn ends with an undo, so the second also starts with the
    // lane on the first address.
    for (const bool clear : { false, true })
    {
        SCOPED_TRACE (clear ? "Clear" : "Pick");
        auto& picker = open (lane.get(), AddressPicker::withClear);
        choose (picker, second);
        // Choosing the item made the second address the last selected object. It is set back to
        // the first, so that the undo has a selection to restore that differs from both the lane
        // and the chosen address.
        controller.getSelector().setLastSelected (first);
        ASSERT_TRUE (click (clear ? picker.getSecondButton() : picker.getPickButton()).has_value());
        EXPECT_EQ (lane->getAddress(), clear ? nullptr : second);
        EXPECT_EQ (lastSelected(), lane.get());

        // Ends the transaction, so that the undo takes back exactly this click.
        controller.getCommandManager().commit();
        undo();
        EXPECT_EQ (lane->getAddress(), first);
        EXPECT_EQ (lastSelected(), first);

        controller.getCommandManager().redo();
        drain();
        EXPECT_EQ (lane->getAddress(), clear ? nullptr : second);
        EXPECT_EQ (lastSelected(), lane.get());
        // Takes the redone change back for the next turn.
        undo();
    }
}

TEST_F (AddressPickerTest, TargetDeletedWhileTheDialogIsOpenGetsNothing)
{
    lane->setAddress (first);

    for (const bool clear : { false, true })
    {
        SCOPED_TRACE (clear ? "Clear" : "Pick");
        // The lane is deleted further down in each turn, so every turn needs a new one.
        lane = std::make_unique<ClipLane> ("Lane", &controller, &transport(), nullptr, true);
        auto& picker = open (lane.get(), AddressPicker::withClear);
        choose (picker, second);
        controller.getSelector().setLastSelected (first);
        const auto stepsBefore = undoSteps();

        {
            // The target goes while the picker still refers to it. The picker has to notice this
            // before its button acts.
            const juce::ScopedLock sl (controller.getModelLock());
            lane.reset();
        }

        // Both buttons end with the same code as Escape, and neither adds a step nor changes the
        // last selected object.
        EXPECT_EQ (click (clear ? picker.getSecondButton() : picker.getPickButton()), PickerDialog::dismissed);
        controller.getCommandManager().commit();
        EXPECT_EQ (undoSteps(), stepsBefore);
        EXPECT_EQ (lastSelected(), first);
    }
}

TEST_F (AddressPickerTest, OpensOnTheSelectedAddress)
{
    // Selected before the picker is built. Pick then works without a click in the tree, whereas
    // with no selection it would leave the dialog open.
    controller.getSelector().selectAddress (second);
    auto& picker = open (nullptr, AddressPicker::withRecursive);
    auto* item = dynamic_cast<ATBase*> (picker.getTree().getSelectedItem (0));
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->getAddress(), second);
    EXPECT_EQ (click (picker.getPickButton()), PickerDialog::pick);
}

// The address row's dialog waits; the row makes a new picker for every showing.
TEST_F (AddressPickerTest, AddressRowPicksForItsLaneFromTheModelAsItIsThen)
{
    auto& row = show (std::make_unique<PickAddressPropertyComponent> ("Address", lane.get(), &controller));
    juce::StringArray listed;
    Address* toPick = second;
    // The row runs its dialog in a modal loop, so the test's own code cannot go on until the
    // dialog has ended. The choice and the click therefore happen in this callback. It captures by
    // reference, so a later change of toPick applies to the next showing.
    dialogs.whileWaiting = [&] (juce::DialogWindow& dialog)
    {
        auto* picker = dynamic_cast<AddressPicker*> (dialog.getContentComponent());
        ASSERT_NE (picker, nullptr);
        EXPECT_EQ (picker->getTarget(), static_cast<Address::Listener*> (lane.get()));
        listed = topLevelNames (*picker);
        choose (*picker, toPick);
        picker->getPickButton().triggerClick();
    };

    row.getPickButton().triggerClick();
    MessageLoop::pumpUntil ([&] { return ! dialogs.resultCodes().empty(); }, 2000);
    ASSERT_EQ (dialogs.resultCodes().size(), 1u);
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::pick);
    EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::modalLoop);
    EXPECT_EQ (lane->getAddress(), second);
    EXPECT_EQ (listed, juce::StringArray (first->getName(), second->getName()));

    // Added between the two showings. It appears in the second list only if the row reads the
    // model again, which gives three names instead of two.
    toPick = addAddress (Address::dmxAddress);
    row.getPickButton().triggerClick();
    MessageLoop::pumpUntil ([&] { return dialogs.resultCodes().size() > 1; }, 2000);
    EXPECT_EQ (listed, juce::StringArray (first->getName(), second->getName(), toPick->getName()));
    EXPECT_EQ (lane->getAddress(), toPick);
    // The row was given the lane, so it has to go before the fixture's destructor frees that lane.
    panel.clear();
}

TEST_F (AddressPickerTest, LayoutPerModeAndTouchSwitch)
{
    struct Case { int mode; bool touch; juce::Rectangle<int> pick, second; bool secondShown; };
    // The buttons lie along the bottom edge of a 500 by 550 picker. Their height is 25, or 50 with
    // the touch switch on, so they start at 525 or 500 and the tree gets the rest. Two buttons
    // share the width at 250 each; a single one takes all 500.
    const Case cases[] = {
        { AddressPicker::withClear, false, { 0, 525, 250, 25 }, { 250, 525, 250, 25 }, true },
        { AddressPicker::withRecursive, true, { 0, 500, 250, 50 }, { 250, 500, 250, 50 }, true },
        { AddressPicker::pickOnly, false, { 0, 525, 500, 25 }, {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        // Set before the picker is built, so that its layout uses this turn's button height.
        settings.getMouseTouchSwitchValue() = c.touch;
        AddressPicker picker (&controller, lane.get(), c.mode);
        picker.resized();
        EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (0, 0, 500, 550));
        EXPECT_EQ (picker.getTree().getBounds(), juce::Rectangle<int> (0, 0, 500, 550 - c.pick.getHeight()));
        EXPECT_EQ (picker.getPickButton().getBounds(), c.pick);
        EXPECT_EQ (picker.getSecondButton().isVisible(), c.secondShown);

        if (c.secondShown)
        {
            EXPECT_EQ (picker.getSecondButton().getBounds(), c.second);
            EXPECT_EQ (picker.getSecondButton().getButtonText(), c.mode == AddressPicker::withClear ? "Clear" : "Recursive");
        }

        EXPECT_FALSE (picker.getTree().isMultiSelectEnabled());
        EXPECT_EQ (picker.getTree().getIndentSize(), 8);
        EXPECT_TRUE (picker.getTree().getViewport()->getVerticalScrollBar().isVisible()) << "even when all rows fit";
        EXPECT_FALSE (picker.getTree().getViewport()->getHorizontalScrollBar().isVisible());

        // Rows end at the scroll bar, so that its right edge ("Direct") shows.
        settle (picker.getTree());
        auto* row = picker.getTree().getItemComponent (picker.getTree().getRootItem()->getSubItem (0));
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->getRight(), picker.getTree().getViewport()->getViewWidth());
    }

    // The last case already ends with false; this keeps it so if cases are added or put in another
    // order.
    settings.getMouseTouchSwitchValue() = false;
}

//==============================================================================
// Each button adds one address of its kind as one step; the same picker is shown again.
TEST_F (AddressPickerTest, CreationPickerAddsOneAddressPerButton)
{
    // Stays on the stack and is lent to one dialog after the other, so it has to outlive them all.
    AddressCreationPicker picker (&controller);
    EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (0, 0, 200, 204));

    struct Case { const char* text; int madeKind; };
    // Indexed by button number, so a new button needs its entry at the same position.
    const Case cases[] = {
        { "OSC Root Address", Address::oscRootAddress },
        { "OSC Query Address", Address::oscQueryAddress },
        { "MIDI Address", Address::midiAddress },
        { "DMX Root Address", Address::dmxRootAddress },
    };

    for (int i = 0; i < AddressCreationPicker::numButtons; ++i)
    {
        SCOPED_TRACE (cases[i].text);
        auto& button = picker.getButton (i);
        EXPECT_EQ (button.getButtonText(), cases[i].text);
        // Each button takes 51 pixels, 50 for itself and 1 below it. Button 3 starts at 153 and
        // ends at 203, inside the height of 204.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, i * 51, 200, 50));

        PickerDialog::open ("Create Address", picker);
        ASSERT_NE (openDialog(), nullptr);
        const auto addresses = model->getNumAddresses();
        const auto steps = undoSteps();

        EXPECT_EQ (click (button), PickerDialog::applied);
        controller.getCommandManager().commit();
        ASSERT_EQ (model->getNumAddresses(), addresses + 1);
        // A new address goes to the end of the list, so its index is the number of addresses
        // before the click.
        EXPECT_EQ (model->getAddress (addresses)->getAddressType(), cases[i].madeKind);
        EXPECT_EQ (undoSteps(), steps + 1);
        EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::rowOwned);
        EXPECT_EQ (picker.getParentComponent(), nullptr) << "the dialog leaves the picker to its caller";
    }

    undo();
    // Two addresses from the fixture and four from the buttons make six, and one undo takes back
    // only the last of them.
    EXPECT_EQ (model->getNumAddresses(), 5);
}

TEST_F (AddressPickerTest, Screenshots)
{
    addChild (first, Address::oscAddress);
    addChild (first, Address::oscAddress);
    addAddress (Address::dmxAddress);
    // Gives the picker an address to open on, so the picture shows a selected row.
    controller.getSelector().selectAddress (second);

    auto& picker = open (lane.get(), AddressPicker::withClear);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    picker.getTree().getRootItem()->getSubItem (0)->setOpen (true);
    // The program's look is the default one; laid out again under it here.
    dialog->setLookAndFeel (&lookAndFeel);
    picker.getTree().getRootItem()->treeHasChanged();
    settle (picker.getTree());
    writeScreenshot (*dialog, "address-picker-dialog");
    // The fixture's look is taken off before the dialog closes, so that the dialog does not refer
    // to it while it is being destroyed.
    dialog->setLookAndFeel (nullptr);
    escape (dialog);

    AddressCreationPicker creation (&controller);
    PickerDialog::open ("Create Address", creation);
    // Safe to ask for here because escape has waited for the first dialog to go; otherwise this
    // could return that one.
    dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->setLookAndFeel (&lookAndFeel);
    writeScreenshot (*dialog, "address-creation-dialog");
    dialog->setLookAndFeel (nullptr);
    escape (dialog);
}
