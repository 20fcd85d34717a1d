/*
 * Checks a 4 x 4 grid of matrix cells over a small fixed matrix: the kind of each cell, the index
 * point it binds, and what scrolling, clicks, undo and flags do to it. The matrix has three
 * sources and three destinations, so with the two-argument instances closed the last row and the
 * last column have no instance. updateGrid() binds the cells to the rows in view and thereby
 * creates index points in the matrix, so tests call it before they read a cell and again after a
 * scroll. Changes in the model reach the components through queued messages, which drain() or
 * settle() must run before a check.
 */
#include "MatrixGridFixture.h"

#include "Operations/Commands/CommandManager.h"
#include "Program/Selector.h"

namespace
{
    class MatrixGridTest : public MatrixGridFixture
    {
    protected:
        // With In2 and Out2 closed, row 1 and column 1 each stand for a whole instance, so the
        // cell at (1, 1) is the multiple one. A test that needs their argument rows opens them and
        // settles again itself.
        MatrixGridTest()
        {
            sourceItem (1)->setOpen (false);
            destinationItem (1)->setOpen (false);
            settle();
        }

        // Takes the column first, so cellAt (2, 0) is In1 against Out3. Both indexes must lie
        // inside the panel, because callers get a reference and can't test for a missing cell.
        MatrixCellComponent& cellAt (int column, int row)
        {
            auto* c = panel->getCell (column, row);
            EXPECT_NE (c, nullptr) << column << ", " << row;
            return *c;
        }

        // Calls the handler directly, so no mouseUp goes with it and the selection made by a
        // single click takes no part. The drain lets the change come back to the cell before the
        // caller looks.
        void doubleClick (MatrixCellComponent& c)
        {
            c.mouseDoubleClick (mouseEventOn (c, { 25.0f, 25.0f }, juce::ModifierKeys::leftButtonModifier, 2));
            drain();
        }

        static double valueOf (IndexPoint* point) { return static_cast<double> (point->getCellValue().getValue()); }
    };
}

//==============================================================================
TEST_F (MatrixGridTest, CellKindsAndValueKindsFollowTheEntriesAndTheArgumentTypes)
{
    // Each side has two flags: whether it has an entry, and whether that entry stands for one
    // argument. A missing side makes the cell empty even when the other side is single, as in the
    // first two cases.
    struct KindCase { bool source, sourceSingle, destination, destinationSingle; int kind; };
    const KindCase kinds[] = {
        { false, false, true,  true,  MatrixCellComponent::empty },
        { true,  true,  false, false, MatrixCellComponent::empty },
        { true,  false, true,  false, MatrixCellComponent::bothMultiple },
        { true,  false, true,  true,  MatrixCellComponent::oneSideMultiple },
        { true,  true,  true,  false, MatrixCellComponent::oneSideMultiple },
        { true,  true,  true,  true,  MatrixCellComponent::singlePair },
    };

    for (const auto& c : kinds)
        EXPECT_EQ (MatrixCellComponent::cellKindFor (c.source, c.sourceSingle, c.destination, c.destinationSingle), c.kind)
            << c.source << c.sourceSingle << c.destination << c.destinationSingle;

    // The point flag and the two type tags only matter for a single pair: f to i is numeric, s to
    // s is the same kind, f to s is incompatible. Without a point, or with one tag empty, the pair
    // is inert.
    struct ValueCase { int cellKind; bool point; const char* from; const char* to; int valueKind; };
    const ValueCase values[] = {
        { MatrixCellComponent::bothMultiple,    false, "",  "",  MatrixCellComponent::multiple },
        { MatrixCellComponent::singlePair,      true,  "f", "i", MatrixCellComponent::numeric },
        { MatrixCellComponent::singlePair,      true,  "s", "s", MatrixCellComponent::sameKind },
        { MatrixCellComponent::singlePair,      true,  "f", "s", MatrixCellComponent::incompatible },
        { MatrixCellComponent::singlePair,      true,  "f", "",  MatrixCellComponent::inert },
        { MatrixCellComponent::singlePair,      false, "f", "f", MatrixCellComponent::inert },
        { MatrixCellComponent::oneSideMultiple, false, "f", "f", MatrixCellComponent::inert },
        { MatrixCellComponent::empty,           false, "",  "",  MatrixCellComponent::inert },
    };

    for (const auto& c : values)
        EXPECT_EQ (MatrixCellComponent::valueKindFor (c.cellKind, c.point, c.from, c.to), c.valueKind)
            << c.cellKind << " " << c.from << c.to;

    // The grid of the fixture: columns Out1 (f), Out2 (fs), Out3 (s), none; rows In1 (f),
    // In2 (fi), In3 (i), none.
    updateGrid();
    const int m = MatrixCellComponent::multiple, n = MatrixCellComponent::numeric,
              x = MatrixCellComponent::incompatible, i = MatrixCellComponent::inert;
    // Indexed by row first, the reverse of cellAt. expected[0][2] is In1 (f) against Out3 (s),
    // hence x; expected[2][0] is In3 (i) against Out1 (f), hence n. In2 against Out1 is multiple
    // on one side only, which is inert, not m.
    const int expected[4][4] = { { n, i, x, i },
                                 { i, m, i, i },
                                 { n, i, x, i },
                                 { i, i, i, i } };

    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ (cellAt (column, row).getValueKind(), expected[row][column]) << column << ", " << row;

    // An empty cell and a one-sided one are both inert in the table above, so the cell kind is
    // needed to tell them apart.
    EXPECT_EQ (cellAt (3, 0).getCellKind(), MatrixCellComponent::empty);
    EXPECT_EQ (cellAt (1, 0).getCellKind(), MatrixCellComponent::oneSideMultiple);
}

