#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/MultiComponentDragger.h"
#include "GUI/Components/CommonComponents/TimelinesDraggableComponent.h"
#include "GUI/Components/CommonComponents/TimelinesDragger.h"
#include "Model/TimelineLanes/TimelinesDraggable.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ValueChangeMessage.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Program/ValueChanger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    /** A mouse event on the component, both positions in its coordinates. */
    juce::MouseEvent eventOn (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                              juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        return dragEventOn (component, downPosition, position, mods);
    }

    /** A box on a canvas, as a node handle is: its Values follow it where it snaps. */
    struct Box final : juce::Component, MultiComponentDragger::Item
    {
        explicit Box (juce::Rectangle<int> bounds) : x (bounds.getX()), y (bounds.getY()) { setBounds (bounds); }

        juce::Value& getXValue() override                   { return x; }
        juce::Value& getYValue() override                   { return y; }
        juce::int64 getValueForX (int px, int) override     { return px; }
        int getXForValue (juce::int64 value) override       { return static_cast<int> (value); }

        void snapToGrid (juce::int64 step) override
        {
            snapSteps.push_back (step);
            setTopLeftPosition (static_cast<int> (MultiComponentDragger::snapDown (getX(), step)),
                                static_cast<int> (MultiComponentDragger::snapDown (getY(), step)));
            x = getX();
            y = getY();
        }

        juce::Value x, y;
        std::vector<juce::int64> snapSteps;
    };

    /** A canvas of 400 × 300 with boxes on it, and the pointer in canvas coordinates. */
    class CanvasDrag : public GuiFixture
    {
    protected:
        CanvasDrag() { canvas.setSize (400, 300); }

        Box& addBox (juce::Rectangle<int> bounds)
        {
            boxes.push_back (std::make_unique<Box> (bounds));
            canvas.addAndMakeVisible (*boxes.back());
            return *boxes.back();
        }

        juce::MouseEvent pointer (Box& pressed, juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            const auto origin = pressed.getPosition().toFloat();
            return eventOn (pressed, at - origin, downAt - origin, mods);
        }

        void press (Box& box, juce::Point<float> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            downAt = at;
            dragger.handleMouseDown (&box, pointer (box, at, mods), 0);
        }

        /** Moves the pressed box's pointer to each point in turn, then releases. */
        void dragTo (Box& pressed, std::initializer_list<juce::Point<float>> points)
        {
            for (auto p : points)
                dragger.handleMouseDrag (pointer (pressed, p));

            dragger.handleMouseUp (&pressed);
        }

        juce::Component canvas;
        std::vector<std::unique_ptr<Box>> boxes;
        juce::SelectedItemSet<juce::Component*> selection;
        MultiComponentDragger dragger { selection };
        juce::Point<float> downAt;
    };

    std::vector<juce::Component*> selected (const juce::SelectedItemSet<juce::Component*>& set)
    {
        return { set.begin(), set.end() };
    }
}

TEST (DragArithmetic, SnapDownGoesTowardsZeroAndNeedsAStepOfAtLeastOne)
{
    struct Case { juce::int64 position, step, snapped; };
    const Case cases[] = {
        { 37, 25, 25 }, { 61, 25, 50 }, { 50, 25, 50 }, { 0, 25, 0 }, { 24, 25, 0 },
        { -37, 25, -25 }, { 37, 1, 37 },
        { 37, 0, 37 }, { 37, -5, 37 },      // no grid: left where it is
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.position) + " step " + juce::String (c.step));
        EXPECT_EQ (MultiComponentDragger::snapDown (c.position, c.step), c.snapped);
    }
}

