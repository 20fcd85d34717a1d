/*
 * Checks how SetLastSelected, DeleteClip, SetMessageClip and SwapString behave over perform, undo
 * and redo. Some tests go through the fixture's history with commands(), undo() and redo(); the
 * others call perform and undo on a local command. For the selection, a spy listening to the
 * selector collects the notices that are compared after each step. The last tests destroy a clip
 * or an owner between the calls, because a command can outlive what it refers to.
 */
#include "presets/PresetFixture.h"

#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Operations/Commands/DeleteClip.h"
#include "Operations/Commands/SetLastSelected.h"
#include "Operations/Commands/SetMessageClip.h"
#include "Operations/Commands/SwapString.h"
#include "Program/Selector.h"

namespace
{
    struct LastSelectedSpy final : Selector::Listener
    {
        void lastSelectedChanged (Selectable* item) override { notices.push_back (item); }
        // A null entry is a notice that nothing is selected any more, which differs from no entry
        // at all.
        std::vector<Selectable*> notices;
    };

    class SelectionAndClipCommands : public PresetFixture
    {
    protected:
        SelectionAndClipCommands()  { controller.getSelector().addListener (&spy); }
        // The spy is destroyed before the base class part of the fixture, so it has to leave the
        // selector here.
        ~SelectionAndClipCommands() override { controller.getSelector().removeListener (&spy); }

        std::vector<Selectable*> takeNotices() { return std::exchange (spy.notices, {}); }

        LastSelectedSpy spy;
    };

    using Notices = std::vector<Selectable*>;
}

// The selector hears of a change only; undo brings back the item (or none) that was last
// selected when the command was made.
TEST_F (SelectionAndClipCommands, SetLastSelectedTellsOnlyOfChanges)
{
    // With x selected and y as the item, perform gives { y }, undo { x } and redo { y } again. An
    // empty list means that no notice may come.
    struct Case { const char* name; Selectable* before; Selectable* item; Notices onPerform, onUndo; };

    const Case cases[] = {
        { "unchanged", x, x, {}, {} },
        { "another",   x, y, { y }, { x } },
        { "from none", nullptr, y, { y }, { nullptr } },
        { "to none",   y, nullptr, { nullptr }, { y } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        controller.getSelector().setLastSelected (c.before);
        // Choosing the starting item can send a notice of its own, taken away here so that the
        // next check sees only those of the command.
        takeNotices();

        commands().commit();
        commands().perform (std::make_unique<SetLastSelected> (&controller, c.item));
        EXPECT_EQ (takeNotices(), c.onPerform);
        EXPECT_EQ (controller.getSelector().getLastSelected(), c.item);

        undo();
        EXPECT_EQ (takeNotices(), c.onUndo);
        EXPECT_EQ (controller.getSelector().getLastSelected(), c.before);

        redo();
        EXPECT_EQ (takeNotices(), c.onPerform);
        commands().clear();
    }
}

TEST_F (SelectionAndClipCommands, SetLastSelectedIsSilentWhileTheSelectorIsSuspended)
{
    controller.getSelector().setLastSelected (x);
    takeNotices();
    controller.getSelector().suspendNotifications();

    SetLastSelected command (&controller, y);
    command.perform();
    EXPECT_EQ (controller.getSelector().getLastSelected(), y);
    command.undo();
    EXPECT_EQ (controller.getSelector().getLastSelected(), x);

    // The selection changed twice meanwhile, but resuming must not deliver those changes late.
    controller.getSelector().resumeNotifications();
    EXPECT_TRUE (takeNotices().empty());
}

// Deleting a clip takes every keyframe that plays it off it, in the same step; undo
// points the keyframe at the clip again.
TEST_F (SelectionAndClipCommands, DeletingAClipLeavesItsKeyframesWithoutOne)
{
    auto* clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
    controller.addMessageClip (clip, MessageClip::keyLane, -1);
    TimelineLane lane ("Lane", &controller, model->getGlobalTransport(), true);
    auto* keyframe = new ClipKeyframe ("K", &controller);
    keyframe->setMessageClip (clip);
    lane.addKeyframe (keyframe, -1, true);
    commands().commit();

    commands().perform (std::make_unique<DeleteClip> (&controller, clip, MessageClip::keyLane));
    commands().commit();
    EXPECT_EQ (model->getNumRecordings(), 0);
    EXPECT_EQ (keyframe->getMessageClip(), nullptr);

    undo();
    EXPECT_EQ (model->getNumRecordings(), 1);
    EXPECT_EQ (keyframe->getMessageClip(), clip);

    // A second round shows that undo restored enough for the deletion to be repeated.
    redo();
    EXPECT_EQ (keyframe->getMessageClip(), nullptr);
    EXPECT_EQ (model->getNumRecordings(), 0);
    undo();
    EXPECT_EQ (model->getNumRecordings(), 1);
    EXPECT_EQ (keyframe->getMessageClip(), clip);
    // The lane is a local and is destroyed before the fixture, so the history of commands that
    // touched its keyframe is emptied while it still exists.
    commands().clear();
}

TEST_F (SelectionAndClipCommands, SetMessageClipPointsAtNoneOnceTheClipIsGone)
{
    auto clip = std::make_unique<MessageClip> ("Clip", &controller, MessageClip::keyLane, true);
    ClipKeyframe keyframe ("K", &controller);
    keyframe.setMessageClip (clip.get());

    SetMessageClip command (&controller, &keyframe);
    command.perform();
    EXPECT_EQ (keyframe.getMessageClip(), nullptr);

    // This is the clip that undo would bring back; it must give none instead of a pointer to a
    // destroyed object.
    clip.reset();
    command.undo();
    EXPECT_EQ (keyframe.getMessageClip(), nullptr);
}

TEST_F (SelectionAndClipCommands, SetMessageClipPointsAtTheNewClipAndUndoAtTheFormer)
{
    auto former = std::make_unique<MessageClip> ("Former", &controller, MessageClip::keyLane, true);
    auto picked = std::make_unique<MessageClip> ("Picked", &controller, MessageClip::keyLane, true);
    ClipKeyframe keyframe ("K", &controller);
    keyframe.setMessageClip (former.get());

    SetMessageClip command (&controller, &keyframe, picked.get());
    command.perform();
    EXPECT_EQ (keyframe.getMessageClip(), picked.get());
    command.undo();
    EXPECT_EQ (keyframe.getMessageClip(), former.get());

    // Only the picked clip is destroyed, so perform falls back to none while undo still finds the
    // former one.
    picked.reset();
    command.perform();
    EXPECT_EQ (keyframe.getMessageClip(), nullptr) << "a picked clip that is gone counts as none";
    command.undo();
    EXPECT_EQ (keyframe.getMessageClip(), former.get());
}

// The text is a member of its owner: once the owner is gone neither undo nor redo may
// write it.
TEST_F (SelectionAndClipCommands, SwapStringLeavesTheTextAloneOnceItsOwnerIsGone)
{
    struct Owner final : Comp::Leaf
    {
        explicit Owner (Controller* c) : Comp::Leaf ("Owner", c) {}
    };

    // A local rather than a real member of the owner, so it can still be read once the owner is
    // destroyed: an undo that ignored the owner would show up as "fis".
    juce::String text ("fis");
    auto owner = std::make_unique<Owner> (&controller);
    SwapString swap (&controller, text, "is", owner.get());
    swap.perform();
    ASSERT_EQ (text, "is");

    owner.reset();
    swap.undo();
    EXPECT_EQ (text, "is");
    swap.perform();
    EXPECT_EQ (text, "is");
}
