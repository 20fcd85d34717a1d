/*
 * Drives a ValueChanger through direct writes and mouse gestures, and checks the shared value, the
 * listener's notices and the undo history. Each test gets a changer from make(), bound to the
 * fixture's shared Value and Recorder. Writes may be held back by a step timer that runs on the
 * fixture's clock, so time passes only where a test advances it. A gesture is a mouse down, drags
 * and a mouse up, and the mouse up commits it as one undoable step. The spline interpolator has a
 * test of its own.
 */
#include "support/EngineFixture.h"

#include "Operations/Commands/CommandManager.h"
#include "Program/MultipointSplineInterpolator.h"
#include "Program/ValueChanger.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct Recorder : ValueChanger::Listener
    {
        void valueChanged (ValueChanger*, const juce::var& v) override { values.add (v); }
        void limitReached (ValueChanger*, int limit) override        { limits.add (limit); }
        juce::Array<juce::var> values;
        juce::Array<int> limits;
    };

    class ValueChangerTest : public EngineFixture
    {
    protected:
        // The initial value is written before the changer exists and the recorder is added last,
        // so the starting value is not recorded. The changer keeps pointers to both, which is why
        // it must be destroyed before the fixture; as a local of the test body it is.
        std::unique_ptr<ValueChanger> make (int style, int kind, juce::var initial, bool noTransaction = false)
        {
            shared.setValue (initial);
            auto changer = std::make_unique<ValueChanger> (&controller, nullptr, style, false, &shared, noTransaction, false);
            changer->setValueKind (kind);
            changer->addListener (&recorder);
            return changer;
        }

        juce::UndoManager& undoManager() { return controller.getCommandManager().getUndoManager(); }

        juce::Value shared = ScopedLockingValueSource::makeValue();
        Recorder recorder;
    };

    // A pointer with the left button down; the right-click test builds its own with the two flags
    // swapped.
    ValueChanger::Pointer at (float x, float y) { return { { x, y }, true, false, 1 }; }
}

TEST_F (ValueChangerTest, ClampsToTheRange)
{
    // The result tells where the written value fell: 1 when cut to the maximum, 0 when raised to
    // the minimum, 2 when it was stored as given.
    struct Case { int kind; juce::var written; double expected; int result; };
    const Case cases[] = {
        { 2, 1.5, 1.0, 1 }, { 2, -0.2, 0.0, 0 }, { 2, 0.3, 0.3, 2 },
        { 3, 7, 5.0, 1 }, { 3, -3, 0.0, 0 },
        { 4, 9.0, 9.0, 2 }, // other kinds are not clamped
    };

    for (const auto& c : cases)
    {
        // Kind 3 gets a range up to 5, so writing 7 stores 5 and returns 1, while -3 stores 0 and
        // returns 0.
        auto changer = make (ValueChanger::horizontal, c.kind, c.kind == 3 ? juce::var (2) : juce::var (0.5));
        changer->setMaximum (c.kind == 3 ? 5.0f : 1.0f);
        changer->enableClamping (true);
        EXPECT_EQ (changer->setValue (c.written, false), c.result) << c.kind << " " << c.written.toString();
        EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), c.expected);
    }
}

TEST_F (ValueChangerTest, WritesAtMostOncePerStepAndKeepsTheLastValue)
{
    auto changer = make (ValueChanger::horizontal, 2, 0.0);

    // No step is running yet, so the first write goes straight through and starts one.
    changer->setValue (0.1, true);
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.1);

    clock.advance (10);
    changer->setValue (0.2, true);
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.1); // held back

    clock.advance (10); // the step ends: the held value follows
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.2);
    // The held value is announced once, when it is written, and not at the time of the call.
    EXPECT_EQ (recorder.values, (juce::Array<juce::var> { 0.1, 0.2 }));

    // The late write of 0.2 began a step too; this lets it end, so that 0.3 is not held back.
    clock.advance (20);
    changer->setValue (0.3, true);
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.3);
}

TEST_F (ValueChangerTest, HorizontalDragMovesByTheShareOfTheWidth)
{
    auto changer = make (ValueChanger::horizontal, 2, 2.0);
    changer->setMaximum (10.0f);
    changer->setDragWidth (100);

    changer->handleMouseDown (at (10, 5));
    // 50 of 100 pixels is half the width, which is half of the range of 10: 2 + 5 = 7.
    changer->handleMouseDrag (at (60, 5));
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 7.0);

    changer->handleMouseUp (at (60, 5), true, false);
    EXPECT_TRUE (undoManager().canUndo());
    // One undo goes back to the value from before the mouse down.
    undoManager().undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 2.0);
}

