/*
 * Checks the router's window against the model: its two location lists, the add and remove
 * buttons, the picker dialog, the layout and the scroll bar. Button clicks and dialogs work
 * through messages, so the tests pump until an effect appears and then drain before comparing
 * lists. Undo steps and dialog results are compared with counts taken just before the action.
 * Loops that make a window in each pass drop it and clear the history before the next one.
 */
#include "RouterWindowFixture.h"

namespace
{
    class RouterWindowTest : public RouterWindowFixture {};

    // Pairs the two ways of naming one list: side goes to the window's getters, direction to the
    // commands and to listed. Tests take both from the same row so that they cannot get out of
    // step.
    struct SideCase
    {
        const char* what;
        RouterWindow::Side side;
        int direction;
        const char* pickTitle;
    };

    const SideCase bothSides[] = {
        { "source", RouterWindow::sourceSide, AssignLocation::source, "Pick Source Location" },
        { "destination", RouterWindow::destinationSide, AssignLocation::destination, "Pick Destination Location" },
    };
}

TEST_F (RouterWindowTest, ListsFollowTheRouterAfterTheHop)
{
    assign (AssignLocation::source, osc);
    auto& w = makeWindow();
    EXPECT_EQ (w.getMappingEntity(), router);
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { osc }));

    assign (AssignLocation::source, other);
    assign (AssignLocation::destination, midi);
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { osc })) << "rebuilt in the hop only";
    drain();
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { osc, other }));
    EXPECT_EQ (w.getShownLocations (Side::destinationSide), (juce::Array<Location*> { midi }));
}

TEST_F (RouterWindowTest, RemoveThenUndoPutsTheLocationBackAtItsPosition)
{
    for (const auto& c : bothSides)
    {
        SCOPED_TRACE (c.what);
        // With three entries the one removed below stands in the middle. An undo that merely
        // appended it would give osc, other, midi and fail the order check.
        for (auto* location : { osc, midi, other })
            assign (c.direction, location);

        auto& w = makeWindow();
        const int before = undoSteps();

        // Nothing selected: nothing to remove.
        w.getRemoveButton (c.side).triggerClick();
        // triggerClick only posts a message, so an immediate check would prove nothing. The
        // condition never holds, which makes this a plain 50 ms wait in which an unwanted step
        // could appear.
        MessageLoop::pumpUntil ([] { return false; }, 50);
        EXPECT_EQ (undoSteps(), before);

        select (*w.getList (c.side).getRootItem(), midi);
        w.getRemoveButton (c.side).triggerClick();
        ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return undoSteps() == before + 1; }, 2000));
        drain();
        EXPECT_EQ (listed (c.direction), (juce::Array<Location*> { osc, other }));
        EXPECT_EQ (w.getShownLocations (c.side), (juce::Array<Location*> { osc, other }));

        commands().undo();
        drain();
        EXPECT_EQ (listed (c.direction), (juce::Array<Location*> { osc, midi, other }));
        EXPECT_EQ (w.getShownLocations (c.side), (juce::Array<Location*> { osc, midi, other }));
        window.reset();
        // The source list keeps its three locations here; the second pass works on the destination
        // list, which is still empty.
        commands().clear();
    }
}

TEST_F (RouterWindowTest, AddOpensThePickerWhosePickIsOneStepAndEscapeAssignsNothing)
{
    for (const auto& c : bothSides)
    {
        for (bool pick : { true, false })
        {
            SCOPED_TRACE (juce::String (c.what) + (pick ? " pick" : " escape"));
            auto& w = makeWindow();
            const int before = undoSteps();
            // The recorded results pile up over the passes, so the wait below asks for one more
            // than there are now.
            const auto ended = dialogs.resultCodes().size();

            w.getAddButton (c.side).triggerClick();
            ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return w.getPicker() != nullptr; }, 2000));
            auto& picker = *w.getPicker();
            ASSERT_TRUE (dialogShowing (picker)) << "the click returned with the dialog still open";
            EXPECT_EQ (dialogs.titles[dialogs.titles.size() - 1], c.pickTitle);
            EXPECT_EQ (dialogs.styles.back(), PickerDialog::Style::rowOwned);
            EXPECT_EQ (picker.getTarget(), static_cast<Location::Listener*> (router));

            if (pick)
            {
                select (*picker.getTree().getRootItem(), other);
                picker.getPickButton().triggerClick();
            }
            else
            {
                // Ends the dialog with the dismissed result directly; no key press is sent.
                PickerDialog::close (picker, PickerDialog::dismissed);
            }

            ASSERT_TRUE (dialogs.waitUntilEnded (ended + 1));
            EXPECT_EQ (dialogs.resultCodes().back(), pick ? PickerDialog::applied : PickerDialog::dismissed);
            drain();
            // The lists start each pass empty, so a pick leaves exactly one location and a
            // dismissal leaves none.
            const auto expected = pick ? juce::Array<Location*> { other } : juce::Array<Location*>();
            EXPECT_EQ (listed (c.direction), expected);
            EXPECT_EQ (w.getShownLocations (c.side), expected);
            EXPECT_EQ (undoSteps(), before + (pick ? 1 : 0));

            window.reset();
            commands().clear();
            const juce::ScopedLock modelLock (controller.getModelLock());
            // With the history cleared, undo can no longer take the pick back, so the router is
            // emptied directly. Both sides are cleared whichever was used; after a dismissal
            // neither holds the location.
            router->removeSourceLocation (other);
            router->removeDestinationLocation (other);
        }
    }
}

