/*
 * Drives the state picker in its modal dialog and as a bare component, checking which panes and
 * buttons a scope and selection allow, where the parts lie and what reaches the keyframe.
 * openFromRow() builds a keyframe with its property row, presses the row's button and returns the
 * picker inside the dialog; chooseScope() switches the scope, and click() or endOfDialog() ends
 * the dialog and gives its result code. Opening, scope changes and closing finish on the message
 * loop, so these helpers pump it for up to two seconds. A scope change has to settle before a
 * button is pressed, since the scope decides what the list holds.
 */
#include "PresetWindowFixture.h"

#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/StatePicker.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/PickStatePropertyComponent.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/StateKeyframe.h"

namespace
{
    /** A state row over a keyframe whose dialog holds the real picker. */
    class StatePickerTest : public PresetWindowFixture
    {
    protected:
        ~StatePickerTest() override
        {
            // A failed assertion can leave the dialog open, so it is closed here while the row and
            // its keyframe still exist. The row was built on a raw pointer to the keyframe, hence
            // the keyframe goes last.
            picker.reset();
            closeOpenDialog();
            panel.clear();
            keyframe.reset();
        }

        static juce::DialogWindow* currentDialog()
        {
            // The cast passes null through, so the result is null both when nothing is modal and
            // when the modal component is no dialog window.
            return dynamic_cast<juce::DialogWindow*> (juce::Component::getCurrentlyModalComponent());
        }

        void closeOpenDialog()
        {
            if (auto* dialog = currentDialog())
            {
                // The SafePointer turns null when the window is deleted. Leaving the modal state
                // comes earlier than that, so the wait covers the deletion too.
                juce::Component::SafePointer<juce::Component> open (dialog);
                dialog->exitModalState (0);
                MessageLoop::pumpUntil ([&open] { return open == nullptr; }, 2000);
            }
        }

        /** The row's dialog, opened by its button; the picker it shows. */
        StatePicker* openFromRow()
        {
            // The assignment destroys the keyframe of an earlier call. Tests that open the row
            // repeatedly therefore call panel.clear() first, which removes the row built on the
            // old pointer.
            keyframe = std::make_unique<StateKeyframe> ("Key", &controller);
            auto& row = show (std::make_unique<PickStatePropertyComponent> ("State", keyframe.get(), &controller, &gui));
            row.getPickButton().triggerClick();
            MessageLoop::pumpUntil ([] { return currentDialog() != nullptr; }, 2000);
            auto* dialog = currentDialog();
            // Null when no dialog came up in time or when it holds another kind of content;
            // callers assert on it before using the picker.
            auto* shown = dialog != nullptr ? dynamic_cast<StatePicker*> (dialog->getContentComponent()) : nullptr;
            settle();
            return shown;
        }

        void chooseScope (StatePicker& p, PresetScope scope)
        {
            p.getPresetWindow().getScopeButton (scope).setToggleState (true, juce::sendNotificationSync);
            // The scope Value tells its listeners asynchronously.
            MessageLoop::pumpUntil ([this, scope] { return controller.getPresetScope() == scope; }, 2000);
            settle();
        }

        /** Runs the action and waits for the dialog's end; the code it ended with. */
        int endOfDialog (const std::function<void()>& action)
        {
            // Codes pile up over a test, so the wait compares with the count from before the
            // action. With two codes already stored it waits for a third; without one the result
            // is -100, never the code of an earlier dialog.
            const auto ended = dialogs.resultCodes().size();
            action();
            MessageLoop::pumpUntil ([&] { return dialogs.resultCodes().size() > ended; }, 2000);
            settle();
            return dialogs.resultCodes().size() > ended ? dialogs.resultCodes().back() : -100;
        }

        int click (juce::Button& button)
        {
            // triggerClick() only posts the click, so the button reacts while endOfDialog() pumps
            // the loop, not inside this lambda.
            return endOfDialog ([&button] { button.triggerClick(); });
        }

        RecordingDialogs dialogs;
        std::unique_ptr<StateKeyframe> keyframe;
        std::unique_ptr<StatePicker> picker;
    };
}