TEST_F (ValueChangerTest, DragCommitsItsLastValueEvenWhenHeldBack)
{
    auto changer = make (ValueChanger::vertical, 2, 0.0);
    changer->setDragHeight (100);

    // Moving up raises the value: from y = 100 to 90 is 10 of 100 pixels, or 0.1, and on to 50
    // makes 0.5.
    changer->handleMouseDown (at (0, 100));
    changer->handleMouseDrag (at (0, 90));  // written: 0.1
    changer->handleMouseDrag (at (0, 50));  // held back by the step timer
    // The clock has not moved, so 0.5 is still waiting here. The mouse up must write it before
    // committing, or the redo below would bring back 0.1.
    changer->handleMouseUp (at (0, 50), true, false);

    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.5);
    undoManager().undo();
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.0);
    undoManager().redo();
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.5);
}

TEST_F (ValueChangerTest, RotaryQuarterTurn)
{
    auto changer = make (ValueChanger::rotary, 3, 0);
    changer->setMaximum (100000.0f);

    changer->handleMouseDown (at (100, 0));
    changer->handleMouseDrag (at (0, 100));

    // The pointer makes a quarter turn at a distance of 100 from the origin. 100^1.6 is about
    // 1584.9; times pi/2, 2.0e-5 and 127 this gives about 6.32, which is stored as 6.
    const auto expected = std::pow (100.0, 1.6) * juce::MathConstants<double>::halfPi * 2.0e-5 * 127.0;
    EXPECT_EQ (static_cast<int> (shared.getValue()), static_cast<int> (expected));
}

TEST_F (ValueChangerTest, DragIntoALimitIsReported)
{
    auto changer = make (ValueChanger::horizontal, 2, 0.9);
    changer->enableClamping (true);
    changer->setDragWidth (100);

    changer->handleMouseDown (at (0, 0));
    changer->handleMouseDrag (at (50, 0));
    // 0.9 plus half the width would be 1.4, above the upper limit, which is reported once as 1.
    EXPECT_EQ (recorder.limits, juce::Array<int> { 1 });
}

TEST_F (ValueChangerTest, RightClickTogglesAfterTheDoubleClickTime)
{
    struct Case { int start; int expected; };

    // Zero toggles to 1, and a value other than zero, here 5, toggles to 0.
    for (auto c : { Case { 0, 1 }, Case { 5, 0 } })
    {
        auto changer = make (ValueChanger::horizontal, 3, c.start);
        ValueChanger::Pointer right { {}, false, true, 1 };

        changer->handleMouseDown (right);
        changer->handleMouseUp (right, true, false);
        // The mouse up alone changes nothing; the toggle waits until the double-click time has
        // passed on the manual clock.
        EXPECT_EQ (static_cast<int> (shared.getValue()), c.start);

        clock.advance (juce::MouseEvent::getDoubleClickTimeout());
        EXPECT_EQ (static_cast<int> (shared.getValue()), c.expected);

        undoManager().undo();
        EXPECT_EQ (static_cast<int> (shared.getValue()), c.start);
    }
}

TEST_F (ValueChangerTest, LeftClickTogglesBooleanKinds)
{
    auto changer = make (ValueChanger::horizontal, 8, 0);
    changer->handleMouseDown (at (1, 1));
    changer->handleMouseUp (at (1, 1), true, false);
    EXPECT_EQ (static_cast<int> (shared.getValue()), 1);
    // The stored value reads as 1, but the listener is given a boolean.
    EXPECT_EQ (recorder.values.getLast(), juce::var (true));

    changer->handleMouseDown (at (1, 1));
    changer->handleMouseUp (at (1, 1), false, false); // the caller does not allow it
    EXPECT_EQ (static_cast<int> (shared.getValue()), 1);
}

TEST_F (ValueChangerTest, CommitClosesPendingOperationsUnlessAskedNotTo)
{
    for (bool noTransaction : { false, true })
    {
        // Each round starts with an empty history, so the pending count below comes from this
        // round's push alone.
        controller.getCommandManager().clear();
        auto changer = make (ValueChanger::horizontal, 2, 0.0, noTransaction);
        int followUps = 0;
        controller.getCommandManager().push (std::make_unique<UndoableOperation> (&controller,
            [&] { ++followUps; return true; }, [&] { --followUps; return true; }));

        changer->setValue (0.4, false);
        // A normal commit returns true and takes the pushed operation into its transaction,
        // leaving none pending. With noTransaction it returns false and the operation stays
        // pending for someone else to close.
        EXPECT_EQ (changer->commitChange(), ! noTransaction);
        EXPECT_EQ (controller.getCommandManager().getNumPending(), noTransaction ? 1 : 0);
    }
}