TEST_F (RouterWindowTest, APickerAnswerAfterItsWindowOrRouterWentChangesNothing)
{
    // What goes while the picker's dialog is open; the picker, if still there, is then used.
    struct Case
    {
        const char* what;
        bool hosted;
        bool deleteWindow;
    };

    // The first case deletes the window and leaves the router alone. The other two remove the
    // router: a hosted window is then deleted by its host in the drain, while a window made on its
    // own stays, without an entity.
    for (const auto& c : { Case { "window deleted", false, true },
                           Case { "router removed, the host deletes its window", true, false },
                           Case { "router removed, window kept", false, false } })
    {
        SCOPED_TRACE (c.what);
        assign (AssignLocation::source, osc);
        const int before = undoSteps();
        // The SafePointer turns null when the window is deleted, so the same checks can run
        // whether it went or stayed.
        const juce::Component::SafePointer<RouterWindow> w (c.hosted ? hostedWindow() : &makeWindow());
        ASSERT_NE (w.getComponent(), nullptr);
        const auto ended = dialogs.resultCodes().size();

        w->getAddButton (Side::sourceSide).triggerClick();
        ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return w->getPicker() != nullptr; }, 2000));
        ASSERT_TRUE (dialogShowing (*w->getPicker()));
        // Selected before anything goes, so that a complete pick is pending: if the picker still
        // answered, it would assign this location.
        select (*w->getPicker()->getTree().getRootItem(), other);

        if (c.deleteWindow)
            window.reset();
        else
            perform (std::make_unique<DeleteME> (&controller, router));

        drain();

        // Only the last case gets here. Its picker is still open with a location selected, yet
        // pressing the button has to end the dialog as dismissed, not as applied.
        if (w != nullptr)
        {
            EXPECT_EQ (w->getMappingEntity(), nullptr);
            w->getPicker()->getPickButton().triggerClick();
        }

        ASSERT_TRUE (dialogs.waitUntilEnded (ended + 1));
        EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
        drain();
        EXPECT_EQ (w == nullptr, c.hosted || c.deleteWindow);
        EXPECT_EQ (undoSteps(), before + (c.deleteWindow ? 0 : 1)) << "only the removal";
        EXPECT_EQ (listed (AssignLocation::source), (juce::Array<Location*> { osc }));

        if (w != nullptr)
            EXPECT_EQ (w->getShownLocations (Side::sourceSide), (juce::Array<Location*> { osc }));

        window.reset();
        host.reset();

        // The undo has to come before the history is cleared, as the next pass needs the router
        // back in the model. Where only the window was deleted, the latest step is the assignment
        // of osc, and an undo would take that back instead.
        if (! c.deleteWindow)
            commands().undo();

        drain();
        commands().clear();
        const juce::ScopedLock modelLock (controller.getModelLock());
        router->removeSourceLocation (osc);
    }
}

