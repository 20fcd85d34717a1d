/*
 * Checks the two trees that show clip lanes side by side, a label item in one and a lane item in
 * the other, together with the row components and commands behind them. The items find their view
 * state and their open state on the clip lane itself, so a change made through one tree reaches
 * the other by way of the lane. After show() has built the trees, a test acts on a row, the model
 * or the transport and reads the result elsewhere. Direct model writes sit in a short scope with
 * the model lock, and settle() or drain() then delivers queued messages where the GUI follows
 * later.
 */
#include "LaneTreeFixture.h"

#include "Model/Address.h"
#include "Model/Node.h"
#include "Model/TimelineLanes/EditingLane.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CreateTtsEditingLane.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteClipLane.h"

namespace
{
    using LaneTreeTest = LaneTreeFixture;
}

// Sharing is checked by pointer: both items and both row components must return the very objects
// the lane holds. The counts of 1 catch a second tree that makes its own state instead of finding
// the one already there.
TEST_F (LaneTreeTest, BothTreesShowEveryClipLaneOnTheLanesOwnViewState)
{
    show();
    ASSERT_EQ (trees->labelRoot.getNumSubItems(), 3);
    ASSERT_EQ (trees->laneRoot.getNumSubItems(), 3);

    for (auto* lane : lanes)
    {
        SCOPED_TRACE (lane->getName().toStdString());
        auto* label = labelOf (lane);
        auto* item = laneItemOf (lane);
        ASSERT_NE (label, nullptr);
        ASSERT_NE (item, nullptr);
        // The states are checked for null before they are compared, because two null pointers
        // would compare equal and make the sharing look proven.
        ASSERT_NE (viewStateOf (lane), nullptr);
        ASSERT_NE (treeStateOf (lane), nullptr);
        EXPECT_EQ (label->getViewState(), viewStateOf (lane));
        EXPECT_EQ (item->getViewState(), viewStateOf (lane));
        EXPECT_EQ (label->getVCO(), treeStateOf (lane));
        EXPECT_EQ (item->getVCO(), treeStateOf (lane));
        ASSERT_NE (labelRowOf (lane), nullptr);
        ASSERT_NE (laneRowOf (lane), nullptr);
        EXPECT_EQ (labelRowOf (lane)->getViewState(), viewStateOf (lane));
        EXPECT_EQ (laneRowOf (lane)->getViewState(), viewStateOf (lane));
        EXPECT_EQ (labelRowOf (lane)->getEditTreeVCO(), treeStateOf (lane));
        EXPECT_EQ (laneRowOf (lane)->getEditTreeVCO(), treeStateOf (lane));
        EXPECT_EQ (countOf (lane, "TL_TVA_VCO"), 1);
        EXPECT_EQ (countOf (lane, "EditTreeVCO"), 1);
        EXPECT_EQ (label->getItemHeight(), cell());
        EXPECT_EQ (label->getItemWidth(), -1) << "every row spans the tree";
    }
}

// The starting height depends on which item makes the view state: a lane item that comes first
// gives five cells, while a label that comes first gives 66. An item that finds a state keeps the
// height in it.
TEST_F (LaneTreeTest, ANewLaneItemStartsFiveCellsHighAndTheLanesRowsFollowItsRowHeight)
{
    {
        // The item is declared after its window controller and so is destroyed before it. The view
        // state stays with the lane when the scope ends, which is why lanes[0] still has five
        // cells once show() has built both trees.
        TimelineWindowController alone (&controller, nullptr);
        GridLaneItem first (lanes[0], &controller, &alone);
        EXPECT_EQ (viewStateOf (lanes[0])->getRowHeight(), 5 * cell());
        EXPECT_EQ (first.getItemHeight(), 5 * cell());
    }

    show();
    EXPECT_EQ (laneItemOf (lanes[0])->getItemHeight(), 5 * cell()) << "the state it found";
    EXPECT_EQ (laneItemOf (lanes[1])->getItemHeight(), 66) << "the label tree made that state first";

    // The height is written to the state, not to an item. Both items of lanes[1] then give 120,
    // and lanes[2], which has a state of its own, stays at 66.
    viewStateOf (lanes[1])->setRowHeight (120);
    EXPECT_EQ (laneItemOf (lanes[1])->getItemHeight(), 120);
    EXPECT_EQ (labelOf (lanes[1])->getItemHeight(), 120);
    EXPECT_EQ (laneItemOf (lanes[2])->getItemHeight(), 66) << "only that lane's rows";
}

