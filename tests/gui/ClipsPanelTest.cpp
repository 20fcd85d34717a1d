/*
 * Checks what clip panels, their rows and the window around them show against the clips in the
 * model. The tests record or add clips through the fixture, put a panel on them and act on rows,
 * buttons or the controller. Rows follow the model through queued updates, so settle() comes
 * between a change and the look at the rows, while the model's own list can be read at once. Row
 * components exist only after a layout, which is why they are fetched through a helper that pumps
 * the message loop.
 */
#include "ClipsFixture.h"

#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/Components/TimelineWindow/ClipManagementWindow.h"
#include "GUI/Components/TimelineWindow/TimelineValueComponent.h"
#include "Operations/Commands/DeleteClip.h"

namespace
{
    class ClipsPanelTest : public ClipsFixture {};
}

// A picker panel lists the clips of its kind recorded from its node; a management panel
// lists every clip of its kind, whatever filter it is given.
TEST_F (ClipsPanelTest, APanelListsTheClipsOfItsKindAndInPickerModeOnlyThoseOfItsNode)
{
    // The expected lists below are compared by order as well as content, so the clips must be made
    // in this sequence. The second names x as its node, the first and third keep the node of the
    // recorded address, and the empty one has no node.
    auto* keyFromRoot = recordClip (MessageClip::keyLane);
    auto* keyFromX = recordClip (MessageClip::keyLane, 1, 1000, x);
    auto* interpolatedFromRoot = recordClip (MessageClip::interpolatedLane);
    auto* empty = emptyClip (MessageClip::keyLane);

    struct Case
    {
        const char* what;
        ClipsPanel::Mode mode;
        LaneChoice kind;
        Node* filter;
        juce::Array<MessageClip*> listed;
    };

    // On the key lane a filter of x narrows three clips to one, while a null filter in the same
    // mode lists all three, the empty clip included. The management case with x expects those same
    // three, so it would fail if that mode looked at the filter.
    const Case cases[] = {
        { "picker, key clips of the root", ClipsPanel::pickerMode, MessageClip::keyLane, root, { keyFromRoot } },
        { "picker, key clips of x", ClipsPanel::pickerMode, MessageClip::keyLane, x, { keyFromX } },
        { "picker, no node", ClipsPanel::pickerMode, MessageClip::keyLane, nullptr, { keyFromRoot, keyFromX, empty } },
        { "picker, interpolated clips of the root", ClipsPanel::pickerMode, MessageClip::interpolatedLane, root,
          { interpolatedFromRoot } },
        { "management ignores the node", ClipsPanel::managementMode, MessageClip::keyLane, x,
          { keyFromRoot, keyFromX, empty } },
        { "management, interpolated", ClipsPanel::managementMode, MessageClip::interpolatedLane, nullptr,
          { interpolatedFromRoot } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The fixture owns the panels, so those of earlier cases are still alive on the same model
        // while the next one is built.
        auto& panel = makePanel (c.mode, c.kind, c.filter);
        EXPECT_EQ (clipsOf (panel), c.listed);
        EXPECT_EQ (panel.getDeleteButton().isVisible(), c.mode == ClipsPanel::managementMode);
    }
}

TEST_F (ClipsPanelTest, APickerPanelWhoseNodeIsGoneListsNothing)
{
    // The test owns this node, so it can destroy it while a panel still has it as its filter.
    auto loose = std::make_unique<Node> ("Loose", Node::continuous, 3, &controller, true);
    // This clip comes from another node and must stay out of the list both while the filter node
    // lives and after it is gone. A lost node treated like a null filter would bring it in.
    recordClip (MessageClip::keyLane);
    recordClip (MessageClip::keyLane, 1, 1000, loose.get());
    auto& panel = makePanel (ClipsPanel::pickerMode, MessageClip::keyLane, loose.get());
    ASSERT_EQ (clipsOf (panel).size(), 1);

    loose.reset();
    // Closing and reopening the root has the rows listed anew, now with the filter node gone.
    panel.getRoot().setOpen (false);
    panel.getRoot().setOpen (true);
    EXPECT_TRUE (clipsOf (panel).isEmpty()) << "not every clip of the kind";
}

TEST_F (ClipsPanelTest, RowsShowTheTakeItsDurationMessagesAndNode)
{
    // The clock advances 1500 ms before each message, so the three arrive 1500, 3000 and 4500 ms
    // after the start. The duration expected below is 3, the seconds from the first message to the
    // last, and not 4.5 from the start of the recording.
    auto* recorded = recordClip (MessageClip::keyLane, 3, 1500);
    auto* empty = emptyClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);

    struct Case { int row; juce::String take, duration, count, node; };

    // Row 0 is the recorded clip and row 1 the empty one, in the order they were added. The empty
    // clip shows zeros for duration and count but a blank for its node.
    for (const auto& c : { Case { 0, recorded->getName(), "3", "3", "Namespace" },
                           Case { 1, empty->getName(), "0", "0", "" } })
    {
        SCOPED_TRACE (c.row);
        auto* row = rowComponentOf (panel, c.row);
        // The helper gives null when no component for the row appears within its wait, so the test
        // stops here instead of reading labels through a null pointer.
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->getValueLabel (ClipTComponent::takeName).getText(), c.take);
        EXPECT_EQ (row->getValueLabel (ClipTComponent::duration).getText(), c.duration);
        EXPECT_EQ (row->getValueLabel (ClipTComponent::messageCount).getText(), c.count);
        EXPECT_EQ (row->getValueLabel (ClipTComponent::node).getText(), c.node);
    }

    auto* first = rowComponentOf (panel, 0);
    EXPECT_EQ (first->getValueLabel (ClipTComponent::created).getText(), recorded->getTimeOfRecording());
    EXPECT_EQ (first->getCaption (ClipTComponent::messageCount).getText(), "Message Count: ");
    // Compares pointers, since two objects with equal contents could still drift apart later. The
    // key under which the clip holds the object starts with the clip's name.
    EXPECT_EQ (first->getEditTreeVCO(), dynamic_cast<EditTreeVCO*> (recorded->getVCO (recorded->getName() + "_EditTreeVCO_ClipT")))
        << "the row and its item share the view state kept in the clip";
}