// The canvas's set keeps within x from the left limit and within the parent; a set wider
// than its parent gets both corrections, from the same uncorrected target.
TEST (DragArithmetic, CanvasSetStaysInsideItsParent)
{
    struct Case { const char* name; juce::Rectangle<int> set; juce::Point<int> delta; int leftLimit; juce::Point<int> moved; };
    const Case cases[] = {
        { "free",              { 100, 100, 50, 50 }, { 10, 10 },   0,  { 10, 10 } },
        { "left edge",         { 100, 100, 50, 50 }, { -150, 0 },  0,  { -100, 0 } },
        { "right edge",        { 100, 100, 50, 50 }, { 300, 0 },   0,  { 250, 0 } },
        { "top edge",          { 100, 100, 50, 50 }, { 0, -120 },  0,  { 0, -100 } },
        { "bottom edge",       { 100, 100, 50, 50 }, { 0, 200 },   0,  { 0, 150 } },
        { "left limit",        { 100, 100, 50, 50 }, { -100, 0 },  20, { -80, 0 } },
        { "wider than parent", { -10, 0, 500, 50 },  { 0, 0 },     0,  { -80, 0 } },
        { "taller than parent",{ 0, -10, 50, 400 },  { 0, 0 },     0,  { 0, -80 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (MultiComponentDragger::constrainDelta (c.set, c.delta, { 400, 300 }, c.leftLimit), c.moved);
    }
}

// A lane's set keeps within x from the left limit to the lane's width; the right edge wins.
TEST (DragArithmetic, LaneSetStaysInsideItsLane)
{
    struct Case { const char* name; juce::Rectangle<int> set; int dx, leftLimit, moved; };
    const Case cases[] = {
        { "free",              { 100, 0, 180, 10 }, 37,   0,  37 },
        { "left edge",         { 100, 0, 180, 10 }, -200, 0,  -100 },
        { "right edge",        { 100, 0, 180, 10 }, 300,  0,  220 },
        { "left limit",        { 100, 0, 180, 10 }, -100, 20, -80 },
        { "wider than lane",   { 10, 0, 600, 10 },  -50,  0,  -110 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (TimelinesDragger::constrainDeltaX (c.set, c.dx, 500, c.leftLimit), c.moved);
    }
}

// Press selects (adding with shift or ctrl); a release without a drag deselects only a
// box that was selected before the press; a movement under a pixel is still a click.
TEST_F (CanvasDrag, PressAndClickSelect)
{
    auto& a = addBox ({ 10, 10, 40, 30 });
    auto& b = addBox ({ 60, 10, 40, 30 });

    struct Case
    {
        const char* name;
        std::vector<juce::Component*> before;
        juce::ModifierKeys mods;
        std::vector<juce::Component*> afterPress, afterClick;
    };
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const Case cases[] = {
        { "alone",             { &b },     juce::ModifierKeys::leftButtonModifier, { &a },     { &a } },
        { "added with shift",  { &b },     shift,                                  { &b, &a }, { &b, &a } },
        { "added with ctrl",   { &b },     ctrl,                                   { &b, &a }, { &b, &a } },
        { "already selected",  { &b, &a }, juce::ModifierKeys::leftButtonModifier, { &b, &a }, { &b } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        selection.deselectAll();

        for (auto* s : c.before)
            selection.addToSelection (s);

        press (a, { 20.0f, 20.0f }, c.mods);
        EXPECT_EQ (selected (selection), c.afterPress);

        dragTo (a, { { 20.3f, 20.3f } });
        EXPECT_FALSE (dragger.isDragStarted());
        EXPECT_EQ (selected (selection), c.afterClick);
        EXPECT_EQ (a.getPosition(), juce::Point<int> (10, 10));
        EXPECT_TRUE (a.snapSteps.empty());
    }
}

// The selected boxes move together, stop at the canvas's edges with their distances
// kept, and snap on release; a step below 1 has no grid and snaps nothing.
TEST_F (CanvasDrag, SelectedBoxesMoveTogetherAndSnapOnRelease)
{
    struct Case
    {
        const char* name;
        juce::Point<float> to;
        bool snapping;
        juce::int64 step;
        juce::Point<int> a, b, c;
    };
    const Case cases[] = {
        { "snapped to 25",  { 37.0f, 61.0f },   true,  25, { 25, 50 }, { 75, 50 }, { 25, 125 } },
        { "step 0",         { 37.0f, 61.0f },   true,  0,  { 37, 61 }, { 87, 61 }, { 37, 131 } },
        { "step below 0",   { 37.0f, 61.0f },   true,  -4, { 37, 61 }, { 87, 61 }, { 37, 131 } },
        { "snapping off",   { 37.0f, 61.0f },   false, 25, { 37, 61 }, { 87, 61 }, { 37, 131 } },
        { "left edge",      { -200.0f, 20.0f }, false, 25, { 0, 20 },  { 50, 20 }, { 0, 90 } },
        { "bottom edge",    { 20.0f, 900.0f },  false, 25, { 20, 200 }, { 70, 200 }, { 20, 270 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        boxes.clear();
        selection.deselectAll();
        auto& a = addBox ({ 10, 10, 40, 30 });
        auto& b = addBox ({ 60, 10, 40, 30 });
        auto& d = addBox ({ 10, 80, 40, 30 });
        selection.addToSelection (&a);
        selection.addToSelection (&b);
        selection.addToSelection (&d);
        dragger.setSnapping (c.snapping);
        dragger.setSnapStep (c.step);

        // Grabbed at the box's top left, so the pointer is where the box goes.
        press (a, { 10.0f, 10.0f });
        const auto halfway = (juce::Point<float> (10.0f, 10.0f) + c.to) / 2.0f;
        dragTo (a, { halfway, c.to });

        EXPECT_EQ (a.getPosition(), c.a);
        EXPECT_EQ (b.getPosition(), c.b);
        EXPECT_EQ (d.getPosition(), c.c);
        EXPECT_EQ (selected (selection), (std::vector<juce::Component*> { &a, &b, &d }));

        const bool snaps = c.snapping && c.step >= 1;
        EXPECT_EQ (a.snapSteps.size(), snaps ? 1u : 0u);
        EXPECT_EQ (d.snapSteps.size(), snaps ? 1u : 0u);

        if (snaps)
        {
            // The recorded distances go back on the Values from the first box's.
            EXPECT_EQ (static_cast<int> (b.x.getValue()), static_cast<int> (a.x.getValue()) + 50);
            EXPECT_EQ (static_cast<int> (d.y.getValue()), static_cast<int> (a.y.getValue()) + 70);
        }
    }
}

TEST_F (CanvasDrag, OnlyTheFirstBoxSnapsWhenToldSo)
{
    auto& a = addBox ({ 10, 10, 40, 30 });
    auto& b = addBox ({ 61, 13, 40, 30 });
    selection.addToSelection (&a);
    selection.addToSelection (&b);
    dragger.setSnapStep (25);
    dragger.setSnapEverySelectedItem (false);

    press (a, { 10.0f, 10.0f });
    dragTo (a, { { 37.0f, 61.0f } });

    EXPECT_EQ (a.getPosition(), juce::Point<int> (25, 50));
    EXPECT_TRUE (b.snapSteps.empty());
    EXPECT_EQ (b.getPosition(), juce::Point<int> (88, 64));
}

namespace
{
    /** A timeline item: its time and one value. */
    struct Item final : TimelinesDraggable
    {
        Item (juce::int64 t, double v)
            : time (ScopedLockingValueSource::makeValue (t)), value (ScopedLockingValueSource::makeValue (v))
        {
            setDragSize (20, 100);
        }

        juce::Value* getValue (int) override        { return &value; }
        juce::Value* getPositionValue() override    { return &time; }
        juce::int64 getPosition() override          { return static_cast<juce::int64> (time.getValue()); }

        juce::Value time, value;
    };

    /** A handle on a lane of 10 ms a pixel. */
    struct Handle final : juce::Component, TimelinesDraggableComponent
    {
        explicit Handle (Item& i) : TimelinesDraggableComponent (&i), item (&i) { setSize (20, 100); }

        TimelinesDraggable* getDraggable() override          { return item; }
        juce::int64 getTimeForX (int x, int) override        { return x * 10; }
        int getXForTime (juce::int64 t) override             { return static_cast<int> (t / 10); }

        Item* item;
    };

    class LaneDrag : public GuiFixture
    {
    protected:
        LaneDrag() { lane.setSize (500, 100); }

        void addItems (std::initializer_list<juce::int64> times, double firstValue = 10.0)
        {
            auto v = firstValue;

            for (auto t : times)
            {
                items.push_back (std::make_unique<Item> (t, v));
                handles.push_back (std::make_unique<Handle> (*items.back()));
                lane.addAndMakeVisible (*handles.back());
                v += 10.0;
            }
        }

        void selectInOrder (std::initializer_list<int> indices)
        {
            for (auto i : indices)
                selection.addToSelection (items[static_cast<size_t> (i)].get());
        }

        /** Press on the handle, drag by (dx, dy) in two steps, release. */
        void drag (int index, float dx, float dy, bool snap, TimelinesDragSettings settings = {})
        {
            auto& handle = *handles[static_cast<size_t> (index)];
            const juce::Point<float> down (5.0f, 50.0f);
            dragger.handleMouseDown (handle, eventOn (handle, down, down), settings);
            dragger.handleMouseDrag (eventOn (handle, down + juce::Point<float> (dx, dy) / 2.0f, down));
            const auto up = eventOn (handle, down + juce::Point<float> (dx, dy), down);
            dragger.handleMouseDrag (up);
            dragger.handleMouseUp (handle, up, snap);
        }

        std::vector<juce::int64> times() const
        {
            std::vector<juce::int64> result;

            for (auto& i : items)
                result.push_back (i->getPosition());

            return result;
        }

        std::vector<double> values() const
        {
            std::vector<double> result;

            for (auto& i : items)
                result.push_back (static_cast<double> (i->value.getValue()));

            return result;
        }

        int undoSteps() { return controller.getCommandManager().getUndoManager().getUndoDescriptions().size(); }

        juce::Component lane;
        std::vector<std::unique_ptr<Item>> items;
        std::vector<std::unique_ptr<Handle>> handles;
        TimelinesSelection selection;
        TimelinesDragger dragger { selection, &controller, TimelinesDragger::byPosition };
    };

    using Times = std::vector<juce::int64>;
}

// By position the items move in time through their handles; a snapping release puts the
// earliest on the grid (towards zero) and the others at their distances to it, also when
// it is not the first selected; a grid of 0 has no grid.
TEST_F (LaneDrag, ItemsMoveInTimeAndTheEarliestSnaps)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> order;
        float dx;
        bool snap;
        juce::int64 step;
        Times after;
    };
    const Case cases[] = {
        { "no snap",               { 0, 1, 2 }, 37.0f,   false, 250, { 1370, 1875, 2970 } },
        { "snap to 250",           { 0, 1, 2 }, 37.0f,   true,  250, { 1250, 1755, 2850 } },
        { "earliest not first",    { 1, 0, 2 }, 37.0f,   true,  250, { 1250, 1755, 2850 } },
        { "grid 0",                { 0, 1, 2 }, 37.0f,   true,  0,   { 1370, 1875, 2970 } },
        { "left edge",             { 0, 1, 2 }, -200.0f, false, 250, { 0, 505, 1600 } },
        { "right edge",            { 0, 1, 2 }, 400.0f,  false, 250, { 3200, 3705, 4800 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        handles.clear();
        items.clear();
        selection.deselectAll();
        addItems ({ 1000, 1505, 2600 });
        selectInOrder (c.order);
        dragger.setSnapStep (c.step);

        drag (*c.order.begin(), c.dx, 0.0f, c.snap);

        EXPECT_EQ (times(), c.after);
        EXPECT_FALSE (dragger.isDragStarted());

        for (auto& i : items)
            EXPECT_FALSE (i->isDragging());
    }
}

// Items freed, or no longer on the lane, leave the selection before the dragger uses it:
// the others move, the freed one is never touched.
TEST_F (LaneDrag, ItemsGoneFromTheLaneLeaveTheSelectionBeforeADrag)
{
    addItems ({ 1000, 1505, 2600 });
    selectInOrder ({ 0, 1, 2 });
    Item* leaving = items[2].get();
    selection.setBelongs ([&] (TimelinesDraggable* item) { return item != leaving; });
    handles[1].reset();
    items[1].reset();

    drag (0, 10.0f, 0.0f, false);

    EXPECT_EQ (selection.getNumSelected(), 1);
    EXPECT_EQ (items[0]->getPosition(), 1100);
    EXPECT_EQ (items[2]->getPosition(), 2600) << "no longer on the lane";
}

TEST_F (LaneDrag, PressSelectsAndASubPixelMoveMovesNothing)
{
    addItems ({ 1000, 1500 });
    selectInOrder ({ 1 });
    auto& handle = *handles[0];
    const juce::Point<float> down (5.0f, 50.0f);

    dragger.handleMouseDown (handle, eventOn (handle, down, down), {});
    EXPECT_EQ (selection.getNumSelected(), 1);
    EXPECT_TRUE (selection.isSelected (items[0].get()));

    const auto shift = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    dragger.handleMouseDown (*handles[1], eventOn (*handles[1], down, down, shift), {});
    EXPECT_EQ (selection.getNumSelected(), 2);

    const auto nudge = eventOn (*handles[1], down + juce::Point<float> (0.4f, 0.0f), down);
    dragger.handleMouseDrag (nudge);
    dragger.handleMouseUp (*handles[1], nudge, true);
    EXPECT_EQ (times(), (Times { 1000, 1500 }));
    EXPECT_EQ (selection.getNumSelected(), 2);
}

// Through value changers a press gives every selected item a new changer; a drag of
// three changes all three, and its release is one undo step of its own, apart from the
// edit before it. The kind in the settings decides: a toggle kind files nothing.
TEST_F (LaneDrag, ValueChangersFileADragOfSeveralItemsAsOneStep)
{
    dragger.setMode (TimelinesDragger::byValueChangers);
    addItems ({ 1000, 2000, 3000 });
    selectInOrder ({ 0, 1, 2 });

    auto earlier = ScopedLockingValueSource::makeValue (1);
    auto& commands = controller.getCommandManager();
    commands.commit();
    commands.perform (std::make_unique<ValueChangeMessage> (&earlier, 2, [] { return true; }));

    TimelinesDragSettings settings;
    settings.valueKind = 2;
    settings.minimum = 0.0f;
    settings.maximum = 100.0f;
    drag (0, 0.0f, -10.0f, false, settings);
    drain();

    EXPECT_EQ (values(), (std::vector<double> { 20.0, 30.0, 40.0 }));
    EXPECT_EQ (times(), (Times { 1000, 2000, 3000 }));

    commands.undo();
    drain();
    EXPECT_EQ (values(), (std::vector<double> { 10.0, 20.0, 30.0 }));
    EXPECT_EQ (static_cast<int> (earlier.getValue()), 2);

    commands.redo();
    drain();
    EXPECT_EQ (values(), (std::vector<double> { 20.0, 30.0, 40.0 }));

    // Every press replaces the changers; a toggle kind turns the drag into no change.
    const auto* before = items[1]->getValueChanger();
    const int steps = undoSteps();
    settings.valueKind = 7;
    drag (0, 0.0f, -10.0f, false, settings);
    drain();
    EXPECT_NE (items[1]->getValueChanger(), before);
    EXPECT_EQ (items[1]->getValueChanger()->getValueKind(), 7);
    EXPECT_EQ (values(), (std::vector<double> { 20.0, 30.0, 40.0 }));
    commands.commit();
    EXPECT_EQ (undoSteps(), steps);
    commands.clear();
}