TEST_F (LaneTreeTest, ClosingALabelClosesItsLaneRowThroughTheSharedState)
{
    show();
    auto* lane = lanes[0];
    ASSERT_TRUE (labelOf (lane)->isOpen());
    ASSERT_TRUE (laneItemOf (lane)->isOpen());

    // Only the label is closed here. The lane item can follow only through the tree state, so that
    // state is checked in between.
    labelOf (lane)->setOpen (false);
    EXPECT_FALSE (treeStateOf (lane)->isOpen());
    EXPECT_FALSE (laneItemOf (lane)->isOpen());

    // For the way back the shared state is set explicitly along with the lane item, and the label
    // is only read.
    laneItemOf (lane)->setOpen (true);
    treeStateOf (lane)->setOpen (true);
    EXPECT_TRUE (labelOf (lane)->isOpen());
}

// The states are filed on the lane under keys that begin with its name, so a rename has to move
// them. The pointers taken beforehand show that the same objects are found under the new keys, and
// the counts of 1 show that neither a copy nor an entry under the old name is left.
TEST_F (LaneTreeTest, RenamingALaneRefilesOneStateOfEachKindUnderTheNewName)
{
    show();
    auto* lane = lanes[1];
    auto* viewState = viewStateOf (lane);
    auto* treeState = treeStateOf (lane);
    {
        // The scope releases the model lock before settle() pumps the messages that follow from
        // the rename.
        const juce::ScopedLock sl (controller.getModelLock());
        lane->setName ("Renamed");
    }
    settle();

    EXPECT_EQ (lane->getVCO ("Renamed_TL_TV_A"), viewState);
    EXPECT_EQ (lane->getVCO ("Renamed_EditTreeVCO"), treeState);
    EXPECT_EQ (viewState->getID(), "Renamed_TL_TV_A");
    EXPECT_EQ (countOf (lane, "TL_TVA_VCO"), 1);
    EXPECT_EQ (countOf (lane, "EditTreeVCO"), 1);
    EXPECT_EQ (labelOf (lane)->getVCOKey(), "Renamed");
    EXPECT_EQ (laneItemOf (lane)->getVCOKey(), "Renamed");

    // Closing once more after the rename shows that both items are still tied to the same state,
    // not merely that the keys look right.
    labelOf (lane)->setOpen (false);
    EXPECT_FALSE (laneItemOf (lane)->isOpen());
}

TEST_F (LaneTreeTest, RowsDragTheLaneNameUnlessDraggingIsOff)
{
    show();
    auto* lane = lanes[2];
    EXPECT_EQ (labelOf (lane)->getDragSourceDescription(), juce::var ("C"));
    EXPECT_EQ (laneItemOf (lane)->getDragSourceDescription(), juce::var ("C"));
    // A label takes no drop itself. The root does, and it receives the position as an index among
    // its sub-items.
    EXPECT_FALSE (labelOf (lane)->isInterestedInDragSource ({ "C", &trees->labelTree, {} }));

    // Both sources carry the same description, "C", and differ only in the tree they come from, so
    // it is the source component that decides whether the root is interested.
    juce::DragAndDropTarget::SourceDetails fromLabels { "C", &trees->labelTree, {} }, fromLanes { "C", &trees->laneTree, {} };
    EXPECT_TRUE (trees->labelRoot.isInterestedInDragSource (fromLabels));
    EXPECT_FALSE (trees->labelRoot.isInterestedInDragSource (fromLanes));

    // A tree view starts no drag for an item whose description is void. With touch on, the root
    // also refuses drags from its own label tree.
    controller.setMouseTouchEnabled (true);
    EXPECT_TRUE (labelOf (lane)->getDragSourceDescription().isVoid());
    EXPECT_TRUE (laneItemOf (lane)->getDragSourceDescription().isVoid());
    EXPECT_FALSE (trees->labelRoot.isInterestedInDragSource (fromLabels));
}