TEST_F (ClipsPanelTest, ARecordedClipSelectsTheNewestRowAndARemovalKeepsTheOthersOpenness)
{
    auto* first = recordClip (MessageClip::keyLane);
    auto* second = recordClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);
    // The two rows get opposite states, so neither a rebuild that opens the rows nor one that
    // closes them could pass the last two checks.
    panel.getRoot().getRow (0)->setOpen (true);
    panel.getRoot().getRow (1)->setOpen (false);

    // Recorded while the panel already exists, so its row has to come from the panel's update and
    // not from the first listing.
    auto* third = recordClip (MessageClip::keyLane);
    settle();
    ASSERT_EQ (clipsOf (panel), (juce::Array<MessageClip*> { first, second, third }));
    EXPECT_EQ (selectedClipsOf (panel), juce::Array<MessageClip*> { third });
    EXPECT_TRUE (panel.getRoot().getRow (2)->isOpen());
    EXPECT_EQ (controller.getSelector().getSelectedMessageClip(), third);

    act ([&] { controller.removeMessageClip (third, MessageClip::keyLane); });
    settle();
    // Taken over only after settle(), when the panel has dropped the row, so no row points to the
    // clip when it is freed at the end of the test.
    std::unique_ptr<MessageClip> removed (third);   // out of the model: the test's now
    ASSERT_EQ (clipsOf (panel), (juce::Array<MessageClip*> { first, second }));
    EXPECT_TRUE (panel.getRoot().getRow (0)->isOpen());
    EXPECT_FALSE (panel.getRoot().getRow (1)->isOpen());
}

// Two selected rows go as two DeleteClips after one commit: one undo brings both back.
TEST_F (ClipsPanelTest, DeleteSelectedClipDeletesEveryClipOfTheSelectionInOneStep)
{
    auto* first = recordClip (MessageClip::keyLane);
    auto* second = recordClip (MessageClip::keyLane);
    auto* third = recordClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);
    auto& undoManager = commands().getUndoManager();

    // The second argument says whether other rows are deselected first: row 0 starts a new
    // selection and row 2 joins it. The selector holds a single clip, the one selected last.
    panel.getRoot().getRow (0)->setSelected (true, true);
    panel.getRoot().getRow (2)->setSelected (true, false);
    ASSERT_EQ (controller.getSelector().getSelectedMessageClip(), third);
    // Counted before the click, so the later check does not depend on how many steps the
    // recordings left.
    const auto descriptions = undoManager.getUndoDescriptions().size();

    clickButton (panel.getDeleteButton());
    settle();
    EXPECT_EQ (recordings(), juce::Array<MessageClip*> { second });
    EXPECT_EQ (clipsOf (panel), juce::Array<MessageClip*> { second });
    EXPECT_EQ (controller.getSelector().getSelectedMessageClip(), nullptr);

    // Ends the step the deletions went into before the steps are counted again: two deleted clips,
    // one more description.
    commands().commit();
    EXPECT_EQ (undoManager.getUndoDescriptions().size(), descriptions + 1);
    undo();
    settle();
    // Undo must put the clips back at their old places on either side of the second, not append
    // them after it.
    EXPECT_EQ (recordings(), (juce::Array<MessageClip*> { first, second, third }));
    EXPECT_EQ (clipsOf (panel), (juce::Array<MessageClip*> { first, second, third }));
}

