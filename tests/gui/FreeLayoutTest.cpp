/*
 * Tests the free layout editor in two parts: first the pure function that places boxes, with a
 * table of inputs and results, then the canvas, its handles and the panel around them. In the
 * second part bind() shows the nodes x, y and z, mouse events or commands are sent straight to a
 * handle or the canvas, and settle() runs the queued steps before results are read. Positions
 * exist twice, as component bounds and as values stored in the nodes, and several tests require
 * both to agree. Edit mode 1 is play mode; without it the boxes can be arranged.
 */
#include "FreeLayoutFixture.h"

#include "GUI/EditCommandIds.h"
#include "Program/Selector.h"

namespace
{
    using P = juce::Point<int>;
    using Box = FreeLayoutPlacement::Box;
    using Mode = FreeLayoutPlacement::Mode;

    // Calls perform() on one target directly, without passing the command along the chain, so the
    // result tells whether that target handles the command itself.
    bool performs (juce::ApplicationCommandTarget& target, juce::CommandID id)
    {
        return target.perform (juce::ApplicationCommandTarget::InvocationInfo (id));
    }
}

TEST (FreeLayoutPlacement, PlacesBoxesInColumnsAndNewOnesBelowTheRightMost)
{
    struct Case
    {
        const char* name;
        // A box with a point after its size has a stored position; one with a size alone is new.
        std::vector<Box> boxes;
        // rearrange places each box anew and ignores stored points; placeNew leaves stored boxes
        // alone and finds room for the others.
        Mode mode;
        P area;
        // Expected results in the order of the boxes. In placeNew the right-most stored box
        // decides: at (200, 10) with height 40 it sends a new box to (200, 50). If another stored
        // box already starts at that spot, the new one moves down by its own height, so (0, 100)
        // becomes (0, 150).
        std::vector<P> positions;
    };

    const P wide (100, 50);
    // A column ends when the next box would reach the area's bottom. With height 120 the boxes end
    // at 50 and 100; a third would end at 150 and starts a column at x 100. With height 100 the
    // second box ends exactly on the bottom and already moves over.
    const std::vector<Case> cases {
        { "one column while the boxes fit", { { wide }, { wide } }, Mode::rearrange, { 300, 120 }, { { 0, 0 }, { 0, 50 } } },
        { "a box reaching the bottom starts a column", { { wide }, { wide }, { wide } }, Mode::rearrange, { 300, 120 },
          { { 0, 0 }, { 0, 50 }, { 100, 0 } } },
        { "a bottom edge exactly on the area's bottom reaches it", { { wide }, { wide } }, Mode::rearrange, { 300, 100 },
          { { 0, 0 }, { 100, 0 } } },
        { "the column step is the widest box, the one that did not fit included",
          { { { 60, 50 } }, { { 120, 50 } } }, Mode::rearrange, { 300, 100 }, { { 0, 0 }, { 120, 0 } } },
        { "the column step is at least a cell", { { { 20, 50 } }, { { 20, 50 } } }, Mode::rearrange, { 300, 100 },
          { { 0, 0 }, { 50, 0 } } },
        { "no width, no column break", { { wide }, { wide }, { wide } }, Mode::rearrange, { 0, 100 },
          { { 0, 0 }, { 0, 50 }, { 0, 100 } } },
        { "rearranging ignores stored positions", { { wide, P (300, 300) }, { wide } }, Mode::rearrange, { 300, 500 },
          { { 0, 0 }, { 0, 50 } } },
        { "stored boxes stay; a new one goes below the right-most",
          { { wide, P (0, 0) }, { { 100, 40 }, P (200, 10) }, { wide } }, Mode::placeNew, { 800, 600 },
          { { 0, 0 }, { 200, 10 }, { 200, 50 } } },
        { "with equal x the later stored box wins", { { wide, P (0, 0) }, { wide, P (0, 200) }, { wide } },
          Mode::placeNew, { 800, 600 }, { { 0, 0 }, { 0, 200 }, { 0, 250 } } },
        { "a slot holding a stored position is tried one box further down",
          { { wide, P (0, 100) }, { { 100, 100 }, P (0, 0) }, { wide } }, Mode::placeNew, { 800, 600 },
          { { 0, 100 }, { 0, 0 }, { 0, 150 } } },
        { "new boxes stack and break columns", { { wide }, { wide }, { wide } }, Mode::placeNew, { 800, 120 },
          { { 0, 0 }, { 0, 50 }, { 100, 0 } } },
    };

    // The last argument is the cell, the least width of a column step: boxes 20 wide still step by
    // 50.
    for (const auto& c : cases)
        EXPECT_EQ (FreeLayoutPlacement::place (c.boxes, c.mode, c.area, 50), c.positions) << c.name;
}