//==============================================================================
TEST_F (MatrixGridTest, ShowingAndScrollingMakesOneUnfiledIndexPointPerSinglePairBoundAtOnce)
{
    // Starting from zero shows that the points counted next come from the first updateGrid().
    ASSERT_EQ (matrix->getNumCells(), 0);
    updateGrid();

    // In1 and In3 against Out1 and Out3: bound in the same pass, nothing waits for a thread.
    EXPECT_EQ (matrix->getNumCells(), 4);
    EXPECT_EQ (cellAt (0, 0).getIndexPoint(), pointOf (in1, 0, out1, 0));
    EXPECT_EQ (cellAt (2, 0).getIndexPoint(), pointOf (in1, 0, out3, 0));
    EXPECT_EQ (cellAt (0, 2).getIndexPoint(), pointOf (in3, 0, out1, 0));
    EXPECT_EQ (cellAt (2, 2).getIndexPoint(), pointOf (in3, 0, out3, 0));
    // The comparisons above would also hold if both sides were null; this check and the count of 4
    // rule that out.
    EXPECT_NE (cellAt (0, 0).getIndexPoint(), nullptr);
    EXPECT_EQ (cellAt (1, 1).getIndexPoint(), nullptr);

    // Looking again finds them; opening In2 and scrolling makes the new pairs' points.
    updateGrid();
    EXPECT_EQ (matrix->getNumCells(), 4);
    sourceItem (1)->setOpen (true);
    settle();
    // The open tree lists In1, In2, In2 f, In2 i and In3. Cut to two rows and scrolled past two,
    // it shows just In2's arguments. Each of them meets Out1 and Out3, so the count goes from 4 to
    // 4 + 2 * 2 = 8.
    sourceTree.setBounds (0, 0, treeWidth, 2 * cell);
    sourceTree.getViewport()->setViewPosition (0, 2 * cell);
    updateGrid();
    EXPECT_EQ (matrix->getNumCells(), 8) << "In2's two arguments against Out1 and Out3";

    // None of it is a step: the next commit files nothing, and an Undo takes no cell.
    EXPECT_EQ (commands().getNumPending(), 0);
    commands().commit();
    EXPECT_FALSE (commands().getUndoManager().canUndo());

    // No point is made while an undo or redo runs.
    sourceTree.getViewport()->setViewPosition (0, 0);
    // The view is back at the top, so cell (0, 0) is In1 against Out1 again and needs the very
    // point that is taken out here.
    auto* taken = pointOf (in1, 0, out1, 0);
    matrix->removeCell (taken);
    const std::unique_ptr<IndexPoint> freed (taken);   // a cell taken out of the matrix is the caller's
    // With the flag up, updateGrid() meets a single pair that has no point and must leave it so. A
    // point made now would change the matrix in the middle of a step being played back.
    commands().setUndoRedoInProgress (true);
    updateGrid();
    commands().setUndoRedoInProgress (false);
    EXPECT_EQ (pointOf (in1, 0, out1, 0), nullptr);
    EXPECT_EQ (cellAt (0, 0).getIndexPoint(), nullptr);
    // Both types are still f, yet the pair is inert, because a single pair without a point has
    // nothing to switch.
    EXPECT_EQ (cellAt (0, 0).getValueKind(), MatrixCellComponent::inert);
}

