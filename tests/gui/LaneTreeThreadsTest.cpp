/*
 * Checks how the trees and their rows follow changes to the model and the transport that are made
 * on another thread. Such a change may only queue work for the GUI; the rows change when drain()
 * or settle() delivers it, which is the hop in the test names. Several tests therefore read the
 * same row twice, once before delivery to find the old value and once after it to find the new
 * one. Objects removed without a command belong to no undo step, so the tests have to give them
 * back or free them once the rows no longer need them.
 */
#include "EditingLaneFixture.h"

#include "Model/Address.h"
#include "Operations/Commands/DeleteClipLane.h"

namespace
{
    using LaneTreeThreads = LaneTreeFixture;
    using EditingLaneLabelThreads = EditingLaneFixture;
}

// Components belong to the message thread, so the listener must not touch the button from the
// recording thread. An enabled button before drain() shows that the change was only queued.
TEST_F (LaneTreeThreads, RecordingStartedOnAnotherThreadDisablesTheAddButtonOnlyAfterTheHop)
{
    show();
    auto* row = labelRowOf (lanes[0]);

    onAnotherThread ([this] { transport().startRecording(); });
    EXPECT_TRUE (row->getAddButton().isEnabled()) << "nothing on the recording thread";

    drain();
    EXPECT_FALSE (row->getAddButton().isEnabled());
    transport().stopRecording();
    drain();
}

// The rows also listen to their lane and its address: only the transport's own deletion
// may detach them from the transport.
TEST_F (LaneTreeThreads, RowsOfALaneRemovedOnAnotherThreadStillFollowTheTransport)
{
    show();
    auto* label = labelRowOf (lanes[1]);
    auto* strip = laneRowOf (lanes[1]);
    ASSERT_NE (strip->getBackground(), nullptr);

    // The lane is taken out directly and not by a command, so no undo step holds it. It stays
    // valid here because the test adds it again at the end.
    onAnotherThread ([this] { controller.removeClipLane (lanes[1]); });
    EXPECT_NE (label->getViewState(), nullptr) << "let go of in the hop";
    EXPECT_NE (strip->getViewState(), nullptr);
    drain();
    EXPECT_EQ (label->getViewState(), nullptr);
    EXPECT_EQ (strip->getViewState(), nullptr);

    // Both transport changes come after the rows have let go of their lane, so they arrive only if
    // the transport listener outlived that.
    onAnotherThread ([this]
    {
        transport().startRecording();
        transport().setViewPosition (240);
    });
    drain();
    EXPECT_FALSE (label->getAddButton().isEnabled());
    EXPECT_EQ (strip->getBackground()->getViewport().getViewPositionX(), 240);

    transport().stopRecording();
    drain();
    // The trees go first, so no tree is there to build rows when the lane returns to the model.
    trees.reset();
    controller.addClipLane (lanes[1]);   // back to the model, which frees it
}

TEST_F (LaneTreeThreads, TheLabelOfALaneWhoseAddressIsRemovedOnAnotherThreadStillFollowsRecording)
{
    show();
    auto* label = labelRowOf (lanes[2]);
    // The pointer is kept from before the removal, as it is needed at the end to hand the address
    // back.
    auto* address = lanes[2]->getAddress();

    onAnotherThread ([this, address] { controller.removeAddress (address); });
    drain();

    // The row has lost the address it also listened to. Recording must still reach it, so only the
    // tie to the address may have been cut.
    onAnotherThread ([this] { transport().startRecording(); });
    drain();
    EXPECT_FALSE (label->getAddButton().isEnabled());

    transport().stopRecording();
    drain();
    trees.reset();
    controller.addAddress (address, nullptr, -1);   // back to the model, which frees it; the lane goes with its command
}

TEST_F (LaneTreeThreads, TheViewPositionSetOnAnotherThreadMovesTheStripsOnlyAfterTheHop)
{
    show();
    auto* strip = laneRowOf (lanes[0]);

    onAnotherThread ([this] { transport().setViewPosition (120); });
    // The strip still stands at its starting position of 0, since the new value is waiting in the
    // queue.
    EXPECT_EQ (strip->getBackground()->getViewport().getViewPositionX(), 0);

    drain();
    EXPECT_EQ (strip->getBackground()->getViewport().getViewPositionX(), 120);
}

TEST_F (LaneTreeThreads, AnAddressRenamedOnAnotherThreadShowsInTheLabelAfterTheHop)
{
    show();
    auto* label = labelRowOf (lanes[0]);

    // A rename on the GUI's own thread shows at once; from here it must wait, so the label keeps
    // "/stage/A" until drain().
    onAnotherThread ([this] { lanes[0]->getAddress()->setName ("/stage/renamed"); });
    EXPECT_EQ (label->getAddressLabel().getText(), "/stage/A");

    drain();
    EXPECT_EQ (label->getAddressLabel().getText(), "/stage/renamed");
}

// The engine tells no sub-lane removal to its parent's listeners: the type-tag-string
// label hears it from the sub-lane itself and rebuilds its labels in the hop.
TEST_F (EditingLaneLabelThreads, ATypeTagLaneRemovedOnAnotherThreadTakesItsLabelOnlyAfterTheHop)
{
    openAll();
    auto* removed = editingLane->getTypeTagEditingLane (0);
    auto* removedRow = tagRow (0);
    ASSERT_NE (removedRow, nullptr);

    onAnotherThread ([this, removed] { editingLane->removeTypeTagEditingLane (removed); });
    // The test takes ownership of the removed lane but keeps it alive while its label still
    // exists. It is freed only after settle() has taken the label away, and the last drain() runs
    // whatever is queued with the lane already gone.
    std::unique_ptr<TypeTagEditingLane> gone (removed);   // no command holds it
    EXPECT_EQ (tagLabels().size(), 2) << "nothing on the controller thread";

    settle();
    ASSERT_EQ (tagLabels().size(), 1);
    // Two sub-lanes less the first leave one, which has moved up to index 0. The label that
    // remains must be the one for that lane.
    EXPECT_EQ (tagLabels()[0]->getLane(), editingLane->getTypeTagEditingLane (0));
    EXPECT_TRUE (ttsLabel()->isOpen());
    gone.reset();
    drain();
}

TEST_F (EditingLaneLabelThreads, ATagChangedOnAnotherThreadShowsInItsLabelAfterTheHop)
{
    openAll();
    auto* tag = signature.tags[1];

    // Three separate changes are made before a single drain(). With ranges switched on and the
    // upper end at 127, "none" becomes "0-127", while the type letter "i" stays although the name
    // changes to "count".
    onAnotherThread ([tag]
    {
        tag->setRangeTo (127.0);
        tag->setUseRanges (true);
        tag->setName ("count");
    });
    EXPECT_EQ (tagRow (1)->getTypeLabel().getText(), "i, Range: none");
    EXPECT_EQ (tagRow (1)->getNameLabel().getText(), "i");

    drain();
    EXPECT_EQ (tagRow (1)->getTypeLabel().getText(), "i, Range: 0-127");
    EXPECT_EQ (tagRow (1)->getNameLabel().getText(), "count");
}

TEST_F (EditingLaneLabelThreads, RecordingStartedOnAnotherThreadDisablesTheRemoveButtonAfterTheHop)
{
    openAll();
    onAnotherThread ([this] { transport().startRecording(); });
    EXPECT_TRUE (ttsRow()->getRemoveButton().isEnabled());

    drain();
    EXPECT_FALSE (ttsRow()->getRemoveButton().isEnabled());
    // Recording is stopped and the stop delivered while the rows still exist.
    transport().stopRecording();
    drain();
}
