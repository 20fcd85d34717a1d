#include "ClipsFixture.h"
#include "PanelsFixture.h"
#include "PickerDialogSupport.h"

#include "GUI/Components/PickerComponents/MessageClipPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/DeleteClipLane.h"

namespace
{
    /** A clip lane "L" for Dev in "RecordingLanes" and a picker on it. */
    class MessageClipPickerTest : public ClipsFixture
    {
    protected:
        MessageClipPickerTest()
        {
            settings.getQueryModelWhenRecordingValue().setValue (false);
            lane = new ClipLane ("L", &controller, model->getGlobalTransport(), address, true);
            act ([this] { controller.addClipLane (lane); });
        }

        ~MessageClipPickerTest() override
        {
            picker.reset();
            commands().clear();
        }

        MessageClipPicker& makePicker (LaneChoice kind, juce::int64 time = 4000)
        {
            picker = std::make_unique<MessageClipPicker> (&controller, lane, time, kind);
            settle();
            return *picker;
        }

        void selectRow (int index)
        {
            picker->getClipsPanel().getRoot().getRow (index)->setSelected (true, true);
            settle();
        }

        int undoSteps() { return commands().getUndoManager().getUndoDescriptions().size(); }

        ClipLane* lane = nullptr;
        std::unique_ptr<MessageClipPicker> picker;
    };
}

TEST_F (MessageClipPickerTest, PickIsEnabledWithASelectedClipButPicksOnlyARowOfTheList)
{
    auto* clip = recordClip (MessageClip::keyLane);
    controller.getSelector().selectMessageClip (nullptr);
    auto& p = makePicker (MessageClip::keyLane);
    EXPECT_FALSE (p.getPickButton().isEnabled());

    controller.getSelector().selectMessageClip (clip);
    EXPECT_FALSE (p.getPickButton().isEnabled()) << "after the hop";
    settle();
    ASSERT_TRUE (p.getPickButton().isEnabled());

    RecordingDialogs dialogs;
    auto* dialog = showPickerDialog ("Pick Clip", p);
    ASSERT_NE (dialog, nullptr);
    clickButton (p.getPickButton());
    MessageLoop::pumpFor (20);
    EXPECT_TRUE (dialogs.resultCodes().empty()) << "no row selected: the dialog stays";
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 0);

    selectRow (0);
    EXPECT_TRUE (p.getPickButton().isEnabled());
    clickButton (p.getPickButton());
    ASSERT_TRUE (dialogs.waitUntilEnded (1));
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::applied);
}

// The clip goes on the lane of its kind at the time, with its duration for that kind,
// as one undo step.
TEST_F (MessageClipPickerTest, LaneModePlacesThePickedClipAtTheTimeOnTheLaneOfItsKind)
{
    // Recordings fill the key lanes: an interpolated clip has no duration of its own and
    // is placed open.
    for (const auto kind : { MessageClip::keyLane, MessageClip::interpolatedLane })
    {
        SCOPED_TRACE (kind);
        auto* clip = recordClip (kind, 3, 1100);
        auto* target = lane->getLane (kind);
        auto* other = lane->getLane (kind == MessageClip::keyLane ? MessageClip::interpolatedLane : MessageClip::keyLane);
        auto& p = makePicker (kind, 4000);
        selectRow (0);
        const auto steps = undoSteps();
        const auto changes = owner.changeCount.load();

        clickButton (p.getPickButton());
        ASSERT_EQ (target->getNumKeyframes(), 1);
        EXPECT_EQ (other->getNumKeyframes(), 0);
        auto* placed = dynamic_cast<ClipKeyframe*> (target->getKeyframe (0));
        ASSERT_NE (placed, nullptr);
        EXPECT_EQ (placed->getTime(), 4000);
        EXPECT_EQ (placed->getMessageClip(), clip);
        const auto duration = clip->getDuration (kind);
        EXPECT_EQ (placed->getDuration(), duration > 0 ? duration : CreateClipKeyframe::openDuration);
        EXPECT_GT (owner.changeCount.load(), changes);

        commands().commit();
        EXPECT_EQ (undoSteps(), steps + 1);
        undo();
        EXPECT_EQ (target->getNumKeyframes(), 0);

        picker.reset();
        act ([&] { controller.removeMessageClip (clip, kind); });
        commands().clear();
        std::unique_ptr<MessageClip> freed (clip);   // out of the model: freed here
    }
}

