/*
 * Changes clips, selections and names from other threads and checks when the widgets follow. The
 * checks come mostly in pairs: straight after the other thread's work the rows or the picker must
 * still be as before, and after settle() has run the queued updates on the test's own thread they
 * must show the change.
 */
#include "ClipsFixture.h"
#include "support/ControllerThread.h"

#include "GUI/Components/PickerComponents/MessageClipPicker.h"

namespace
{
    class ClipsThreadsTest : public ClipsFixture {};
}

// A load or a recording adds and removes clips on the controller thread: the rows change
// only in the panel's hop, on the message thread.
TEST_F (ClipsThreadsTest, ClipsAddedAndRemovedOnTheControllerThreadReachTheRowsOnlyAfterTheHop)
{
    auto* first = recordClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);
    // Set inside the lambda and read after the call, so the test relies on onControllerThread()
    // having finished the work when it returns.
    MessageClip* added = nullptr;

    onControllerThread (controller, [&]
    {
        added = new MessageClip ("Loaded", &controller, MessageClip::keyLane, true);
        controller.addMessageClip (added, MessageClip::keyLane, -1);
    });
    EXPECT_EQ (clipsOf (panel), juce::Array<MessageClip*> { first }) << "no row touched off the message thread";
    settle();
    EXPECT_EQ (clipsOf (panel), (juce::Array<MessageClip*> { first, added }));
    EXPECT_EQ (selectedClipsOf (panel), juce::Array<MessageClip*> { added });

    onControllerThread (controller, [&] { controller.removeMessageClip (first, MessageClip::keyLane); });
    // The clip is out of the model here, but its row is still in the panel. It must stay alive
    // until settle() has taken the row away, and is deleted only after that.
    EXPECT_EQ (clipsOf (panel).size(), 2);
    settle();
    EXPECT_EQ (clipsOf (panel), juce::Array<MessageClip*> { added });
    delete first;
}

TEST_F (ClipsThreadsTest, SelectionsAndRenamesOnAnotherThreadReachRowsAndPickerAfterTheHop)
{
    auto* clip = recordClip (MessageClip::keyLane);
    // Starts with no selected clip, so that the picker's button can be seen to change with the
    // selection made below.
    controller.getSelector().selectMessageClip (nullptr);
    auto& panel = makePanel (ClipsPanel::pickerMode, MessageClip::keyLane, root);
    MessageClipPicker picker (&controller, (ClipLane*) nullptr, 0, MessageClip::keyLane);
    auto* row = rowComponentOf (panel, 0);
    ASSERT_NE (row, nullptr);
    settle();
    ASSERT_FALSE (row->getEditTreeVCO()->isSelected());
    ASSERT_FALSE (picker.getPickButton().isEnabled());

    // Joined before the check, so the selection has certainly been made, and a button still
    // disabled means that the update is waiting for the message thread.
    std::thread selecting ([&] { controller.getSelector().selectMessageClip (clip); });
    selecting.join();
    EXPECT_FALSE (picker.getPickButton().isEnabled());
    settle();
    EXPECT_TRUE (row->getEditTreeVCO()->isSelected());
    EXPECT_TRUE (picker.getPickButton().isEnabled());

    onControllerThread (controller, [&] { clip->getIDValue() = "Renamed"; });
    settle();
    EXPECT_EQ (row->getValueLabel (ClipTComponent::takeName).getText(), "Renamed");
}