// The expected order is what comes out when the rows are put at the same index one after another:
// from 0, 1, 2, placing lanes[1] at 0 gives 1, 0, 2, and placing lanes[2] at 0 then gives 2, 1, 0.
// A single undo must take back both moves.
TEST_F (LaneTreeTest, LabelsDroppedTogetherLandAtTheIndexInReverseAsOneUndoStep)
{
    show();
    const auto steps = undoSteps();
    juce::Array<EditTreeBase*> dropped { labelOf (lanes[1]), labelOf (lanes[2]) };

    trees->labelRoot.itemsDropped (dropped, 0);
    EXPECT_EQ (modelOrder(), (juce::Array<ClipLane*> { lanes[2], lanes[1], lanes[0] }));
    EXPECT_EQ (undoSteps(), steps + 1);

    controller.getCommandManager().undo();
    EXPECT_EQ (modelOrder(), lanes);

    // Down: the first row dropped between the second and the third lands between them.
    juce::Array<EditTreeBase*> first { labelOf (lanes[0]) };
    // The index counts positions with the dragged row still in place. In 0, 1, 2 index 2 is the
    // gap before lanes[2]; with lanes[0] taken out, that gap is at 1, and the result is 1, 0, 2.
    trees->labelRoot.itemsDropped (first, 2);
    EXPECT_EQ (modelOrder(), (juce::Array<ClipLane*> { lanes[1], lanes[0], lanes[2] }));
}

// A drop is accepted as a whole or not at all. The label of lanes[2] alone could move to the
// front, but the lane item beside it makes the whole drop void.
TEST_F (LaneTreeTest, ADropWithAnythingButClipLaneLabelsChangesNothing)
{
    show();
    juce::Array<EditTreeBase*> dropped { labelOf (lanes[2]), laneItemOf (lanes[0]) };

    trees->labelRoot.itemsDropped (dropped, 0);
    EXPECT_EQ (modelOrder(), lanes);
}

TEST_F (LaneTreeTest, DeleteRemovesTheSelectedClipLanesAsOneUndoStep)
{
    show();
    auto& selector = controller.getSelector();
    // The set mixes two clip lanes with an address, and deletion has to pick out the lanes. The
    // address belongs to the lane that stays, so the address count shows whether it was wrongly
    // removed.
    selector.setSelectionSet ({ lanes[0], lanes[2], lanes[1]->getAddress() });
    // The last selected object is one of the lanes to be deleted, so the selector must let go of
    // it and return null afterwards.
    selector.setLastSelected (lanes[0]);
    const auto steps = undoSteps();

    labelOf (lanes[0])->deleteSelectionSet();
    EXPECT_EQ (modelOrder(), (juce::Array<ClipLane*> { lanes[1] }));
    EXPECT_EQ (selector.getLastSelected(), nullptr);
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (model->getNumAddresses(), 3) << "the address in the set is no clip lane";

    controller.getCommandManager().undo();
    EXPECT_EQ (modelOrder(), lanes);
}

TEST_F (LaneTreeTest, DeleteWithoutClipLanesInTheSetPerformsNothing)
{
    show();
    controller.getSelector().setSelectionSet ({ lanes[1]->getAddress() });
    const auto steps = undoSteps();

    // The label belongs to lanes[0], which is not in the set. That the lane stays shows that
    // deletion goes by the selector's set and not by the label it is called on. Having found no
    // lane, it must not leave an empty undo step either.
    labelOf (lanes[0])->deleteSelectionSet();
    EXPECT_EQ (modelOrder(), lanes);
    EXPECT_EQ (undoSteps(), steps);
}

TEST_F (LaneTreeTest, SelectingALabelSelectsItsClipLane)
{
    show();
    // The second argument deselects the other items first, so this label is the only one selected.
    labelOf (lanes[1])->setSelected (true, true);
    EXPECT_EQ (controller.getSelector().getSelectedClipLane(), lanes[1]);
}

TEST_F (LaneTreeTest, TheArmSwitchArmsAndDirectSetsTheAddressEcho)
{
    show();
    auto* row = labelRowOf (lanes[0]);
    auto* address = lanes[0]->getAddress();
    ASSERT_FALSE (row->getArmSwitch().getToggleState());

    click (*row, row->getArmSwitch());
    EXPECT_TRUE (static_cast<bool> (lanes[0]->getArmedValue().getValue()));

    // The echo is compared with its own earlier value, so the test does not depend on how a new
    // address starts out.
    const bool echo = address->isEchoOn();
    click (*row, row->getDirectButton());
    EXPECT_EQ (address->isEchoOn(), ! echo);
}