//==============================================================================
TEST_F (MatrixGridTest, TheTopLeftCellFollowsTheScrollAndKeepsItsCell)
{
    sourceItem (1)->setOpen (true);   // rows In1, In2, In2 f, In2 i, In3
    settle();
    // Five rows in a view two rows high can scroll by at most 3 * cell, which is just what the
    // furthest case below needs.
    sourceTree.setBounds (0, 0, treeWidth, 2 * cell);
    updateGrid();
    // Kept across the scrolls so that the address can be compared: a cell deleted and made anew
    // would not be recognised by its contents alone.
    auto* topLeft = &cellAt (0, 0);

    // An argument of -1 marks the row of a whole instance, which has no index point. The last case
    // repeats the first, so the cell is also bound backwards, from In2's second argument to In1.
    struct Case { int y; AddressInstance* source; int argument; int kind; };
    const Case cases[] = {
        { 0,        in1, 0,  MatrixCellComponent::singlePair },
        { cell,     in2, -1, MatrixCellComponent::oneSideMultiple },
        { 2 * cell, in2, 0,  MatrixCellComponent::singlePair },
        { 3 * cell, in2, 1,  MatrixCellComponent::singlePair },
        { 0,        in1, 0,  MatrixCellComponent::singlePair },
    };

    for (const auto& c : cases)
    {
        sourceTree.getViewport()->setViewPosition (0, c.y);
        // A viewport clamps a position beyond its content. Stopping here keeps a clamped scroll
        // from being checked against the wrong row.
        ASSERT_EQ (sourceTree.getViewport()->getViewPositionY(), c.y);
        updateGrid();

        EXPECT_EQ (&cellAt (0, 0), topLeft) << "re-bound, not made again";
        EXPECT_EQ (topLeft->getSourceInstance(), c.source) << c.y;
        EXPECT_EQ (topLeft->getDestinationInstance(), out1) << c.y;
        EXPECT_EQ (topLeft->getCellKind(), c.kind) << c.y;
        EXPECT_EQ (topLeft->getIndexPoint(), c.argument < 0 ? nullptr : pointOf (c.source, c.argument, out1, 0)) << c.y;
    }

    // A panel grown by less than a cell keeps its cells; a whole cell more makes new ones.
    panel->setSize (4 * cell + cell / 2, 4 * cell);
    updateGrid();
    EXPECT_EQ (&cellAt (0, 0), topLeft);
    // From here on topLeft must not be used, since new cells take the place of the old ones; only
    // the column count is read.
    panel->setSize (5 * cell, 4 * cell);
    updateGrid();
    EXPECT_EQ (panel->getNumColumns(), 5);
}

//==============================================================================
TEST_F (MatrixGridTest, ADoubleClickTogglesANumericCellAsOneUndoStepEach)
{
    updateGrid();
    auto& numericCell = cellAt (0, 0);
    // The point is held apart from the cell, so the values below come from the model and not from
    // what the cell displays.
    auto* point = numericCell.getIndexPoint();
    ASSERT_NE (point, nullptr);
    ASSERT_EQ (valueOf (point), 0.0);

    doubleClick (numericCell);
    EXPECT_EQ (valueOf (point), 1.0);
    doubleClick (numericCell);
    EXPECT_EQ (valueOf (point), 0.0);

    // Undo runs backwards: it first takes back the toggle from 1 to 0, which gives 1, then the one
    // from 0 to 1, which gives 0.
    commands().undo();
    drain();
    EXPECT_EQ (valueOf (point), 1.0);
    commands().undo();
    drain();
    EXPECT_EQ (valueOf (point), 0.0);
    EXPECT_FALSE (commands().getUndoManager().canUndo()) << "two toggles, two steps, nothing else";
    // Making the points was never a step, so undoing all there is leaves the four of them in
    // place.
    EXPECT_EQ (matrix->getNumCells(), 4);

    // Inert and "multiple" cells toggle nothing.
    doubleClick (cellAt (1, 0));
    doubleClick (cellAt (1, 1));
    // Files whatever might still be pending; otherwise canUndo() could be false while a step was
    // waiting.
    commands().commit();
    EXPECT_FALSE (commands().getUndoManager().canUndo());
}

