/*
 * Drives a whole matrix window, with its two trees and the grid between them, through layout,
 * removal, scrolling, opening, picking and the loss of its matrix. Apart from the test of the host
 * panel, the tests get the window from makeWindow() and find rows with windowItem(), which
 * searches the tree afresh on each call. Actions go through the window's buttons, scroll bar and
 * callbacks, and their effects arrive by message, so settleWindow() runs before trees and grid are
 * read. undoSteps() tells edits from mere views: adding or removing an instance is one step,
 * scrolling none.
 */
#include "MatrixWindowFixture.h"

#include "GUI/Components/PickerComponents/AIP_Node.h"
#include "GUI/Components/PickerComponents/AddressInstancePicker.h"

namespace
{
    class MatrixWindowTest : public MatrixWindowFixture
    {
    protected:
        /** Opens the rows down to the node's and selects it. */
        static AIP_Node* selectNode (juce::TreeViewItem& parent, Node* node)
        {
            // Opened before the children are counted, because a JUCE tree item can add them as it
            // opens, and a closed parent might report none.
            parent.setOpen (true);

            for (int i = 0; i < parent.getNumSubItems(); ++i)
            {
                auto* item = dynamic_cast<AIP_Node*> (parent.getSubItem (i));

                if (item != nullptr && item->getNode() == node)
                {
                    // The second argument clears any other selection, so the node found is the
                    // only one picked.
                    item->setSelected (true, true);
                    return item;
                }

                // The search goes depth first: a row is compared, then its subtree. Branches
                // searched in vain stay open, and rows of another type are not entered.
                if (auto* found = item != nullptr ? selectNode (*item, node) : nullptr)
                    return found;
            }

            return nullptr;
        }
    };
}

//==============================================================================
TEST_F (MatrixWindowTest, TheLayoutFollowsCellSizeTreeWidthAndTouch)
{
    // With cells of 50 and trees of 200, the grid is 1000 - 150 - 200 = 650 wide. Touch widens the
    // bar from half a cell to a whole one and takes 50 more, leaving 600. Downwards 250 is the
    // tree and one cell, so the height is 600 - 25 - 250 = 325, or 300 with touch.
    struct Case { bool touch; int bar, grid; };
    const Case cases[] = { { false, 25, 1000 - 150 - 200 }, { true, 50, 1000 - 150 - 200 - 50 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.touch);
        const auto layout = MatrixWindow::layoutFor (1000, 600, 50, 200, c.touch);
        EXPECT_EQ (layout.grid, juce::Rectangle<int> (200, 200, c.grid, 600 - c.bar - 250));
        EXPECT_EQ (layout.bar[Side::sourceSide].getWidth(), c.bar);
        EXPECT_EQ (layout.bar[Side::destinationSide].getHeight(), c.bar);
    }

    // The destination tree and its buttons, turned, lie along the top and right of the grid.
    auto& w = makeWindow();
    const auto grid = w.getCellPanel().getBounds();
    // getBoundsInParent() includes the transform, whereas getBounds() would give the rectangle
    // before the turn. Turned, the tree is as wide as the grid and treeWidth high.
    EXPECT_EQ (w.getTree (Side::destinationSide).getBoundsInParent(), juce::Rectangle<int> (treeWidth, 0, grid.getWidth(), treeWidth));
    EXPECT_EQ (w.getAddButton (Side::destinationSide).getBoundsInParent(), juce::Rectangle<int> (grid.getRight(), 0, cell / 2, treeWidth / 2));
    EXPECT_EQ (w.getRemoveButton (Side::destinationSide).getBoundsInParent(),
               juce::Rectangle<int> (grid.getRight(), treeWidth / 2, cell / 2, treeWidth / 2));
}