TEST_F (ClipsPanelTest, PastingClipsMovesThemToTheEndAndACutPastesOnce)
{
    // Each pass records its own three clips, so the model must be empty again at the end of a pass
    // for the exact lists to hold in the next.
    for (const bool cut : { true, false })
    {
        SCOPED_TRACE (cut ? "cut" : "copy");
        auto* first = recordClip (MessageClip::keyLane);
        auto* second = recordClip (MessageClip::keyLane);
        auto* third = recordClip (MessageClip::keyLane);
        auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);
        auto& selector = controller.getSelector();
        auto& root = panel.getRoot();

        selector.setClipboard ({}, false);
        EXPECT_FALSE (root.canPaste());
        selector.setClipboard ({ address }, cut);
        EXPECT_FALSE (root.canPaste()) << "only clips";

        // Pasting takes the clips out of their places and appends them in clipboard order: first,
        // second, third becomes third, first, second. A copy moves them too and makes no
        // duplicates. The difference is in what stays in the clipboard, nothing after a cut and
        // both clips after a copy.
        selector.setClipboard ({ first, second }, cut);
        ASSERT_TRUE (root.canPaste());
        root.paste();
        settle();
        EXPECT_EQ (recordings(), (juce::Array<MessageClip*> { third, first, second }));
        EXPECT_EQ (clipsOf (panel), (juce::Array<MessageClip*> { third, first, second })) << "the rows follow the move";
        EXPECT_EQ (selector.getClipboard().size(), cut ? 0 : 2);

        undo();
        EXPECT_EQ (recordings(), (juce::Array<MessageClip*> { first, second, third })) << "one step";

        // The order of this cleanup matters. The panels go first so that no row holds a clip, then
        // the clips leave the model, then the history is cleared so that no undo step can reach
        // them, and only then are they freed. The references to the panel and its root are dead
        // from here on.
        panels.clear();
        // A copy of the list, since removing clips changes the one in the model while the loop
        // runs.
        const auto gone = recordings();
        act ([&] { for (auto* c : gone) controller.removeMessageClip (c, MessageClip::keyLane); });
        commands().clear();

        for (auto* c : gone)
            std::unique_ptr<MessageClip> freed (c);   // out of the model: freed here
    }
}

TEST_F (ClipsPanelTest, RowsDragAsClipTExceptInTouchModeAndTheRootTakesNoRowDrop)
{
    recordClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane, nullptr, 500, 400);
    auto& row = *panel.getRoot().getRow (0);
    // Describes a drag as a row starts it: the description that rows give, with the tree as the
    // source component.
    juce::DragAndDropTarget::SourceDetails rowDrag ("ClipT", &panel.getTree(), {});

    EXPECT_EQ (row.getDragSourceDescription(), juce::var ("ClipT"));
    EXPECT_FALSE (row.isInterestedInDragSource (rowDrag));
    EXPECT_FALSE (panel.getRoot().isInterestedInDragSource (rowDrag));
    // The button takes 25 pixels off the bottom of the 400 and the tree gets the remaining 375. In
    // touch mode the button doubles to 50 and so starts at 350.
    EXPECT_EQ (panel.getTree().getBounds(), juce::Rectangle<int> (0, 0, 500, 375));
    EXPECT_EQ (panel.getDeleteButton().getBounds(), juce::Rectangle<int> (0, 375, 500, 25));

    settings.getMouseTouchSwitchValue() = true;
    drain();
    ASSERT_TRUE (controller.isMouseTouchEnabled());
    // The panel's size has not changed, so the test asks for the new layout itself.
    panel.resized();
    EXPECT_TRUE (row.getDragSourceDescription().isVoid());
    EXPECT_EQ (panel.getDeleteButton().getBounds(), juce::Rectangle<int> (0, 350, 500, 50));
    settings.getMouseTouchSwitchValue() = false;
    drain();
}