TEST_F (StatePickerTest, PanesAndButtonsFollowTheScopeAndTheSelection)
{
    auto* address = addAddress (Address::oscAddress);
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    auto* matrix = addEntity (MappingEntity::matrixKind);
    auto* router = addEntity (MappingEntity::routerKind);
    auto* group = addEntity (MappingEntity::groupControllerKind);
    placeState<GlobalPreset> ("Global");

    struct Case
    {
        const char* what;
        PresetScope scope;
        Address* address;
        MappingEntity* entity;
        bool addressPane, entityPane, canPick, canCreate;
    };
    // The one state placed is global, so Pick can be enabled in scope 3 alone. Create needs a
    // selected address in scope 1 and a controller or matrix in scope 2, while a router or group
    // leaves it disabled. The last case keeps a router selected to show that the entity has no say
    // in scope 3.
    const Case cases[] = {
        { "address, none selected",      1, nullptr, nullptr,          true,  false, false, false },
        { "address, one selected",       1, address, nullptr,          true,  false, false, true },
        { "entity, a controller",        2, nullptr, controllerEntity, false, true,  false, true },
        { "entity, a matrix",            2, nullptr, matrix,           false, true,  false, true },
        { "entity, a router",            2, nullptr, router,           false, true,  false, false },
        { "entity, a group",             2, nullptr, group,            false, true,  false, false },
        { "global, with its state",      3, nullptr, nullptr,          false, false, true,  true },
        { "global, an address selected", 3, address, router,           false, false, true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& selector = controller.getSelector();
        // Null clears a selection left by the previous case. Both are set before the picker
        // exists, so it has to read the current selection when it is built.
        selector.selectAddress (c.address);
        selector.selectMappingEntity (c.entity);
        picker = std::make_unique<StatePicker> (&controller, &gui, StatePicker::OnPicked {});
        chooseScope (*picker, c.scope);

        EXPECT_EQ (controller.getPresetScope(), c.scope);
        EXPECT_EQ (picker->getAddressPanel().isVisible(), c.addressPane);
        EXPECT_EQ (picker->getEntityPanel().isVisible(), c.entityPane);
        EXPECT_EQ (picker->getPickButton().isEnabled(), c.canPick);
        EXPECT_EQ (picker->getCreateButton().isEnabled(), c.canCreate);
        picker.reset();
    }
}

TEST_F (StatePickerTest, LayoutAtCellFiftyAndTouchModeRows)
{
    picker = std::make_unique<StatePicker> (&controller, &gui, StatePicker::OnPicked {});
    ASSERT_EQ (picker->getBounds(), juce::Rectangle<int> (0, 0, 500, 700));
    picker->resized();
    // The button row takes 25 pixels from the height, 700 - 25 = 675, and both buttons start
    // there. The inner width of 498 splits into two halves of 249, the second at 1 + 249 = 250.
    // The list ends at 375 + 300 = 675, the height of the preset window.
    EXPECT_EQ (picker->getPresetWindow().getBounds(), juce::Rectangle<int> (1, 1, 498, 675));
    EXPECT_EQ (picker->getPresetWindow().getList().getBounds(), juce::Rectangle<int> (0, 25 + 350, 498, 300));
    EXPECT_EQ (picker->getAddressPanel().getBounds(), juce::Rectangle<int> (1, 26, 498, 321));
    EXPECT_EQ (picker->getEntityPanel().getBounds(), juce::Rectangle<int> (1, 26, 506, 298));
    EXPECT_EQ (picker->getPromptLabel().getBounds(), juce::Rectangle<int> (1, 322, 498, 50));
    EXPECT_EQ (picker->getPickButton().getBounds(), juce::Rectangle<int> (1, 675, 249, 25));
    EXPECT_EQ (picker->getCreateButton().getBounds(), juce::Rectangle<int> (250, 675, 249, 25));

    controller.setMouseTouchEnabled (true);
    // The picker's size has not changed, so the layout is run by hand. The button row grows from
    // 25 to 50 and moves up to 700 - 50 = 650.
    picker->resized();
    EXPECT_EQ (picker->getPickButton().getBounds(), juce::Rectangle<int> (1, 650, 249, 50));
    EXPECT_EQ (picker->getPresetWindow().getScopeButton (1).getHeight(), 50);
}

TEST_F (StatePickerTest, PickedStateScopeAndTargetReachTheKeyframe)
{
    auto* address = addAddress (Address::oscAddress);
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    auto* nodeState = placeNodeState ("Node", address);
    auto* entityState = placeState<ControllerPreset> ("Controller");
    auto* globalState = placeState<GlobalPreset> ("Global");

    struct Case { const char* what; PresetScope scope; PresetBase* state; Comp::Component* target; };
    const Case cases[] = {
        { "an address state",    1, nodeState,   address },
        { "a controller state",  2, entityState, controllerEntity },
        { "a global state",      3, globalState, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both selections are present in each case, so the target must follow the scope: the
        // address in 1, the controller in 2, and null in 3 although both are still selected.
        controller.getSelector().selectAddress (address);
        controller.getSelector().selectMappingEntity (controllerEntity);
        auto* shown = openFromRow();
        ASSERT_NE (shown, nullptr);
        chooseScope (*shown, c.scope);
        ASSERT_EQ (selectedState(), c.state) << "the list selects its first state";

        EXPECT_EQ (click (shown->getPickButton()), PickerDialog::applied);
        EXPECT_EQ (keyframe->getPreset(), c.state);
        EXPECT_EQ (keyframe->getTarget(), c.target);
        EXPECT_EQ (keyframe->getTargetMode(), c.scope);
        EXPECT_EQ (stateNames().size(), 3) << "a pick creates nothing";
        panel.clear();
    }
}

TEST_F (StatePickerTest, CreateIsOneUndoStepThatHandsTheNewStateToTheKeyframe)
{
    auto* controllerEntity = addEntity (MappingEntity::controllerKind);
    controller.getSelector().selectMappingEntity (controllerEntity);
    auto* shown = openFromRow();
    ASSERT_NE (shown, nullptr);
    chooseScope (*shown, 2);

    EXPECT_EQ (click (shown->getCreateButton()), PickerDialog::applied);
    ASSERT_EQ (stateNames().size(), 1);
    auto* created = keyframe->getPreset();
    ASSERT_NE (created, nullptr);
    EXPECT_EQ (selectedState(), created);
    EXPECT_EQ (keyframe->getTarget(), controllerEntity);
    EXPECT_EQ (keyframe->getTargetMode(), 2);
    EXPECT_EQ (controller.getPresetScope(), 2) << "the scope stays after the dialog";

    // A single undo has to remove the state and clear the keyframe's preset. If creating and
    // assigning were separate steps, the first undo would leave the new state in the list.
    undo();
    EXPECT_EQ (stateNames().size(), 0);
    EXPECT_EQ (keyframe->getPreset(), nullptr);
}

TEST_F (StatePickerTest, EscapeAndAGoneKeyframeApplyNothing)
{
    placeState<GlobalPreset> ("Global");
    auto& commands = controller.getCommandManager();

    {
        SCOPED_TRACE ("Escape");
        auto* shown = openFromRow();
        ASSERT_NE (shown, nullptr);
        chooseScope (*shown, 3);
        // Closes what the setup has gathered, so the pending count checked below covers the
        // dialog's work alone.
        commands.commit();
        const auto code = endOfDialog ([]
        {
            // The call goes through Component, where keyPressed() is public; virtual dispatch
            // still runs the dialog's own handler.
            static_cast<juce::Component*> (currentDialog())->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        });
        EXPECT_EQ (code, PickerDialog::dismissed);
        EXPECT_EQ (keyframe->getPreset(), nullptr);
        EXPECT_EQ (commands.getNumPending(), 0);
        panel.clear();
    }

    for (auto* button : { "pick", "create" })
    {
        SCOPED_TRACE (button);
        auto* shown = openFromRow();
        ASSERT_NE (shown, nullptr);
        chooseScope (*shown, 3);
        // Row and keyframe go while the dialog stays open. The picker belongs to the dialog, so
        // shown remains valid, and its callback now has no keyframe to write to. The dialog must
        // still end as applied.
        panel.clear();
        keyframe.reset();
        const auto states = stateNames();

        EXPECT_EQ (click (juce::String (button) == "pick" ? shown->getPickButton() : shown->getCreateButton()),
                   PickerDialog::applied);
        // Ends the step that Create began, so that one undo brings back exactly the names recorded
        // before the click.
        commands.commit();
        EXPECT_GE (stateNames().size(), states.size()) << "nothing lost";

        if (juce::String (button) == "create")
        {
            EXPECT_EQ (stateNames().size(), states.size() + 1) << "the new state is still the model's";
            undo();
            EXPECT_EQ (stateNames(), states);
        }
    }
}

TEST_F (StatePickerTest, PickWithoutACallbackOnlyCloses)
{
    placeState<GlobalPreset> ("Global");
    // The dialog takes over the picker below, so a plain pointer is kept for reaching it until the
    // dialog closes.
    auto p = std::make_unique<StatePicker> (&controller, &gui, StatePicker::OnPicked {});
    auto* shown = p.get();
    PickerDialog::open ("Pick State", std::move (p), PickerDialog::Style::modalAsync);
    MessageLoop::pumpUntil ([] { return currentDialog() != nullptr; }, 2000);
    chooseScope (*shown, 3);
    ASSERT_NE (selectedState(), nullptr);

    EXPECT_EQ (click (shown->getPickButton()), PickerDialog::applied);
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
}

TEST_F (StatePickerTest, Screenshot)
{
    placeSampleStates ("Address State");

    auto* shown = openFromRow();
    ASSERT_NE (shown, nullptr);

    for (PresetScope s : { 1, 2 })
    {
        chooseScope (*shown, s);
        MessageLoop::pumpFor (30);
        auto* dialog = currentDialog();
        // The look and feel is set just for the capture. The dialog stays open after the loop and
        // is closed by the fixture's destructor.
        dialog->setLookAndFeel (&lookAndFeel);
        writeScreenshot (*dialog, "state-picker-scope" + juce::String (s));
        dialog->setLookAndFeel (nullptr);
    }
}