TEST_F (MatrixWindowTest, RemovingAnInstanceKeepsTheOtherRowsOpenness)
{
    auto& w = makeWindow();
    MatrixWindow::setRowOpen (*windowItem (Side::sourceSide, in2), true);
    MatrixWindow::setRowOpen (*windowItem (Side::destinationSide, out2), true);
    settleWindow();

    // The cases build on each other: the destination is removed from a matrix that has already
    // lost In1. Each case therefore takes its own step count first.
    struct Case { const char* what; Side side; AddressInstance* removed; juce::StringArray left; AddressInstance* stillOpen; };
    const Case cases[] = {
        { "source", Side::sourceSide, in1, { "In2", "In3" }, in2 },
        { "destination", Side::destinationSide, out3, { "Out1", "Out2" }, out2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int stepsBefore = undoSteps();
        windowItem (c.side, c.removed)->setSelected (true, true);
        w.getRemoveButton (c.side).triggerClick();
        // triggerClick() only posts the click, so the message loop has to run before the removal
        // can happen.
        MessageLoop::pumpFor (20);
        settleWindow();

        EXPECT_EQ (undoSteps(), stepsBefore + 1);
        EXPECT_EQ (windowNames (c.side), c.left);
        // Looked up again instead of kept from before, since the removal rebuilds the tree's rows.
        ASSERT_NE (windowItem (c.side, c.stillOpen), nullptr);
        EXPECT_TRUE (windowItem (c.side, c.stillOpen)->isOpen());
    }

    // The grid follows: In2's two argument rows against Out1 and Out2's.
    EXPECT_EQ (w.getCellPanel().getCell (0, 0)->getSourceInstance(), in2);
    EXPECT_EQ (w.getCellPanel().getCell (0, 1)->getSourceInstance(), in2);
    // The columns are now Out1, Out2 and Out2's two arguments. On the source side In2's own row
    // comes first and its arguments follow, which is why grid rows 0 and 1 both name In2.
    EXPECT_EQ (w.getCellPanel().getCell (1, 0)->getDestinationInstance(), out2);

    // "Remove" without a selected instance row does nothing.
    w.getTree (Side::sourceSide).clearSelectedItems();
    const int stepsBefore = undoSteps();
    w.getRemoveButton (Side::sourceSide).triggerClick();
    EXPECT_EQ (undoSteps(), stepsBefore);
}

// A refresh (a scroll, a resize) can run between a removal's two notices: it takes the
// saved openness while the root is still open, and the close that follows must still
// be reopened by the next refresh.
TEST_F (MatrixWindowTest, ARefreshBetweenARemovalsTwoNoticesStillRebuildsTheTree)
{
    auto& w = makeWindow();
    // The codes as a removal's notices and a scroll queued them, in that order.
    juce::var none;
    // Only the notices are delivered; nothing is taken out of the matrix. The rebuilt tree must
    // therefore list all three sources again.
    for (int code : { MatrixWindow::sourceWillBeRemoved, MatrixWindow::refresh, MatrixWindow::sourceRemoved })
        w.receiveChange (none, code);

    settleWindow();
    EXPECT_TRUE (w.getRoot (Side::sourceSide).isOpen());
    EXPECT_EQ (windowNames (Side::sourceSide), juce::StringArray ({ "In1", "In2", "In3" }));
}

TEST_F (MatrixWindowTest, ScrollingComesToRestOnWholeCellsAndTheGridFollows)
{
    // A grid two rows high against five source rows leaves 250 - 100 = 150 to scroll, enough for
    // each case below.
    auto& w = makeWindow (2);
    MatrixWindow::setRowOpen (*windowItem (Side::sourceSide, in2), true);
    settleWindow();
    // Source rows: In1, In2, In2's two arguments, In3.
    const AddressInstance* rows[] = { in1, in2, in2, in2, in3 };

    struct Case { double start; int rest; };
    // The start is rounded down, not to the nearest cell: nearest would take 30 to 50 and 149 to
    // 150. A start of 100 is already whole and stays.
    const Case cases[] = { { 30.0, 0 }, { 73.0, 50 }, { 100.0, 100 }, { 149.0, 100 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        auto& bar = w.getScrollBar (Side::sourceSide);
        bar.setCurrentRangeStart (c.start, juce::sendNotificationSync);
        MessageLoop::pumpFor (20);
        settleWindow();

        EXPECT_EQ (w.getTree (Side::sourceSide).getViewport()->getViewPositionY(), c.rest);
        EXPECT_EQ (juce::roundToInt (bar.getCurrentRangeStart()), c.rest);
        // At rest 100 the index is 2, In2's first argument row, whose instance is still In2. Only
        // the source side moves, so the column stays on Out1.
        EXPECT_EQ (w.getCellPanel().getCell (0, 0)->getSourceInstance(), rows[c.rest / cell]);
        EXPECT_EQ (w.getCellPanel().getCell (0, 0)->getDestinationInstance(), out1);
    }

    const int steps = undoSteps();
    w.getScrollBar (Side::sourceSide).setCurrentRangeStart (0.0, juce::sendNotificationSync);
    settleWindow();
    EXPECT_EQ (undoSteps(), steps) << "scrolling files no step";
}

TEST_F (MatrixWindowTest, AMultipleCellOpensBothInstancesAndThenClosesThem)
{
    auto& w = makeWindow();

    for (auto* item : { windowItem (Side::sourceSide, in2), windowItem (Side::destinationSide, out2) })
        MatrixWindow::setRowOpen (*item, false);

    settleWindow();
    auto* multiple = w.getCellPanel().getCell (1, 1);   // In2 x Out2
    ASSERT_EQ (multiple->getSourceInstance(), in2);
    ASSERT_EQ (multiple->getDestinationInstance(), out2);

    struct Step { bool sourceOpenBefore; bool open; };
    // The source row is set before each step, while the destination keeps what the last step left.
    // Step one finds both closed and opens them; step two finds both open and closes them; step
    // three finds only the source open and opens both. So the rows close only when both were open.
    const Step steps[] = { { false, true }, { true, false }, { true, true } };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.sourceOpenBefore);
        MatrixWindow::setRowOpen (*windowItem (Side::sourceSide, in2), s.sourceOpenBefore);
        settleWindow();
        // Cell (1, 1) serves in each step, as argument rows come after their instance and don't
        // move it.
        w.multipleCellClicked (w.getCellPanel().getCell (1, 1));
        settleWindow();
        EXPECT_EQ (windowItem (Side::sourceSide, in2)->isOpen(), s.open);
        EXPECT_EQ (windowItem (Side::destinationSide, out2)->isOpen(), s.open);
    }
}