//==============================================================================
TEST_F (FreeLayoutFixture, BindingPlacesEveryNodeWithASignatureInTreeOrderAndStoresThePositions)
{
    bind();

    ASSERT_EQ (canvas().getNumHandles(), 3);
    EXPECT_EQ (canvas().getNumPendingHandles(), 0);
    EXPECT_EQ (canvas().getHandle (0)->getNode(), x);
    EXPECT_EQ (canvas().getHandle (1)->getNode(), y);
    EXPECT_EQ (canvas().getHandle (2)->getNode(), z);

    // The boxes stand in one column, so the expected top is the sum of the heights so far. Heights
    // come from the handles because they depend on the controllers.
    int top = 0;

    for (auto* node : { x, y, z })
    {
        EXPECT_EQ (handleOf (node).getPosition(), P (0, top)) << node->getName();
        EXPECT_EQ (storedPosition (node), P (0, top)) << node->getName();
        EXPECT_GT (handleOf (node).getHeight(), 0);
        EXPECT_EQ (handleOf (node).getCaption().getText(), node->getName());
        EXPECT_FALSE (handleOf (node).isEnabled()) << "no address: no live values";
        EXPECT_FALSE (handleOf (node).getControllerBox().isEnabled()) << "arrange mode: inert controllers";
        top += handleOf (node).getHeight();
    }

    EXPECT_EQ (undoSteps(), 0) << "placing is not an edit";
}

TEST_F (FreeLayoutFixture, ADragOfThreeBoxesIsOneUndoStepThatPutsAllThreeBack)
{
    bind();
    ASSERT_TRUE (performs (canvas(), juce::StandardApplicationCommandIDs::selectAll));
    ASSERT_EQ (canvas().getSelection().getNumSelected(), 3);

    std::map<Node*, P> before;

    for (auto* node : { x, y, z })
        before[node] = handleOf (node).getPosition();

    const int stepsBefore = undoSteps();
    auto& pressed = handleOf (y);
    const juce::Point<float> grab (10.0f, 5.0f);
    pressed.mouseDown (dragEventOn (pressed, grab, grab));
    // Neither 43 nor 31 is a multiple of 25. Box x starts at (0, 0), so it can pass the remainder
    // checks below only if the drag snaps.
    pressed.mouseDrag (dragEventOn (pressed, grab, grab + juce::Point<float> (43.0f, 31.0f)));
    pressed.mouseUp (dragEventOn (pressed, grab, grab + juce::Point<float> (43.0f, 31.0f)));
    settle();

    // Three boxes moved on two axes, but the release makes a single step.
    EXPECT_EQ (undoSteps(), stepsBefore + 1);

    for (auto* node : { x, y, z })
    {
        const auto now = handleOf (node).getPosition();
        EXPECT_NE (now, before[node]) << node->getName();
        EXPECT_EQ (now.x % 25, 0) << node->getName() << " snaps to half a cell";
        EXPECT_EQ (now.y % 25, 0) << node->getName();
        EXPECT_EQ (storedPosition (node), now) << node->getName();
    }

    undo();

    for (auto* node : { x, y, z })
    {
        // Stored values and bounds are both compared, since undo changes the model and the handles
        // have to follow.
        EXPECT_EQ (storedPosition (node), before[node]) << node->getName();
        EXPECT_EQ (handleOf (node).getPosition(), before[node]) << node->getName();
    }
}