// Work still pending when "Create Empty Clip" is clicked stays in its own undo step.
TEST_F (MessageClipPickerTest, CreateEmptyClipIsAnUndoStepOfItsOwn)
{
    auto& p = makePicker (MessageClip::keyLane, 2500);
    bool pendingDone = false;
    commands().push (std::make_unique<UndoableOperation> (
        &controller, [&] { pendingDone = true; return true; }, [&] { pendingDone = false; return true; }));
    ASSERT_TRUE (pendingDone);

    clickButton (p.getCreateButton());
    ASSERT_EQ (model->getNumRecordings(), 1);
    ASSERT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);
    EXPECT_EQ (lane->getKeyLane()->getKeyframe (0)->getTime(), 2500);
    EXPECT_FALSE (model->getRecording (0)->isRecording()) << "an empty clip";

    undo();
    EXPECT_EQ (model->getNumRecordings(), 0);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 0);
    EXPECT_TRUE (pendingDone) << "the earlier work is not undone with the clip";

    undo();
    EXPECT_FALSE (pendingDone);
}

// The picker keeps the lane weakly: deleted (held by the undo step) or freed while the
// dialog is open, it gets nothing and the dialog stays.
TEST_F (MessageClipPickerTest, ALaneGoneWhileTheDialogIsOpenGetsNothing)
{
    recordClip (MessageClip::keyLane);
    auto& p = makePicker (MessageClip::keyLane);
    selectRow (0);
    RecordingDialogs dialogs;
    ASSERT_NE (showPickerDialog ("Pick Clip", p), nullptr);

    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        commands().commit();
        commands().perform (std::make_unique<DeleteClipLane> (&controller, lane));
        commands().commit();
    }

    for (auto stage : { "deleted", "freed" })
    {
        SCOPED_TRACE (stage);
        clickButton (p.getCreateButton());
        clickButton (p.getPickButton());
        MessageLoop::pumpFor (20);
        EXPECT_EQ (model->getNumRecordings(), 1);
        EXPECT_TRUE (dialogs.resultCodes().empty());
        commands().clear();   // the history lets go of the lane
    }

    EXPECT_TRUE (juce::Component::getCurrentlyModalComponent() != nullptr);
    juce::Component::getCurrentlyModalComponent()->exitModalState (0);
    pickerDialogClosed();
}

TEST_F (MessageClipPickerTest, LayoutByModeAndTouchSwitch)
{
    auto clipKey = std::make_unique<ClipKeyframe> ("K", &controller);

    struct Case { bool keyframeMode, touch; juce::Rectangle<int> pick, create; };

    const Case cases[] = {
        { false, false, { 1, 675, 349, 25 }, { 351, 675, 348, 25 } },
        { false, true, { 1, 650, 349, 50 }, { 351, 650, 348, 50 } },
        { true, false, { 1, 675, 700, 25 }, {} },
        { true, true, { 1, 650, 700, 50 }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.keyframeMode ? "keyframe" : "lane") + (c.touch ? ", touch" : ""));
        settings.getMouseTouchSwitchValue() = c.touch;
        drain();
        picker = c.keyframeMode ? std::make_unique<MessageClipPicker> (&controller, clipKey.get(), MessageClip::keyLane)
                                : std::make_unique<MessageClipPicker> (&controller, lane, 0, MessageClip::keyLane);
        picker->resized();
        EXPECT_EQ (picker->getBounds(), juce::Rectangle<int> (0, 0, 700, 700));
        EXPECT_EQ (picker->getClipsPanel().getBounds(), juce::Rectangle<int> (1, 1, 698, 696));
        EXPECT_EQ (picker->getPickButton().getBounds(), c.pick);
        EXPECT_EQ (picker->getCreateButton().getParentComponent() != nullptr, ! c.keyframeMode);

        if (! c.keyframeMode)
            EXPECT_EQ (picker->getCreateButton().getBounds(), c.create);
    }

    picker.reset();
    settings.getMouseTouchSwitchValue() = false;
    drain();
}

TEST_F (MessageClipPickerTest, Screenshot)
{
    recordClip (MessageClip::keyLane, 4, 1250);
    recordClip (MessageClip::keyLane, 12, 700);
    recordClip (MessageClip::keyLane, 1, 500, x);
    auto& p = makePicker (MessageClip::keyLane);
    selectRow (1);
    rowComponentOf (p.getClipsPanel(), 1);
    p.setLookAndFeel (&lookAndFeel);
    writeScreenshotOn (p, juce::Colour (0xff3f3f3f), "clip-picker");
    p.setLookAndFeel (nullptr);
    EXPECT_EQ (clipsOf (p.getClipsPanel()).size(), 2) << "the clip of x is not listed";
}