TEST_F (RouterWindowTest, BarsAndButtonsAreACellThickWithTouchElseHalfACell)
{
    struct Case { bool touch; int thickness; };

    for (const auto& c : { Case { false, 25 }, Case { true, 50 } })
    {
        SCOPED_TRACE (c.touch ? "touch" : "mouse");
        // The arguments are width, height, cell size and touch. With a cell of 50 the thickness is
        // 25 for the mouse and 50 for touch.
        const auto layout = RouterWindow::layoutFor (800, 500, 50, c.touch);

        for (auto side : { Side::sourceSide, Side::destinationSide })
        {
            EXPECT_EQ (layout.bar[side].getWidth(), c.thickness);
            EXPECT_EQ (layout.add[side].getHeight(), c.thickness);
            EXPECT_EQ (layout.remove[side].getHeight(), c.thickness);
            EXPECT_EQ (layout.bar[side].getX(), layout.list[side].getRight()) << "the bar beside its list";
            // The buttons end one cell above the bottom edge: their top is at 500 - 25 - 50 = 425
            // with the mouse and at 400 with touch.
            EXPECT_EQ (layout.add[side].getY(), 500 - c.thickness - 50);
            EXPECT_EQ (layout.remove[side].getX(), layout.add[side].getRight());
        }

        // With the mouse this is 300 wide and 402 high, with touch 275 by 377. From y = 23 the
        // list thus ends at 425 or 400, just where the buttons begin, and list and bar together
        // always take 325.
        EXPECT_EQ (layout.list[Side::sourceSide], juce::Rectangle<int> (0, 23, 325 - c.thickness, 500 - c.thickness - 22 - 51));
        EXPECT_LE (layout.bar[Side::sourceSide].getRight(), layout.list[Side::destinationSide].getX()) << "the sides do not overlap";
        EXPECT_EQ (layout.title[Side::destinationSide].getX(), layout.list[Side::destinationSide].getX());
    }
}

TEST_F (RouterWindowTest, TheScrollBarMirrorsItsListAndComesToRestAtWholeRows)
{
    struct Case { double start; int rest; };

    for (int i = 0; i < 12; ++i)
        assign (AssignLocation::source, addLocation (Location::osc));

    auto& w = makeWindow (800, 300);
    auto& list = w.getList (Side::sourceSide);
    auto& bar = w.getScrollBar (Side::sourceSide);
    // The rows are laid out in later messages. The result of the wait is ignored because the
    // assertion below reports a list that never outgrew its view.
    MessageLoop::pumpUntil ([&] { return list.getViewport()->getViewedComponent()->getHeight() > list.getHeight(); }, 2000);
    const int content = list.getViewport()->getViewedComponent()->getHeight();
    ASSERT_GT (content, list.getHeight());
    EXPECT_EQ (bar.getMaximumRangeLimit(), content);
    EXPECT_EQ (bar.getCurrentRangeSize(), list.getHeight());

    // The resting place is the row at or above the start, not the nearest one: 130 / 50 is 2.6 and
    // rests at 100, and 74 rests at 50. 49.6 still reaches 50, which it is once rounded to a whole
    // pixel.
    for (const auto& c : { Case { 0.0, 0 }, Case { 49.6, 50 }, Case { 74.0, 50 }, Case { 130.0, 100 } })
    {
        SCOPED_TRACE (c.start);
        EXPECT_EQ (RouterWindow::restingStart (c.start, 50), c.rest);
        // Only the bar is moved; the list has to follow and the bar itself has to come back to the
        // row. In the 74.0 case the list already stands at 50 from the case before, so the wait
        // looks at the bar as well.
        bar.setCurrentRangeStart (c.start);
        // The bar tells its listeners asynchronously.
        MessageLoop::pumpUntil ([&] { return list.getViewport()->getViewPositionY() == c.rest
                                             && juce::roundToInt (bar.getCurrentRangeStart()) == c.rest; }, 1000);
        EXPECT_EQ (list.getViewport()->getViewPositionY(), c.rest);
        EXPECT_DOUBLE_EQ (bar.getCurrentRangeStart(), c.rest);
    }
}

TEST_F (RouterWindowTest, ScreenshotOfARouterWithTwoSourcesAndADestination)
{
    assign (AssignLocation::source, osc);
    assign (AssignLocation::source, midi);
    assign (AssignLocation::destination, other);
    auto& w = makeWindow (800, 400);
    // Both trees are settled first, so that their rows exist when they are counted and drawn.
    for (auto side : { Side::sourceSide, Side::destinationSide })
        settle (w.getList (side));

    EXPECT_EQ (w.getList (Side::sourceSide).getNumRowsInTree(), 2);
    EXPECT_EQ (w.getList (Side::destinationSide).getNumRowsInTree(), 1);
    writePanelScreenshot (w, "RouterWindow");
}