TEST_F (MatrixWindowTest, AddPicksAnInstanceAsOneStepAndEscapeAddsNothing)
{
    auto& w = makeWindow();

    struct Case { Side side; const char* title; bool pick; };
    const Case cases[] = {
        { Side::sourceSide, "Pick source", true }, { Side::sourceSide, "Pick source", false },
        { Side::destinationSide, "Pick destination", true }, { Side::destinationSide, "Pick destination", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.title) + (c.pick ? " pick" : " escape"));
        // Counts under the model lock, which is released on return, so it isn't held while
        // messages are pumped.
        auto count = [this, &c]
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            return c.side == Side::sourceSide ? matrix->getNumSourceInstances() : matrix->getNumDestinationInstances();
        };
        const int before = count();
        const int stepsBefore = undoSteps();
        // The recorded results include the dialogs of earlier cases, so the wait below is for one
        // more than this.
        const auto ended = dialogs.resultCodes().size();

        w.getAddButton (c.side).triggerClick();
        MessageLoop::pumpFor (20);
        auto* p = w.getPicker();
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (dialogs.titles[dialogs.titles.size() - 1], c.title);
        EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::rowOwned);
        auto* dialog = p->findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE (dialog, nullptr);

        if (c.pick)
        {
            // Nodes on which the matrix has no instance of that side yet.
            ASSERT_NE (selectNode (*p->getNodeTree().getRootItem(), c.side == Side::sourceSide ? y : x), nullptr);
            p->getPickButton().triggerClick();
        }
        else
        {
            // Called through Component, where keyPressed() is public; being virtual, it still
            // reaches the dialog's own handler.
            static_cast<juce::Component*> (dialog)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        }

        ASSERT_TRUE (dialogs.waitUntilEnded (ended + 1));
        EXPECT_EQ (dialogs.resultCodes().back(), c.pick ? PickerDialog::applied : PickerDialog::dismissed);
        settleWindow();
        EXPECT_EQ (count(), before + (c.pick ? 1 : 0));
        EXPECT_EQ (undoSteps(), stepsBefore + (c.pick ? 1 : 0));
        EXPECT_EQ (windowNames (c.side).size(), count()) << "the tree gains the row";
    }
}

TEST_F (MatrixWindowTest, TheHostMakesAMatrixWindowForAMatrix)
{
    host = std::make_unique<MappingEntitiesPanel> (&controller, &gui);
    host->setSize (800, 500);
    drain();
    // The panel is asked by the matrix's path, and the cast shows that it chose a matrix window
    // for this entity.
    auto* shown = dynamic_cast<MatrixWindow*> (host->findWindow (matrix->updatePath().toString()));
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getMappingEntity(), matrix);
}

TEST_F (MatrixWindowTest, AMatrixDeletedUnderItsWindowLeavesAWindowThatEditsNothing)
{
    auto& w = makeWindow();
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        controller.removeMappingEntity (matrix);
        // Declared after the lock, so the matrix is deleted at the closing brace while the lock is
        // still held. The drain that follows then delivers the queued notices with the matrix
        // already gone.
        const std::unique_ptr<MappingEntity> freed (matrix);   // taken out, the entity is the caller's
        matrix = nullptr;
    }
    drain();
    EXPECT_EQ (w.getMappingEntity(), nullptr);
    const int steps = undoSteps();
    w.getAddButton (Side::sourceSide).triggerClick();
    EXPECT_EQ (w.getPicker(), nullptr);
    EXPECT_EQ (undoSteps(), steps);
}

TEST_F (MatrixWindowTest, ScreenshotOfAMatrixWithAFewCellsOn)
{
    auto& w = makeWindow();
    MatrixWindow::setRowOpen (*windowItem (Side::sourceSide, in2), true);
    settleWindow();
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // A pair has a point only once the grid has bound it. With In2 open, In3 is the fifth row
        // and lies below a grid of four, so its point may be missing and is skipped.
        for (auto* point : { pointOf (in1, 0, out1, 0), pointOf (in2, 1, out1, 0), pointOf (in3, 0, out3, 0) })
            if (point != nullptr)
                point->setCellValue (1);
    }
    settleWindow();
    writeScreenshot (w, "MatrixWindow");
}
