#include "TimelineWindowFixture.h"

#include "PanelsFixture.h"
#include "PickerDialogSupport.h"

#include "GUI/Components/PickerComponents/AddressPicker.h"
#include "GUI/Components/TimelineWindow/ClipManagementWindow.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/CommandManager.h"

namespace
{
    class TimelineWindowClipLanesTest : public TimelineWindowFixture
    {
    protected:
        ~TimelineWindowClipLanesTest() override
        {
            window.reset();
            controller.getCommandManager().clear();
        }

        Address* addAddress()
        {
            added.push_back (std::make_unique<AddAddress> (&controller, Address::oscAddress));
            const juce::ScopedLock sl (controller.getModelLock());
            added.back()->perform();
            return added.back()->getAddress();
        }

        std::vector<std::unique_ptr<AddAddress>> added;
    };
}

// "Create" shows the address picker and waits: "Pick" makes a clip lane for the selected
// address as one step; "Recursive" passes addresses without instances; "Clear",
// dismissing, or no address selected make nothing.
TEST_F (TimelineWindowClipLanesTest, CreateMakesALaneOnlyForAPickedAddress)
{
    auto* address = addAddress();
    RecordingDialogs dialogs;

    struct Case { int result; bool selected; int lanes; };

    for (auto c : { Case { PickerDialog::pick, true, 1 }, Case { PickerDialog::pick, false, 0 },
                    Case { PickerDialog::recursive, false, 0 }, Case { PickerDialog::recursive, true, 0 },
                    Case { PickerDialog::clear, true, 0 }, Case { PickerDialog::dismissed, true, 0 } })
    {
        SCOPED_TRACE (testing::Message() << c.result << (c.selected ? " selected" : " none"));
        const auto before = model->getNumRecordingLanes();
        dialogs.whileWaiting = [&] (juce::DialogWindow& dialog)
        {
            auto* picker = dynamic_cast<AddressPicker*> (dialog.getContentComponent());
            ASSERT_NE (picker, nullptr);
            controller.getSelector().selectAddress (c.selected ? address : nullptr);
            PickerDialog::close (*picker, c.result);
        };

        window->createClipLanes();
        EXPECT_EQ (model->getNumRecordingLanes() - before, c.lanes);
        EXPECT_EQ (dialogs.titles[dialogs.titles.size() - 1], "Pick Address");
        EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::modalLoop);
        ASSERT_TRUE (pickerDialogClosed());
    }

    controller.getCommandManager().undo();
    drain();
    EXPECT_EQ (model->getNumRecordingLanes(), 0) << "one step";
}

// "Clips..." opens the clip management window over the lanes; its "Close" hides it and the
// window lets it go afterwards.
TEST_F (TimelineWindowClipLanesTest, ClipsOpensTheManagementWindowUntilItCloses)
{
    window->getClipsButton().triggerClick();
    MessageLoop::pumpFor (20);
    drain();
    auto* clips = window->getClipWindow();
    ASSERT_NE (clips, nullptr);
    EXPECT_TRUE (clips->isVisible());
    EXPECT_EQ (clips->getBounds(), juce::Rectangle<int> (2, 1, 1400 - treeWidth() + 2 - 50 - 2, 600 - 4));

    clips->setVisible (false);
    EXPECT_EQ (window->getClipWindow(), clips) << "not inside its own call";
    drain();
    EXPECT_EQ (window->getClipWindow(), nullptr);
}

// Clip lanes show as a label row and a lane row each, in the model's order; the label
// selected enables "Delete", which deletes the selected lanes as one step at the next commit.
TEST_F (TimelineWindowClipLanesTest, BothTreesShowTheClipLanesAndDeleteTakesTheSelectedOnes)
{
    std::vector<ClipLane*> lanes;

    for (int i = 0; i < 2; ++i)
    {
        auto* address = addAddress();
        const juce::ScopedLock sl (controller.getModelLock());
        lanes.push_back (new ClipLane ("Lane" + juce::String (i), &controller, &transport(), address, true));
        controller.addClipLane (lanes.back());
    }

    controller.getCommandManager().commit();
    drain();
    ASSERT_EQ (window->getLabelRoot().getNumSubItems(), 2);
    ASSERT_EQ (window->getLaneRoot().getNumSubItems(), 2);
    EXPECT_EQ (window->getLaneRoot().getSubItem (1)->getItemHeight(), 50) << "a cell";

    auto* label = window->getLabelRoot().getSubItem (0);
    label->setSelected (true, true);
    drain();
    EXPECT_TRUE (window->getDeleteLanesButton().isEnabled());
    const auto steps = controller.getCommandManager().getUndoManager().getUndoDescriptions().size();
    window->deleteSelectedClipLanes();
    controller.getCommandManager().commit();
    drain();
    EXPECT_EQ (model->getNumRecordingLanes(), 1);
    EXPECT_EQ (model->getRecordingLane (0), lanes[1]);
    EXPECT_EQ (window->getLabelRoot().getNumSubItems(), 1);
    EXPECT_EQ (window->getLaneRoot().getNumSubItems(), 1);
    EXPECT_FALSE (window->getDeleteLanesButton().isEnabled());
    EXPECT_EQ (controller.getCommandManager().getUndoManager().getUndoDescriptions().size(), steps + 1);
}

// The openness saved when a type tag, a type-tag string or a node is about to go is given
// back when it is gone, not kept for a later recording stop.
TEST_F (TimelineWindowClipLanesTest, OpennessSavedBeforeARemovalIsRestoredAfterIt)
{
    struct Case { int before, after; };

    for (auto c : { Case { TimelineWindow::tagWillGoKind, TimelineWindow::tagGoneKind },
                    Case { TimelineWindow::tagStringWillGoKind, TimelineWindow::tagStringGoneKind },
                    Case { TimelineWindow::nodeWillGoKind, TimelineWindow::nodeGoneKind } })
    {
        SCOPED_TRACE (c.before);
        juce::var none;
        window->receiveChange (none, c.before);
        EXPECT_TRUE (window->hasSavedTreeOpenness());
        EXPECT_FALSE (window->getLabelRoot().isOpen());
        window->receiveChange (none, c.after);
        EXPECT_FALSE (window->hasSavedTreeOpenness());
        EXPECT_TRUE (window->getLabelRoot().isOpen());
        EXPECT_TRUE (window->getLaneRoot().isOpen());
    }
}