TEST_F (ValueChangerTest, NothingIsToggledOrCommittedDuringUndo)
{
    auto changer = make (ValueChanger::horizontal, 8, 0);
    // The flag is set by hand, so the changer behaves as if it were called from within an undo,
    // with no history needed.
    controller.getCommandManager().setUndoRedoInProgress (true);
    changer->toggleValue();
    EXPECT_FALSE (changer->commitChange());
    controller.getCommandManager().setUndoRedoInProgress (false);

    EXPECT_EQ (static_cast<int> (shared.getValue()), 0);
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ValueChangerTest, ChangesFromElsewhereNotifyButReferToDoesNot)
{
    auto changer = make (ValueChanger::horizontal, 2, 0.0);
    // Written past the changer, through the shared Value; the notice has arrived by the next line,
    // without running a message loop.
    shared.setValue (0.7);
    EXPECT_EQ (recorder.values, juce::Array<juce::var> { 0.7 });

    auto other = ScopedLockingValueSource::makeValue (0.1);
    // Cleared because of the write above, so that a set flag could come only from referTo.
    changer->setChanged (false);
    changer->referTo (other);
    EXPECT_FALSE (changer->isChanged());
    EXPECT_EQ (recorder.values.size(), 1);
}

TEST (MultipointSplineInterpolator, RunsFromCornerToCornerByArcLength)
{
    MultipointSplineInterpolator spline (1024.0f);
    const auto start = spline.getPointAt (0.0f), end = spline.getPointAt (1.0f), middle = spline.getPointAt (0.5f);

    EXPECT_NEAR (start.x, 0.0f, 1.0e-3f);
    EXPECT_NEAR (start.y, 0.0f, 1.0e-3f);
    EXPECT_NEAR (end.x, 1.0f, 2.0e-3f);
    EXPECT_NEAR (end.y, 1.0f, 2.0e-3f);
    EXPECT_NEAR (middle.x, 0.5f, 0.01f);
    EXPECT_NEAR (middle.y, 0.5f, 0.01f);

    // Starts below the curve, so the first of the 65 samples passes; after that y may fall by no
    // more than the rounding tolerance.
    float previous = -1.0f;
    for (int j = 0; j <= 64; ++j)
    {
        const auto y = spline.getPointAt (static_cast<float> (j) / 64.0f).y;
        EXPECT_GE (y, previous - 1.0e-4f);
        previous = y;
    }
}

TEST_F (ValueChangerTest, AShownValueIsNeitherClampedNorAnnounced)
{
    struct Case { int kind; juce::var shown; };

    // The values lie on both sides of the range 1 to 4.166 set below, so clamping would change
    // every one of them.
    for (const auto& c : { Case { 2, 10.0 }, Case { 2, -3.5 }, Case { 3, 0 }, Case { 3, 99 } })
    {
        auto changer = make (ValueChanger::horizontal, c.kind, c.kind == 3 ? juce::var (2) : juce::var (0.5));
        changer->setMinimum (1.0f);
        changer->setMaximum (4.166f);
        changer->enableClamping (true);
        // Forgets whatever was announced while the range was set up, since the starting 0.5 lies
        // below the new minimum.
        recorder.values.clear();

        changer->showValue (c.shown);

        EXPECT_EQ (shared.getValue(), c.shown) << c.kind << " " << c.shown.toString();
        EXPECT_TRUE (recorder.values.isEmpty()) << c.kind << " " << c.shown.toString();
    }
}

TEST_F (ValueChangerTest, AGestureGoesToTheCommitHandlerInsteadOfItsOwnStep)
{
    auto changer = make (ValueChanger::horizontal, 2, 0.5);
    int handled = 0;
    changer->setCommitHandler ([&] { ++handled; return true; });
    // Compared after the commit: an equal count shows that the changer added no undo step of its
    // own beside the handler.
    const auto steps = undoManager().getUndoDescriptions().size();

    changer->setValue (0.7, true);
    EXPECT_TRUE (changer->commitChange());

    EXPECT_EQ (handled, 1);
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), steps);
    EXPECT_DOUBLE_EQ (static_cast<double> (shared.getValue()), 0.7);
}