TEST_F (FreeLayoutFixture, AControlTypeChangeResizesTheBoxAndAVerticalBarTurnsItsCaption)
{
    bind();
    // The reference is used after both type changes, so the handle has to be resized in place and
    // must not be made again.
    auto& handle = handleOf (y);
    const auto before = handle.getBounds();
    EXPECT_TRUE (handle.getCaption().getTransform().isIdentity());

    y->setControlType (Node::verticalSlider);
    settle();

    EXPECT_EQ (handle.getPosition(), before.getPosition());
    // Moving both rectangles to the origin leaves just the sizes to compare.
    EXPECT_NE (handle.getLocalBounds(), before.withZeroOrigin()) << "the box follows its new controllers";
    // The bottom right corner of the local bounds is width and height as a point, so one
    // comparison covers both.
    EXPECT_EQ (handle.getLocalBounds().getBottomRight(), handle.getControllerBox().getPreferredSize()) << "nothing extra below a bar";
    EXPECT_FALSE (handle.getCaption().getTransform().isIdentity()) << "one ranged tag: the caption runs up the bar";

    y->setControlType (Node::envelope);
    settle();
    // The additional 25 is the caption's strip, which the vertical bar does without because its
    // caption lies along the bar.
    EXPECT_EQ (handle.getHeight(), handle.getControllerBox().getPreferredSize().y + 25) << "room for the caption above";
    EXPECT_TRUE (handle.getCaption().getTransform().isIdentity());
}

TEST_F (FreeLayoutFixture, DraggingABoxAgainstTheCanvasEdgeDoublesTheCanvasUntilItFitsAgain)
{
    bind();
    const auto size = canvas().getBounds().getBottomRight();
    auto& pressed = handleOf (z);
    const juce::Point<float> grab (10.0f, 5.0f);
    // Far beyond the right edge, so the box has to be stopped by the canvas and not by the end of
    // the drag.
    const auto far = grab + juce::Point<float> (2000.0f, 0.0f);
    pressed.mouseDown (dragEventOn (pressed, grab, grab));
    pressed.mouseDrag (dragEventOn (pressed, grab, far));

    EXPECT_EQ (pressed.getRight(), size.x) << "the set stays inside the canvas";
    // The canvas grows in both directions, although the drag went only to the right. The box was
    // stopped at the old edge: with a canvas 800 wide its right side stays at 800 while the canvas
    // becomes 1600.
    EXPECT_EQ (canvas().getBounds().getBottomRight(), size * 2);

    pressed.mouseUp (dragEventOn (pressed, grab, far));
    settle();
    // After the release the canvas shrinks to its old width, or to the right side of the box if
    // that lies further out.
    EXPECT_EQ (canvas().getWidth(), std::max (size.x, pressed.getRight())) << "back to its content";
}

TEST_F (FreeLayoutFixture, AClickSelectsOneBoxAndMakesItsNodeTheSelectedNode)
{
    bind();
    auto& handle = handleOf (z);
    const juce::Point<float> at (5.0f, 5.0f);
    handle.mouseDown (dragEventOn (handle, at, at));
    // Pressed and released on the same point, so no drag takes place.
    handle.mouseUp (dragEventOn (handle, at, at));

    EXPECT_EQ (canvas().getSelection().getNumSelected(), 1);
    EXPECT_TRUE (canvas().getSelection().isSelected (&handle));
    EXPECT_EQ (controller.getSelector().getSelectedNode(), z);
    EXPECT_EQ (undoSteps(), 0) << "a click moves nothing";
}

