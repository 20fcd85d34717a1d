/*
 * Drives a Zoomer with simulated mouse events and checks its zoom value along with the steps its
 * listener records. A press and release in one place changes the zoom by a factor of two, while a
 * drag shifts it by distance and reports no step. Both keep the zoom from falling below 1.
 */
#include "GuiFixture.h"

#include "GUI/Components/CommonComponents/Zoomer.h"

namespace
{
struct Follower : public Zoomer::Listener
{
    explicit Follower (Zoomer* z) : Zoomer::Listener (z) {}
    void zoomStepped (int direction) override { steps.add (direction); }
    juce::Array<int> steps;
};

class ZoomerClicks : public GuiFixture
{
protected:
    ZoomerClicks() { zoomer().setBounds (0, 0, 100, 50); }

    Zoomer& zoomer() { return *follower.getZoomer(); }
    double zoom()    { return zoomer().getZoomValue().getValue(); }

    void clickAt (float x)
    {
        const auto e = mouseAt (zoomer(), { x, 25.0f });
        zoomer().mouseDown (e);
        zoomer().mouseUp (e);
    }

    // Built before the constructor body, which already needs the zoomer to set its bounds. The
    // Zoomer is deleted with its Follower, so nothing here deletes it.
    Follower follower { new Zoomer (&controller, &gui) };
};
} // namespace

TEST_F (ZoomerClicks, HalvesStepTheZoomWithinItsRangeAndTellTheListeners)
{
    EXPECT_EQ (zoom(), 8.0);
    EXPECT_EQ (zoomer().getZoomInButton().getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
    EXPECT_EQ (zoomer().getZoomOutButton().getBounds(), juce::Rectangle<int> (50, 0, 50, 50));

    struct Case { double from; float x; double to; int step; };
    // The left half doubles and reports 0, the right half halves and reports 1. Doubling 4000
    // gives 8000, held at 5120; halving 1.5 gives 0.75, held at 1. At a limit the step is still
    // reported.
    for (const auto& c : { Case { 8.0, 10.0f, 16.0, 0 }, Case { 4000.0, 10.0f, 5120.0, 0 }, Case { 5120.0, 10.0f, 5120.0, 0 },
                           Case { 8.0, 90.0f, 4.0, 1 }, Case { 1.5, 90.0f, 1.0, 1 }, Case { 1.0, 90.0f, 1.0, 1 } })
    {
        SCOPED_TRACE (juce::String (c.from) + " at " + juce::String (c.x));
        zoomer().getZoomValue() = c.from;
        follower.steps.clear();
        clickAt (c.x);
        EXPECT_EQ (zoom(), c.to);
        EXPECT_EQ (follower.steps, juce::Array<int> (c.step));
    }
}

TEST_F (ZoomerClicks, ADragMovesTheZoomAndNeverSteps)
{
    const auto down = mouseAt (zoomer(), { 10.0f, 25.0f });
    zoomer().mouseDown (down);
    zoomer().mouseDrag (mouseAt (zoomer(), { -95.0f, 25.0f }, true)); // (95 - 5) / 100
    EXPECT_DOUBLE_EQ (zoom(), 8.9);
    zoomer().mouseDrag (mouseAt (zoomer(), { 55.0f, 25.0f }, true));  // (5 - 55) / 100, from the start
    // This is 8.0 - 0.5; adding to the 8.9 of the previous drag would give 8.4.
    EXPECT_DOUBLE_EQ (zoom(), 7.5);
    zoomer().mouseUp (mouseAt (zoomer(), { 55.0f, 25.0f }, true));

    EXPECT_DOUBLE_EQ (zoom(), 7.5);
    EXPECT_TRUE (follower.steps.isEmpty());

    // The drag is over: the next click steps again.
    clickAt (10.0f);
    EXPECT_DOUBLE_EQ (zoom(), 15.0);
    EXPECT_EQ (follower.steps, juce::Array<int> (0));

    zoomer().getZoomValue() = 1.2;
    zoomer().mouseDown (down);
    zoomer().mouseDrag (mouseAt (zoomer(), { 99.0f, 25.0f }, true));
    // Here (5 - 99) / 100 is -0.94, so 1.2 would fall to 0.26 and is held at 1.
    EXPECT_DOUBLE_EQ (zoom(), 1.0);
}

TEST_F (ZoomerClicks, AListenerThatLeavesIsNotToldAndItsZoomerGoesWithIt)
{
    follower.detachFromZoomer();
    clickAt (10.0f);
    EXPECT_TRUE (follower.steps.isEmpty());
    follower.attachToZoomer();
    // Attaching twice registers once: the click below records a single step.
    follower.attachToZoomer();
    clickAt (10.0f);
    EXPECT_EQ (follower.steps.size(), 1);

    juce::Component::SafePointer<Zoomer> owned;
    {
        Follower another (new Zoomer (&controller, &gui));
        owned = another.getZoomer();
        EXPECT_NE (owned.getComponent(), nullptr);
    }
    EXPECT_EQ (owned.getComponent(), nullptr);
}