// The click is sent as a mouseUp alone, which is enough for the cell to act. A single pair changes
// the selection and tells no listener; a multiple cell tells the listener and leaves the selection
// as it was.
TEST_F (MatrixGridTest, AClickSelectsTheCellsPointAndAMultipleCellAsksToOpenBothInstances)
{
    struct Recorder : MatrixCellComponent::Listener
    {
        void multipleCellClicked (MatrixCellComponent* c) override { clicked.add (c); }
        juce::Array<MatrixCellComponent*> clicked;
    } recorder;

    panel->addListener (&recorder);
    panel->addListener (&recorder);
    updateGrid();

    auto click = [this] (MatrixCellComponent& c)
    {
        c.mouseUp (mouseEventOn (c, { 25.0f, 25.0f }));
        drain();
    };

    click (cellAt (0, 0));
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (cellAt (0, 0).getIndexPoint()));
    EXPECT_TRUE (recorder.clicked.isEmpty());

    click (cellAt (1, 1));
    ASSERT_EQ (recorder.clicked.size(), 1) << "once, though added twice";
    EXPECT_EQ (recorder.clicked[0]->getSourceInstance(), in2);
    EXPECT_EQ (recorder.clicked[0]->getDestinationInstance(), out2);
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (cellAt (0, 0).getIndexPoint()))
        << "a multiple cell selects nothing";
    // The recorder ends with this test body while the panel lives on in the fixture, so it has to
    // be taken off the list. One call is enough, as the second add had no effect.
    panel->removeListener (&recorder);
}

//==============================================================================
TEST_F (MatrixGridTest, RowsKeepTheirViewStateUnderTheMatrixKeys)
{
    auto* item = sourceItem (1);
    ASSERT_NE (item->getVCO(), nullptr);
    // Asking the instance under this key yields the same object the row holds. The openness
    // therefore lives with the instance and can outlast the tree item.
    EXPECT_EQ (in2->getVCO ("In2_Matrix_MATRIX_TV_AI"), item->getVCO());

    item->setOpen (true);
    settle();
    ASSERT_EQ (item->getNumSubItems(), 2);
    auto* argument = dynamic_cast<MatrixAITreeViewTT*> (item->getSubItem (1));
    ASSERT_NE (argument, nullptr);
    auto* tti = in2->getTypeTagInstance (1);
    EXPECT_EQ (tti->getVCO (tti->getName() + "_Matrix_EditTreeVCO"), argument->getVCO());
    ASSERT_NE (argument->getRowComponent(), nullptr);
    EXPECT_EQ (argument->getRowComponent()->getEditTreeVCO(), argument->getVCO()) << "row and item share it";

    // A rebuild from the matrix (the root closed and opened) keeps the openness.
    sourceRoot->setOpen (false);
    // Closing the root drops its rows, so item and argument must not be read after this. The
    // checks below fetch the row again through sourceItem (1).
    EXPECT_EQ (sourceRoot->getNumSubItems(), 0);
    sourceRoot->setOpen (true);
    settle();
    ASSERT_EQ (sourceRoot->getNumSubItems(), 3);
    EXPECT_TRUE (sourceItem (1)->isOpen());
    EXPECT_EQ (sourceItem (1)->getNumSubItems(), 2);

    // One argument: the value on the row, no child rows even when opened.
    sourceItem (0)->setOpen (true);
    settle();
    EXPECT_EQ (sourceItem (0)->getNumSubItems(), 0);
    ASSERT_NE (sourceRow (0), nullptr);
    EXPECT_TRUE (sourceRow (0)->isSingle());
    EXPECT_NE (sourceRow (0)->getValueWidget(), nullptr);
    EXPECT_EQ (sourceRow (0)->getTriggerButton(), nullptr) << "only the destination side has a trigger";
    ASSERT_NE (destinationRow (0), nullptr);
    EXPECT_NE (destinationRow (0)->getTriggerButton(), nullptr);
    EXPECT_FALSE (destinationRow (1)->isSingle());
}

