/*
 * Checks that changes made on the controller thread reach the state picker's buttons only when the
 * message thread handles its queued updates. Each change runs through onControllerThread(), the
 * button is first expected unchanged, and settle() then lets the update arrive.
 */
#include "PresetWindowFixture.h"
#include "support/ControllerThread.h"
#include "support/MessageLoop.h"

#include "GUI/Components/PickerComponents/StatePicker.h"

namespace
{
    class StatePickerThreadsTest : public PresetWindowFixture
    {
    protected:
        ~StatePickerThreadsTest() override { picker.reset(); }

        void settleScope (PresetScope scope)
        {
            picker->getPresetWindow().getScopeButton (scope).setToggleState (true, juce::sendNotificationSync);
            MessageLoop::pumpUntil ([this, scope] { return controller.getPresetScope() == scope; }, 2000);
            settle();
        }

        std::unique_ptr<StatePicker> picker;
    };
}

TEST_F (StatePickerThreadsTest, SelectionsOnTheControllerThreadReachTheButtonsOnlyAfterTheHop)
{
    auto* address = addAddress (Address::oscAddress);
    controller.getSelector().selectAddress (nullptr);
    picker = std::make_unique<StatePicker> (&controller, &gui, StatePicker::OnPicked {});
    // Scope 1 without an address keeps Create disabled, so only the selection made on the other
    // thread can enable it.
    settleScope (1);
    ASSERT_FALSE (picker->getCreateButton().isEnabled());

    onControllerThread (controller, [&] { controller.getSelector().selectAddress (address); });
    // This check must come before settle(); afterwards it could not tell a direct update from a
    // queued one.
    EXPECT_FALSE (picker->getCreateButton().isEnabled()) << "no widget touched off the message thread";
    settle();
    EXPECT_TRUE (picker->getCreateButton().isEnabled());

    onControllerThread (controller, [&] { controller.getSelector().selectAddress (nullptr); });
    settle();
    EXPECT_FALSE (picker->getCreateButton().isEnabled());
}

TEST_F (StatePickerThreadsTest, AStateAddedAndSelectedOnTheControllerThreadCanBePickedAfterTheHop)
{
    picker = std::make_unique<StatePicker> (&controller, &gui, StatePicker::OnPicked {});
    settleScope (3);
    // No global state exists yet, so Pick starts disabled. The block below both adds and selects
    // one, and a single settle() has to deliver the two changes.
    ASSERT_FALSE (picker->getPickButton().isEnabled());

    onControllerThread (controller, [&]
    {
        auto* state = new GlobalPreset ("G", &controller, true);
        controller.addPreset (state, -1);
        controller.getSelector().selectPreset (state);
    });
    EXPECT_FALSE (picker->getPickButton().isEnabled());
    settle();
    EXPECT_TRUE (picker->getPickButton().isEnabled());
}
