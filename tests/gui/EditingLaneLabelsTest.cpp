/*
 * Opens the rows of a clip lane and checks the label tree beside them: a label for the editing
 * lane, one below it per type tag, their texts and buttons, and how they follow the model. The
 * tests change the model or press a button, let the views catch up with drain() or settle(), and
 * then read the rows. The helpers that find labels and rows are called again after such a step,
 * because opening, closing, removing and undoing can replace what they found before.
 */
#include "EditingLaneFixture.h"

namespace
{
    using EditingLaneLabelsTest = EditingLaneFixture;
}

TEST_F (EditingLaneLabelsTest, OpeningTheRowsShowsTheEditingLaneAndOneClosedLabelPerTypeTagAndFilesNothing)
{
    auto& undo = controller.getCommandManager().getUndoManager();
    // Both records are taken before the rows open. An action added to the transaction already in
    // progress brings no new description, so comparing the history alone would miss it; the action
    // count catches that case.
    const auto history = undo.getUndoDescriptions();
    const int inTransaction = undo.getNumActionsInCurrentTransaction();

    openAll();

    ASSERT_NE (ttsLabel(), nullptr);
    EXPECT_EQ (ttsLabel()->getItemHeight(), cell());
    EXPECT_FALSE (ttsLabel()->canBeSelected());
    ASSERT_EQ (tagLabels().size(), 2);

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        ASSERT_NE (tagLabels()[i], nullptr);
        EXPECT_EQ (tagLabels()[i]->getLane(), editingLane->getTypeTagEditingLane (i));
        EXPECT_FALSE (tagLabels()[i]->canBeSelected());
        EXPECT_EQ (tagLabels()[i]->getItemHeight(), cell());
        ASSERT_NE (tagRow (i), nullptr);
        EXPECT_EQ (tagRow (i)->getNameLabel().getText(), signature.tags[i]->getName());
    }

    auto* row = ttsRow();
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getTypeStringLabel().getText(), "fi");
    EXPECT_EQ (row->getSourceLabel().getText(), "/z");
    EXPECT_TRUE (row->getOpenCloseButton().getToggleState());
    EXPECT_TRUE (dynamic_cast<EditTreeVCO*> (editingLane->getVCO (editingLane->getName() + "_EditTreeVCO"))->isOpen());

    // Views only look up: nothing pending, nothing new in the history.
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 0);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), inTransaction);
    EXPECT_EQ (undo.getUndoDescriptions(), history);
}

TEST_F (EditingLaneLabelsTest, ATypeTagLabelShowsItsTypeAndRangeAndFollowsTheTag)
{
    struct Case { const char* type; bool ranged; double from, to; const char* shown; };
    // The range text follows the type: "f" prints decimals (0.0-1.0), "i" whole numbers (0-127),
    // and "s" prints no range part although its range is switched on. The third case sets 0.0 and
    // 1.0 but switches the range off, so "none" must come from the switch and not from the
    // numbers.
    const Case cases[] = {
        { "f", true, 0.0, 1.0, "f, Range: 0.0-1.0" },
        { "i", true, 0.0, 127.0, "i, Range: 0-127" },
        { "f", false, 0.0, 1.0, "f, Range: none" },
        { "s", true, 0.0, 1.0, "s" },
    };

    openAll();
    auto* tag = signature.tags[0];

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown);
        {
            // One hold of the lock covers all four setters, so another thread that takes the lock
            // cannot meet a tag with the new type and the old range.
            const juce::ScopedLock sl (controller.getModelLock());
            tag->setType (c.type);
            tag->setRangeFrom (c.from);
            tag->setRangeTo (c.to);
            tag->setUseRanges (c.ranged);
        }
        drain();
        EXPECT_EQ (tagRow (0)->getTypeLabel().getText(), c.shown);
    }

    {
        const juce::ScopedLock sl (controller.getModelLock());
        // The tag still carries the last case of the table: type "s", range 0.0 to 1.0, switched
        // on. Setting just the type and the lower end must therefore give 0.5-1.0, with the upper
        // end and the switch left from before.
        tag->setType ("f");
        tag->setRangeFrom (0.5);
        tag->setName ("level");
    }
    drain();
    EXPECT_EQ (tagRow (0)->getTypeLabel().getText(), "f, Range: 0.5-1.0");
    EXPECT_EQ (tagRow (0)->getNameLabel().getText(), "level");
    // The first tag went through "i" and "s" and is back at "f", so the editing lane's type string
    // must read as it did at the start.
    EXPECT_EQ (ttsRow()->getTypeStringLabel().getText(), "fi");
}