TEST_F (MatrixGridTest, DeletingASelectedSourceRemovesItAndItsCellsAsOneStep)
{
    updateGrid();
    ASSERT_EQ (matrix->getNumCells(), 4);

    controller.getSelector().setSelectionSet ({ in1 });
    sourceItem (0)->deleteSelectionSet();
    EXPECT_EQ (matrix->getNumSourceInstances(), 2);
    EXPECT_EQ (matrix->getNumCells(), 2) << "In1's two cells went with it";

    // One undo has to bring back both the instance, from 2 to 3, and its points against Out1 and
    // Out3, from 2 to 4. Were they separate steps, one of the counts would fall short.
    commands().undo();
    drain();
    EXPECT_EQ (matrix->getNumSourceInstances(), 3);
    EXPECT_EQ (matrix->getNumCells(), 4);
}

// The cell's marker follows the flag of its index point, the row's marker that of the instance.
// Clearing both again matters, because a marker that could only switch on would pass the first
// half.
TEST_F (MatrixGridTest, ExpressionMarkersFollowTheFlags)
{
    updateGrid();
    auto& c = cellAt (0, 0);
    c.getIndexPoint()->setUseExpression (true);
    in1->setUseExpression (true);
    drain();
    EXPECT_TRUE (c.showsExpressionMarker());
    EXPECT_TRUE (sourceRow (0)->showsExpressionMarker());

    c.getIndexPoint()->setUseExpression (false);
    in1->setUseExpression (false);
    drain();
    EXPECT_FALSE (c.showsExpressionMarker());
    EXPECT_FALSE (sourceRow (0)->showsExpressionMarker());
}

//==============================================================================
TEST_F (MatrixGridTest, ScreenshotOfTheTreesAndTheGrid)
{
    sourceItem (1)->setOpen (true);
    settle();
    sourceTree.setBounds (0, 0, treeWidth, 4 * cell);
    panel->setSize (4 * cell, 4 * cell);
    // Must come before the pointOf() calls: In2's argument pairs have no points until the grid has
    // bound their rows.
    updateGrid();

    pointOf (in1, 0, out1, 0)->setCellValue (1);
    pointOf (in2, 0, out3, 0)->setCellValue (1);
    pointOf (in2, 1, out1, 0)->setCellValue (0.5);
    pointOf (in2, 1, out1, 0)->setUseExpression (true);
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        in1->getTypeTagInstance (0)->setMessageValue (0.62);
    }
    controller.getSelector().setLastSelected (pointOf (in2, 0, out3, 0));
    settle();
    clock.advance (100);
    MessageLoop::pumpFor (50);

    // As the matrix window lays them out: sources at the left, destinations turned a
    // quarter turn against the clock along the top, the grid between.
    juce::Component host;
    host.setSize (treeWidth + 4 * cell + 10, treeWidth + 4 * cell + 10);
    host.setLookAndFeel (&lookAndFeel);

    struct Background : public juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff191919)); }
    } background;
    // Added first so that it paints behind the trees and the grid.
    host.addAndMakeVisible (background);
    background.setBounds (host.getLocalBounds());
    host.addAndMakeVisible (sourceTree);
    host.addAndMakeVisible (destinationTree);
    host.addAndMakeVisible (*panel);
    sourceTree.setBounds (0, treeWidth, treeWidth, 4 * cell);
    // The turn about (10, 0) takes a point (x, y) of the host to (y + 10, 10 - x), and the bounds
    // are worked back from that. The top edge at treeWidth - 10 lands at x = treeWidth, and the
    // span from 10 - treeWidth to 10 lands between treeWidth and 0 in y. The tree thus ends right
    // above the grid, its rows over the grid's columns.
    destinationTree.setBounds (10 - treeWidth, treeWidth - 10, treeWidth, 4 * cell);
    destinationTree.setTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 10.0f, 0.0f));
    panel->setTopLeftPosition (treeWidth, treeWidth);
    settle();

    writeScreenshot (host, "matrix-trees-and-grid");
    host.setLookAndFeel (nullptr);
    // This only detaches the children. The trees and the panel belong to the fixture and outlive
    // the host.
    host.removeAllChildren();
}