// The button must take over the address's echo without sending a click. A click would count as
// user input and could write the echo again.
TEST_F (LaneTreeTest, DirectFollowsTheEchoWrittenElsewhereWithoutAClick)
{
    show();
    auto* row = labelRowOf (lanes[0]);
    auto* address = lanes[0]->getAddress();
    int clicks = 0;
    // Assigning onClick replaces the handler that was there, so the button's new state can only
    // come from the address, and the counter shows whether the update fired a click.
    row->getDirectButton().onClick = [&] { ++clicks; };
    const bool echo = address->isEchoOn();

    {
        const juce::ScopedLock sl (controller.getModelLock());
        address->setEcho (! echo);
    }
    drain();
    EXPECT_EQ (row->getDirectButton().getToggleState(), ! echo);
    EXPECT_EQ (clicks, 0);
}

// The button follows the transport through queued messages, so each change needs a drain() before
// the button is read.
TEST_F (LaneTreeTest, TheAddButtonIsDisabledWhileTheTransportRecords)
{
    show();
    auto* row = labelRowOf (lanes[0]);
    EXPECT_TRUE (row->getAddButton().isEnabled());

    transport().startRecording();
    drain();
    EXPECT_FALSE (row->getAddButton().isEnabled());

    transport().stopRecording();
    drain();
    EXPECT_TRUE (row->getAddButton().isEnabled());
}

TEST_F (LaneTreeTest, TheOpenCloseButtonShowsOnlyWithEditingLanes)
{
    show();
    auto* row = labelRowOf (lanes[0]);
    EXPECT_FALSE (row->getOpenCloseButton().isVisible());
}

TEST_F (LaneTreeTest, TheAddressShowsWholeOrShortenedInItsColourAndFollowsARename)
{
    show();
    auto* row = labelRowOf (lanes[0]);
    auto* address = lanes[0]->getAddress();
    EXPECT_EQ (row->getAddressLabel().getText(), "/stage/A");
    EXPECT_EQ (row->getAddressLabel().findColour (juce::Label::textColourId),
               settings.getPaletteColour (address->getColour()));

    {
        // The rename happens on this thread, and the label is read straight after it with no
        // drain().
        const juce::ScopedLock sl (controller.getModelLock());
        address->setName ("/stage/left/truss/front/spots/dimmers/channel/twelve");
    }
    const auto text = row->getAddressLabel().getText();
    // A long address loses its front and keeps its last part, since that tells channels apart. The
    // shortened text must fit into the row's width less two cells, measured in a 10 point font.
    EXPECT_TRUE (text.startsWith (".../")) << text;
    EXPECT_TRUE (text.endsWith ("/twelve")) << text;
    EXPECT_LE (juce::Font (10.0f).getStringWidth (text), row->getWidth() - 2 * cell());
}

// With a cell of 40 and a width of 250, both buttons start at x = 250 - 10 - 20 - 40 = 180 without
// touch: direct at y = 20 and arm at y = 5, each 20 high. With touch, direct moves to (40, 0) and
// both become 40 high.
TEST_F (LaneTreeTest, TheRowLaysItsButtonsOutByTheTouchSetting)
{
    struct Case { bool touch; juce::Rectangle<int> direct, arm; };

    show();
    auto* row = labelRowOf (lanes[0]);
    const int w = row->getWidth(), c = cell();

    for (auto [touch, direct, arm] : { Case { false, { w - 10 - c / 2 - c, c - c / 2, c, c / 2 }, { w - 10 - c / 2 - c, 5, c, c / 2 } },
                                       Case { true,  { c, 0, c, c },                              { w - 10 - c / 2 - c, 5, c, c } } })
    {
        SCOPED_TRACE (touch);
        settings.getMouseTouchSwitchValue() = touch;
        // The row's size has not changed, so resized() is called directly to lay the buttons out
        // for the new setting.
        row->resized();
        EXPECT_EQ (row->getDirectButton().getBounds(), direct);
        EXPECT_EQ (row->getArmSwitch().getBounds(), arm);
        EXPECT_EQ (row->getAddButton().getBounds(), juce::Rectangle<int> (1, 0, c, c));
        EXPECT_EQ (row->getOpenCloseButton().getBounds(), juce::Rectangle<int> (w - c, 0, c, c));
        EXPECT_EQ (row->getAddressLabel().getBounds(), juce::Rectangle<int> (4, 1, w - 10, c / 3));
    }
}