TEST_F (EditingLaneLabelsTest, ASourcePathWiderThanThreeCellsIsShortened)
{
    const auto deep = addSignature ({ "f" }, "front_of_house/lighting_desk/main_console/z");
    addEditingLane (lanes[1], deep);
    show();
    labelOf (lanes[1])->setOpen (true);
    settle();
    auto* label = itemFor<TTS_EditingLaneTV_Label> (*labelOf (lanes[1]), lanes[1]->getEditingLane (0));
    auto* row = TreeRows::rowOf<TTS_EditingLaneTV_LabelItemComponent> (trees->labelTree, label);
    ASSERT_NE (row, nullptr);
    // The test pins the two ends of the text alone; how much of the middle stays is left open.
    const auto shown = row->getSourceLabel().getText();
    EXPECT_TRUE (shown.startsWith (".../")) << shown;
    EXPECT_TRUE (shown.endsWith ("/z")) << shown;
}

TEST_F (EditingLaneLabelsTest, TheRemoveButtonDeletesTheLaneAsOneUndoStepAndIsDisabledWhileRecording)
{
    openAll();
    transport().startRecording();
    drain();
    EXPECT_FALSE (ttsRow()->getRemoveButton().isEnabled());
    transport().stopRecording();
    drain();
    ASSERT_TRUE (ttsRow()->getRemoveButton().isEnabled());

    ttsRow()->buttonClicked (&ttsRow()->getRemoveButton());
    settle();
    EXPECT_EQ (lanes[0]->getNumEditingLanes(), 0);
    EXPECT_EQ (ttsLabel(), nullptr) << "the clip lane's rows were rebuilt";

    controller.getCommandManager().undo();
    settle();
    ASSERT_EQ (lanes[0]->getNumEditingLanes(), 1);
    // Compares addresses: undo must bring back the same lane object and not an equal new one,
    // which keeps the fixture's pointer to it usable.
    EXPECT_EQ (lanes[0]->getEditingLane (0), editingLane);
    EXPECT_NE (ttsLabel(), nullptr);
}

TEST_F (EditingLaneLabelsTest, TheOpenCloseButtonOpensAndClosesTheTypeTagLabels)
{
    openAll();
    auto* row = ttsRow();
    // The handler is called by hand, so the button is first put in the state a click would have
    // left it in. Without dontSendNotification, setting the state could run the handler an extra
    // time.
    row->getOpenCloseButton().setToggleState (false, juce::dontSendNotification);
    row->buttonClicked (&row->getOpenCloseButton());
    settle();
    EXPECT_FALSE (ttsLabel()->isOpen());
    EXPECT_EQ (ttsLabel()->getNumSubItems(), 0);

    // Looked up again, because the rows may have been replaced during settle().
    row = ttsRow();
    row->getOpenCloseButton().setToggleState (true, juce::dontSendNotification);
    row->buttonClicked (&row->getOpenCloseButton());
    settle();
    EXPECT_EQ (tagLabels().size(), 2);
}