TEST_F (FreeLayoutFixture, InPlayModeABoxStaysPutAndItsControllersWork)
{
    panel.setEditMode (1);
    // The instance is made for y alone. After binding to its address, y has a live value to show
    // and x has none.
    auto* instance = makeInstance (y->getTypeTagString (0), AddressInstance::sourceSide);
    ASSERT_NE (instance, nullptr);
    bind (y, address);

    auto& handle = handleOf (y);
    EXPECT_TRUE (handle.isEnabled()) << "y has a source-side instance";
    EXPECT_TRUE (handle.getControllerBox().isEnabled());
    EXPECT_FALSE (handleOf (x).isEnabled()) << "x has none";

    const auto before = handle.getPosition();
    const juce::Point<float> grab (10.0f, 5.0f);
    handle.mouseDown (dragEventOn (handle, grab, grab));
    // In arrange mode a pull of 60 in both directions would move the box by at least one snap
    // step.
    handle.mouseDrag (dragEventOn (handle, grab, grab + juce::Point<float> (60.0f, 60.0f)));
    handle.mouseUp (dragEventOn (handle, grab, grab + juce::Point<float> (60.0f, 60.0f)));
    settle();

    EXPECT_EQ (handle.getPosition(), before);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (FreeLayoutFixture, TheLassoSelectsTheBoxesItTouchesAndAClickOnTheCanvasClearsTheSelection)
{
    bind();
    juce::Array<juce::Component*> found;
    // The strip begins one pixel below the top of y, so x above it is not touched. It is just 10
    // wide, which shows that touching a box is enough and that it need not lie inside.
    canvas().findLassoItemsInArea (found, { 0, handleOf (y).getY() + 1, 10, handleOf (z).getBottom() });
    EXPECT_EQ (found, juce::Array<juce::Component*> ({ &handleOf (y), &handleOf (z) }));

    performs (canvas(), juce::StandardApplicationCommandIDs::selectAll);
    // A point clear of the boxes, so the events belong to the canvas itself.
    const juce::Point<float> empty (700.0f, 500.0f);
    canvas().mouseDown (dragEventOn (canvas(), empty, empty, juce::ModifierKeys::rightButtonModifier));
    canvas().mouseUp (dragEventOn (canvas(), empty, empty, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (canvas().getSelection().getNumSelected(), 3) << "a right-click keeps the selection";

    canvas().mouseDown (dragEventOn (canvas(), empty, empty));
    canvas().mouseUp (dragEventOn (canvas(), empty, empty));
    EXPECT_EQ (canvas().getSelection().getNumSelected(), 0);
}

TEST_F (FreeLayoutFixture, OnlySelectAllIsHandledAndEveryOtherCommandGoesOnAlongTheChain)
{
    bind();
    namespace Ids = juce::StandardApplicationCommandIDs;

    struct Case
    {
        const char* name;
        juce::CommandID id;
        // Whether perform() returns true on the canvas and on a handle; false lets the command go
        // on to the next target.
        bool onCanvas, onHandle;
    };

    const std::vector<Case> cases {
        { "cut", Ids::cut, false, false },
        { "copy", Ids::copy, false, false },
        { "paste", Ids::paste, false, false },
        { "duplicate", EditCommandIds::duplicate, false, false },
        { "Delete selection set", EditCommandIds::deleteSelectionSet, false, false },
        { "another id", 0x4242, false, false },
        { "Select All", Ids::selectAll, true, true },
    };

    for (const auto& c : cases)
    {
        // Cleared before both calls, so that the count of three below can come only from the
        // command just sent to the handle.
        canvas().getDragger().deselectAll();
        EXPECT_EQ (performs (canvas(), c.id), c.onCanvas) << c.name << " on the canvas";
        canvas().getDragger().deselectAll();
        EXPECT_EQ (performs (handleOf (x), c.id), c.onHandle) << c.name << " on a handle";
        EXPECT_EQ (canvas().getSelection().getNumSelected(), c.onHandle ? 3 : 0)
            << c.name << ": the handle's Select All is the canvas'";
    }

    // The handle passes on to the canvas what it does not take, which is how cut can travel
    // further.
    EXPECT_EQ (handleOf (x).getNextCommandTarget(), &canvas());
    EXPECT_EQ (canvas().getNumHandles(), 3);
    EXPECT_EQ (undoSteps(), 0);
}

TEST_F (FreeLayoutFixture, ARemovalQueuedForAHandleARebuildAlreadyDeletedDoesNothing)
{
    bind();
    auto* node = x;
    juce::Component::SafePointer<NodeHandle> old (&handleOf (node));

    // x goes, and a rebuild is queued before its removal runs.
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // Removing x queues the removal of its handle. The node y is a child of x and is deleted
        // with it.
        root->removeSubNode (x, true);
    }
    x = nullptr;
    // The handles go now, before that queued removal has run. settle() then runs it for a handle
    // that no longer exists, which must do no harm.
    canvas().removeAllHandles();
    EXPECT_EQ (old.getComponent(), nullptr);
    settle();

    EXPECT_EQ (canvas().getNumHandles(), 0);
    // Clearing the handles does not bring any back; a rebuild has to be posted, and it finds z as
    // the only node left.
    canvas().post (EditorContainer::rebuildStep);
    settle();
    EXPECT_EQ (canvas().getNumHandles(), 1) << "z; y went with x";
}

TEST_F (FreeLayoutFixture, HandlesMadeByARebuildBelongToTheCanvasUntilTheyAreAdded)
{
    bind();
    canvas().rebuild();
    // The handles exist already but are not yet on the canvas; the steps run by settle() add them.
    EXPECT_EQ (canvas().getNumPendingHandles(), 3);
    settle();
    EXPECT_EQ (canvas().getNumPendingHandles(), 0);
    EXPECT_EQ (canvas().getNumHandles(), 3);

    // A canvas gone before its steps run takes its pending handles with it.
    auto other = std::make_unique<EditorContainer> (&controller, &panel.getEditorController(), &gui);
    other->setNodeAndAddress (y, nullptr, 1);
    // Runs what the binding queued, so that the handles counted next are those of the explicit
    // rebuild.
    controller.drainControllerQueues();
    other->rebuild();
    ASSERT_EQ (other->getNumPendingHandles(), 3);
    // The steps of this canvas are still queued when it is deleted, so settle() also checks that
    // they cope with its absence.
    other.reset();
    settle();

    // y's deletion reaches no handle left behind.
    const juce::ScopedLock modelLock (controller.getModelLock());
    x->removeSubNode (y, true);
    // The node has been deleted, so the fixture's pointer is cleared.
    y = nullptr;
}

//==============================================================================
TEST_F (FreeLayoutFixture, ThePanelLaysOutAt800By600InArrangeAndPlayMode)
{
    using R = juce::Rectangle<int>;
    panel.resized();
    // The bars take 25 on the right and at the bottom, and the view keeps 2 more clear of them:
    // 800 - 25 - 2 = 773 and 600 - 25 - 2 = 573.
    EXPECT_EQ (panel.getViewport().getBounds(), R (0, 0, 773, 573));
    EXPECT_EQ (panel.getVerticalBar().getBounds(), R (775, 0, 25, 575));
    EXPECT_EQ (panel.getCurrentButton().getBounds(), R (0, 575, 50, 25));
    EXPECT_EQ (panel.getOffsetButton().getBounds(), R (50, 575, 50, 25));
    // The bar fills what the buttons leave: 800 - 2 * 50 - 75 = 625.
    EXPECT_EQ (panel.getHorizontalBar().getBounds(), R (100, 575, 625, 25));
    EXPECT_EQ (panel.getRearrangeButton().getBounds(), R (725, 575, 75, 25));
    EXPECT_TRUE (panel.getRearrangeButton().isVisible());

    panel.setEditMode (1);
    panel.resized();
    // In play mode the Rearrange button is hidden and the bar takes its space too.
    EXPECT_EQ (panel.getHorizontalBar().getBounds(), R (100, 575, 701, 25));
    EXPECT_FALSE (panel.getRearrangeButton().isVisible());
}

TEST_F (FreeLayoutFixture, RearrangeOverwritesEveryPositionAndASecondClickWhileQueuedIsIgnored)
{
    bind();
    // One box is moved sideways and another down, so that both coordinates have something to put
    // right.
    x->setPositionX (400);
    z->setPositionY (300);
    settle();

    clickButton (panel.getRearrangeButton());
    // The flag stays set from the click until the queued step has run; a further click in that
    // time adds nothing.
    EXPECT_TRUE (canvas().isRearrangePending());
    clickButton (panel.getRearrangeButton());
    settle();

    EXPECT_FALSE (canvas().isRearrangePending());
    EXPECT_EQ (storedPosition (x), P (0, 0));
    EXPECT_EQ (handleOf (x).getPosition(), P (0, 0));
    EXPECT_EQ (storedPosition (z).x, 0);
    // z is third in the column, so its top is the height of the two boxes above it.
    EXPECT_EQ (storedPosition (z).y, handleOf (x).getHeight() + handleOf (y).getHeight());
}

TEST_F (FreeLayoutFixture, OffsetBindsTheBoxesToTheDestinationSideInstances)
{
    // y gets an instance on the source side and z one on the destination side, so exactly one of
    // them is live in either mode and the switch has to swap them.
    makeInstance (y->getTypeTagString (0), AddressInstance::sourceSide);
    makeInstance (z->getTypeTagString (0), AddressInstance::destinationSide, z);
    bind (y, address);
    EXPECT_EQ (canvas().getValueMode(), 1);
    EXPECT_TRUE (handleOf (y).isEnabled());
    EXPECT_FALSE (handleOf (z).isEnabled());

    clickButton (panel.getOffsetButton());
    settle();
    EXPECT_TRUE (panel.getOffsetButton().getToggleState());
    EXPECT_FALSE (panel.getCurrentButton().getToggleState());
    EXPECT_EQ (canvas().getValueMode(), 2);
    EXPECT_FALSE (handleOf (y).isEnabled());
    EXPECT_TRUE (handleOf (z).isEnabled());
}

TEST_F (FreeLayoutFixture, ScrollingWithTheBarsMovesTheViewInWholeCells)
{
    bind();
    // The canvas is made larger than the view, because otherwise there would be nothing to scroll.
    canvas().setSize (3000, 3000);
    // Positions go down to a whole cell of 50: 137 becomes 100, although 150 is nearer, and 74.6
    // becomes 50.
    panel.scrollBarMoved (&panel.getHorizontalBar(), 137.0);
    panel.scrollBarMoved (&panel.getVerticalBar(), 74.6);
    EXPECT_EQ (panel.getViewport().getViewPosition(), P (100, 50));
}

TEST_F (FreeLayoutFixture, ScreenshotsOfTheEditorInArrangeAndPlayMode)
{
    makeInstance (x->getTypeTagString (0), AddressInstance::sourceSide, x);
    makeInstance (y->getTypeTagString (0), AddressInstance::sourceSide);
    bind (y, address);
    // The boxes are selected so that the picture of arrange mode shows the selection too.
    performs (canvas(), juce::StandardApplicationCommandIDs::selectAll);
    panel.resized();
    writeScreenshot (panel, "free-layout-editor-arrange");

    panel.setEditMode (1);
    panel.resized();
    writeScreenshot (panel, "free-layout-editor-play");
}

TEST_F (FreeLayoutFixture, ThroughTheCommandManagerSelectAllReachesTheCanvasAndCutGoesOnToTheWindow)
{
    /** The window around the editor: it takes the cut the editor does not. */
    struct Window : juce::Component, juce::ApplicationCommandTarget
    {
        // The window is the end of the chain.
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (juce::StandardApplicationCommandIDs::cut); }
        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override { info.setInfo ("Cut", "Cut", "Editing", 0); }
        bool perform (const InvocationInfo&) override { ++cuts; return true; }
        int cuts = 0;
    } window;

    // The editor has to sit inside the window, so that the chain going up from the canvas can find
    // it.
    window.addAndMakeVisible (panel);
    bind();

    juce::ApplicationCommandManager commands;
    commands.registerAllCommandsForTarget (&canvas());
    commands.registerAllCommandsForTarget (&window);
    // A fixed first target makes the search begin at the handle whatever has the keyboard focus.
    commands.setFirstCommandTarget (&handleOf (x));

    // With false the command runs inside the call, so the selection can be read straight away.
    EXPECT_TRUE (commands.invokeDirectly (juce::StandardApplicationCommandIDs::selectAll, false));
    EXPECT_EQ (canvas().getSelection().getNumSelected(), 3);

    EXPECT_TRUE (commands.invokeDirectly (juce::StandardApplicationCommandIDs::cut, false));
    EXPECT_EQ (window.cuts, 1) << "the handle and the canvas pass cut on";
    EXPECT_EQ (canvas().getNumHandles(), 3);

    // The first target is a handle of the fixture's panel, which outlives this window, so both
    // ties are undone before the locals go.
    commands.setFirstCommandTarget (nullptr);
    window.removeChildComponent (&panel);
}