TEST_F (LaneTreeTest, EveryLaneStripScrollsToTheTransportsViewPosition)
{
    show();
    // A viewport limits its position to the extent of its content, so 300 can be reached only if
    // the content is at least that much wider than the view. The zoom is therefore set before the
    // position.
    transport().getZoomValue() = 4.0;
    transport().setViewPosition (300);
    settle();

    for (auto* lane : lanes)
    {
        auto* row = laneRowOf (lane);
        ASSERT_NE (row, nullptr);
        ASSERT_NE (row->getBackground(), nullptr);
        EXPECT_EQ (row->getBackground()->getViewport().getViewPositionX(), 300) << lane->getName();
        EXPECT_EQ (static_cast<double> (row->getBackground()->getContent()->getZoomValue().getValue()), 4.0);
    }
}

TEST_F (LaneTreeTest, ALaneItemWithoutAStripHasAnEmptyRow)
{
    show();
    TimelineLaneTVItemLaneBase plain (lanes[0], &controller, &trees->windowController);
    // The item stands outside both trees, so its state is attached by hand before the row is made.
    // The row can then carry the lane's tree state even though it has no background strip.
    plain.attachVCO();
    auto row = plain.createItemComponent();
    auto* laneRow = dynamic_cast<TimelineLaneTVItemLaneComponent*> (row.get());
    ASSERT_NE (laneRow, nullptr);
    EXPECT_EQ (laneRow->getBackground(), nullptr);
    EXPECT_EQ (laneRow->getEditTreeVCO(), treeStateOf (lanes[0]));
    EXPECT_EQ (plain.getItemWidth(), -1);
}

// The command keeps the deleted lane alive, so the pointer still serves to look up its rows while
// they are checked. After clear() it dangles and is not used again; closing and destroying the
// trees must then work without touching the freed states.
TEST_F (LaneTreeTest, ALaneDeletedUnderItsRowsLeavesThemWithoutItsStateAndTheTreesCloseCleanly)
{
    show();
    auto* lane = lanes[1];
    auto& commands = controller.getCommandManager();
    commands.commit();
    commands.perform (std::make_unique<DeleteClipLane> (&controller, lane));
    drain();

    EXPECT_EQ (labelOf (lane)->getViewState(), nullptr);
    EXPECT_EQ (laneItemOf (lane)->getViewState(), nullptr);
    EXPECT_EQ (labelRowOf (lane)->getViewState(), nullptr);
    EXPECT_EQ (laneRowOf (lane)->getViewState(), nullptr);

    commands.clear();   // the lane and its states are freed
    trees->labelRoot.setOpen (false);
    trees->laneRoot.setOpen (false);
    trees.reset();
}

TEST_F (LaneTreeTest, LabelRowsOfTwoClipLanesOneArmedScreenshot)
{
    auto& commands = controller.getCommandManager();
    // Removing the third lane leaves two rows, which fill the panel height of two cells set below.
    commands.perform (std::make_unique<DeleteClipLane> (&controller, lanes[2]));
    {
        const juce::ScopedLock sl (controller.getModelLock());
        lanes[0]->getAddress()->setName ("/stage/left/truss/front/spots/dimmers/channel/twelve");
        lanes[1]->setArmed (true);
    }
    show();
    trees->setSize (250, 2 * cell());
    settle();
    // Makes sure the picture really contains an armed row before it is written.
    ASSERT_TRUE (labelRowOf (lanes[1])->getArmSwitch().getToggleState());
    writePanelScreenshot (trees->labelTree, "timeline-lane-labels");
}

TEST_F (LaneTreeTest, TheFirstEditingLaneShowsTheOpenCloseButtonAndLeavesTheRowsOpen)
{
    show();
    auto* lane = lanes[0];
    // The label starts out closed, so finding it open later is an effect of the first editing lane
    // and not its initial state.
    labelOf (lane)->setOpen (false);
    auto* row = labelRowOf (lane);
    ASSERT_FALSE (row->getOpenCloseButton().isVisible());

    addEditingLane (lane, addSignature ({ "f" }));
    settle();

    ASSERT_EQ (lane->getNumEditingLanes(), 1);
    // The row is looked up again because the change may have replaced the row component, and the
    // old pointer must not be used after that.
    row = labelRowOf (lane);
    ASSERT_NE (row, nullptr);
    EXPECT_TRUE (row->getOpenCloseButton().isVisible());
    EXPECT_TRUE (row->getOpenCloseButton().getToggleState());
    EXPECT_TRUE (treeStateOf (lane)->isOpen());
    EXPECT_TRUE (labelOf (lane)->isOpen());
    EXPECT_TRUE (laneItemOf (lane)->isOpen());
}