TEST_F (ClipsPanelTest, AClickOnTheEmptyPartDeselectsTheRows)
{
    recordClip (MessageClip::keyLane);
    auto& panel = makePanel (ClipsPanel::managementMode, MessageClip::keyLane);
    auto* row = rowComponentOf (panel, 0);
    ASSERT_NE (row, nullptr);

    panel.getRoot().getRow (0)->setSelected (true, true);
    // Both events go straight to the panel's handler. What differs is the component and the point
    // they carry, the row here and the tree below.
    panel.mouseDown (mouseEventOn (*row, { 10.0f, 10.0f }));
    EXPECT_TRUE (panel.getRoot().getRow (0)->isSelected()) << "a click on a row is the row's";

    // At y 300 the point is inside the tree, which is 375 high, but below its single row.
    panel.mouseDown (mouseEventOn (panel.getTree(), { 10.0f, 300.0f }));
    EXPECT_FALSE (panel.getRoot().getRow (0)->isSelected());
}

TEST_F (ClipsPanelTest, TheManagementWindowShowsBothKindsAndCloseHidesIt)
{
    // Two key clips and one interpolated clip, so that swapped panels would show in the counts.
    recordClip (MessageClip::keyLane, 3, 1200);
    recordClip (MessageClip::keyLane, 5, 900);
    recordClip (MessageClip::interpolatedLane, 2, 2000);
    ClipManagementWindow window (&controller, &gui);
    window.setBounds (0, 0, 1000, 500);
    window.setVisible (true);
    settle();

    EXPECT_EQ (clipsOf (window.getPanel (MessageClip::keyLane)).size(), 2);
    EXPECT_EQ (clipsOf (window.getPanel (MessageClip::interpolatedLane)).size(), 1);
    EXPECT_EQ (window.getTitle (MessageClip::keyLane).getName(), "Manage Key Value Clips:");
    EXPECT_EQ (window.getTitle (MessageClip::interpolatedLane).getName(), "Manage Interpolated Value Clips:");
    // In a window 1000 wide the left panel ends at 1 + 471 = 472 and the right one starts at 475,
    // which leaves 3 pixels between them. The right one ends at 475 + 473 = 948, just short of the
    // close button at 950.
    EXPECT_EQ (window.getPanel (MessageClip::keyLane).getBounds(), juce::Rectangle<int> (1, 26, 471, 471));
    EXPECT_EQ (window.getPanel (MessageClip::interpolatedLane).getBounds(), juce::Rectangle<int> (475, 26, 473, 471));
    EXPECT_EQ (window.getCloseButton().getBounds(), juce::Rectangle<int> (950, 448, 50, 50));

    window.getPanel (MessageClip::keyLane).getRoot().getRow (1)->setSelected (true, true);
    // Called for the waiting and not for the result: both panels then have row components before
    // the picture is taken.
    rowComponentOf (window.getPanel (MessageClip::keyLane), 1);
    rowComponentOf (window.getPanel (MessageClip::interpolatedLane), 0);
    window.setLookAndFeel (&lookAndFeel);
    writeScreenshotOn (window, juce::Colour (0xff191919), "clips-window");
    window.setLookAndFeel (nullptr);

    // The window is a local object of the test, so closing it must hide it and not delete it.
    clickButton (window.getCloseButton());
    EXPECT_FALSE (window.isVisible());
}

TEST_F (ClipsPanelTest, TheTimelineValueComponentPutsItsTextAboveTheBottomAndHidesWhenTheEditorCloses)
{
    TimelineValueComponent value (&controller, juce::Colour (0xff20a0ff));
    value.setBounds (0, 0, 12, 50);
    const auto labelHeight = (int) settings.getLabelHeight();
    // The text's top lies two label heights above the bottom, lowered by 5. With a label height of
    // 20, for example, it would run from 50 - 40 + 5 = 15 to 35.
    EXPECT_EQ (value.getLabel().getBounds(), juce::Rectangle<int> (0, 50 - 2 * labelHeight + 5, 12, labelHeight));

    value.setVisible (true);
    value.getLabel().showEditor();
    ASSERT_NE (value.getLabel().getCurrentTextEditor(), nullptr);
    // The argument discards the text in the editor, so the component has to hide even when no
    // value was entered.
    value.getLabel().hideEditor (true);
    EXPECT_FALSE (value.isVisible());
}