// A tag added to the string adds a sub-lane (shown at once); undoing that takes the
// sub-lane away again, and its label with it.
TEST_F (EditingLaneLabelsTest, ATypeTagLaneAddedAndTakenAwayByUndoAddsAndTakesAwayItsLabel)
{
    openAll();
    auto& commands = controller.getCommandManager();
    auto* added = new TypeTag (0, "s", &controller);
    {
        const juce::ScopedLock sl (controller.getModelLock());
        added->setType ("s");
        signature.string->addTypeTag (added);
    }
    commands.commit();
    settle();
    ASSERT_EQ (editingLane->getNumTypeTagEditingLanes(), 3);
    ASSERT_EQ (tagLabels().size(), 3);
    // Kept for comparing addresses after the undo. It is not dereferenced there, since the lane
    // may be gone by then.
    auto* addedLane = editingLane->getTypeTagEditingLane (2);

    commands.undo();
    settle();
    ASSERT_EQ (editingLane->getNumTypeTagEditingLanes(), 2);
    ASSERT_EQ (tagLabels().size(), 2);

    for (auto* label : tagLabels())
        EXPECT_NE (label->getLane(), addedLane);

    EXPECT_TRUE (ttsLabel()->isOpen());
}

TEST_F (EditingLaneLabelsTest, ClickingAnEditingLaneLabelSelectsNoRow)
{
    openAll();
    // A tree item that answers false to canBeSelected() ignores setSelected (true, ...), so even a
    // direct request leaves the selection empty.
    ttsLabel()->setSelected (true, true);
    tagLabels()[0]->setSelected (true, true);
    EXPECT_EQ (trees->labelTree.getNumSelectedItems(), 0);
}

TEST_F (EditingLaneLabelsTest, TheAddButtonOpensTheSourcePickerWithAPreparedCommandAndReplacesThePreviousOne)
{
    openAll();
    RecordingDialogs dialogs;
    auto* row = labelRowOf (lanes[0]);

    row->buttonClicked (&row->getAddButton());
    MessageLoop::pumpFor (20);
    auto* first = row->getSourcePicker();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->holdsCommand());
    ASSERT_EQ (dialogs.titles, juce::StringArray ("Pick TTS Source for Editing Lane"));
    EXPECT_EQ (dialogs.styles[0], PickerDialog::Style::rowOwned);
    EXPECT_EQ (dialogs.backgrounds[0], juce::Colour (0xff3f3f3f));
    EXPECT_TRUE (dialogs.escapeCloses[0]);
    EXPECT_EQ (lanes[0]->getNumEditingLanes(), 1) << "nothing before a pick";

    // Pressing again while the first picker is open must end that one as dismissed and launch
    // another: one result, two titles. The old picker pointer is not used again, as its object may
    // no longer exist.
    row->buttonClicked (&row->getAddButton());
    ASSERT_TRUE (dialogs.waitUntilEnded (1));
    EXPECT_EQ (dialogs.resultCodes()[0], PickerDialog::dismissed);
    EXPECT_EQ (dialogs.titles.size(), 2);
    EXPECT_NE (row->getSourcePicker(), nullptr);

    trees.reset();   // the row closes its picker's dialog
    EXPECT_TRUE (dialogs.waitUntilEnded (2));
}

TEST_F (EditingLaneLabelsTest, ClipLaneOpenedWithEditingLaneRowsScreenshot)
{
    {
        const juce::ScopedLock sl (controller.getModelLock());
        signature.tags[0]->setName ("level");
        signature.tags[0]->setUseRanges (true);
        signature.tags[0]->setRangeFrom (0.0);
        signature.tags[0]->setRangeTo (1.0);
        signature.tags[1]->setName ("count");
        signature.tags[1]->setUseRanges (true);
        signature.tags[1]->setRangeTo (127.0);
    }
    openAll();
    trees->setSize (250, 5 * cell());
    settle();
    ASSERT_EQ (tagLabels().size(), 2);
    writePanelScreenshot (trees->labelTree, "timeline-editing-lane-labels");
}
