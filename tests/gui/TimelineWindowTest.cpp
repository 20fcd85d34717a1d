/*
 * Tests how the timeline window ties its parts together: the ruler, the state lane background, the
 * scroll bar, the indicator line, the zoomer and the format rows. Setting the ruler's slider with
 * a synchronous notification stands for a moving play position, and the window reacts within that
 * call. Values set on the transport go through the message queue instead, so those tests drain
 * before they look, and some check that nothing moved earlier.
 */
#include "TimelineWindowFixture.h"

#include "GUI/Components/CommonComponents/Zoomer.h"
#include "Operations/Commands/CommandManager.h"
#include "support/MessageLoop.h"

TEST_F (TimelineWindowFixture, TheIndicatorShowsOnlyOverTheVisibleRuler)
{
    // The indicator stands at p + treeWidth() + 2, so this last visible position puts it at the
    // window's width minus one tree width. One pixel more must hide it.
    const auto lastVisible = window->getWidth() - 2 * treeWidth() - 2;
    struct Case { int p; bool visible; };

    for (auto c : { Case { -1, false }, Case { 0, true }, Case { 300, true },
                    Case { lastVisible, true }, Case { lastVisible + 1, false } })
    {
        SCOPED_TRACE (c.p);
        placeAt (c.p);
        EXPECT_EQ (window->getIndicator().isVisible(), c.visible);
        // Checked for the hidden cases as well: the indicator is placed even when it is not shown.
        EXPECT_EQ (window->getIndicator().getX(), c.p + treeWidth() + 2);
        EXPECT_EQ (window->getIndicator().getWidth(), 1);
    }
}

TEST_F (TimelineWindowFixture, FollowScrollMovesTheViewByTheOvershootOnlyWhilePlaying)
{
    transport().getFollowScrollValue() = true;
    transport().getZoomValue() = 8.0;
    drain();
    const auto contentWidth = ruler().getContent()->getWidth();
    // Leaves room for the last step of the test, which places the position three ruler widths into
    // the content.
    ASSERT_GT (contentWidth, 3 * ruler().getWidth());
    // A position one and a half ruler widths into the content.
    const auto seconds = (double) transport().getTotalDuration() / 1000.0 * 1.5 * ruler().getWidth() / contentWidth;
    const auto pixelOf = [this] { return (int) slider().getPositionOfValue (slider().getValue()); };

    slider().setValue (seconds, juce::sendNotificationSync);
    EXPECT_EQ (bar().getCurrentRangeStart(), 0.0) << "stopped: the view stays";
    EXPECT_FALSE (window->getIndicator().isVisible());

    transport().play();
    drain();
    // Half a second further on, because a slider does not notify when it is set to the value it
    // already has.
    slider().setValue (seconds + 0.5, juce::sendNotificationSync);
    const auto overshoot = pixelOf();
    // The view started at 0, so it scrolls by the whole pixel position. That brings the play
    // position to the ruler's left edge, where the indicator is expected below.
    EXPECT_EQ ((int) bar().getCurrentRangeStart(), overshoot) << "moved by the position past the ruler's left";
    EXPECT_EQ (ruler().getViewport().getViewPositionX(), overshoot);
    EXPECT_EQ (window->getStateLaneBackground().getViewport().getViewPositionX(), overshoot);
    EXPECT_EQ (window->getIndicator().getX(), treeWidth() + 2);
    EXPECT_TRUE (window->getIndicator().isVisible());

    transport().getFollowScrollValue() = false;
    // Playback is still running, so it is the switch alone that keeps the view in place.
    slider().setValue (seconds * 2.0, juce::sendNotificationSync);
    EXPECT_EQ ((int) bar().getCurrentRangeStart(), overshoot) << "follow-scroll off";
    transport().stop();
    drain();
}

TEST_F (TimelineWindowFixture, RecordingGrowsTheDurationByAQuarterPastEightyPercent)
{
    struct Case { juce::int64 duration, position; bool recording; juce::int64 expected; };

    // Positions clear of 80 %: the slider rounds to its interval.
    for (auto c : { Case { 120000, 95000, true, 120000 }, Case { 120000, 97000, true, 150000 },
                    Case { 150000, 121000, true, 187500 }, Case { 120000, 110000, false, 120000 } })
    {
        SCOPED_TRACE (c.position);
        transport().getTotalDurationValue() = c.duration;
        // The slider's range has to follow the new duration first, or a position beyond the old
        // maximum would be cut to it.
        drain();

        if (c.recording)
            transport().startRecording();

        drain();

        // Recording disables the slider for the mouse, but setValue() still works and notifies.
        // The duration is read right after it, without a drain, so it has to grow within the
        // callback.
        slider().setValue ((double) c.position / 1000.0, juce::sendNotificationSync);
        EXPECT_EQ ((juce::int64) transport().getTotalDurationValue().getValue(), c.expected);

        if (c.recording)
            transport().stopRecording();

        transport().stop();
        drain();
    }
}

TEST_F (TimelineWindowFixture, TheTransportsZoomReachesBothStripsOnTheMessageThreadAndTheZoomerWritesIt)
{
    transport().getZoomValue() = 16.0;
    drain();
    EXPECT_EQ ((double) ruler().getContent()->getZoomValue().getValue(), 16.0);
    EXPECT_EQ ((double) window->getStateLaneBackground().getContent()->getZoomValue().getValue(), 16.0);
    EXPECT_EQ (ruler().getContent()->getWidth(), ruler().getWidth() * 16);
    EXPECT_EQ (bar().getMaximumRangeLimit(), (double) ruler().getContent()->getWidth());

    auto* zoomer = window->getZoomer();
    ASSERT_NE (zoomer, nullptr);
    const auto zoomIn = zoomer->getZoomInButton().getBounds().getCentre().toFloat();
    // The events go to the zoomer itself, at the centre of its button. One click doubles the zoom
    // from 16 to 32, and the strips get it by way of the transport.
    zoomer->mouseDown (mouseAt (*zoomer, zoomIn));
    zoomer->mouseUp (mouseAt (*zoomer, zoomIn));
    drain();
    EXPECT_EQ ((double) transport().getZoomValue().getValue(), 32.0);
    EXPECT_EQ ((double) ruler().getContent()->getZoomValue().getValue(), 32.0);
}

TEST_F (TimelineWindowFixture, ScrollingMovesBothStripsAndTheTransportsViewPositionMovesTheBar)
{
    transport().getZoomValue() = 8.0;
    drain();
    bar().setSingleStepSize (50.0);
    // Keeps the thumb's size and moves its start. The synchronous notification has both strips and
    // the transport updated before the next line.
    bar().setCurrentRange (100.0, bar().getCurrentRangeSize(), juce::sendNotificationSync);
    EXPECT_EQ (ruler().getViewport().getViewPositionX(), 100);
    EXPECT_EQ (window->getStateLaneBackground().getViewport().getViewPositionX(), 100);
    EXPECT_EQ (transport().getViewPosition(), 100);

    // The opposite direction: a position set on the transport waits in the queue before the bar
    // and the strips take it over.
    transport().setViewPosition (400);
    EXPECT_EQ (bar().getCurrentRangeStart(), 100.0) << "only after the hop";
    drain();
    EXPECT_EQ (bar().getCurrentRangeStart(), 400.0);
    EXPECT_EQ (ruler().getViewport().getViewPositionX(), 400);
}

TEST_F (TimelineWindowFixture, DeleteSelectionWithNothingSelectedDoesNothing)
{
    // Taken before the call, as the test asks that no action is added, whatever the transaction
    // held already.
    const auto actions = controller.getCommandManager().getUndoManager().getNumActionsInCurrentTransaction();
    window->deleteSelection();
    drain();
    EXPECT_EQ (window->getNumPendingMessages(), 0);
    EXPECT_EQ (controller.getCommandManager().getUndoManager().getNumActionsInCurrentTransaction(), actions);
    EXPECT_FALSE (controller.getCommandManager().getUndoManager().canUndo());
}

TEST_F (TimelineWindowFixture, ATimeFormatChangeRebuildsTheRowsInPlaceAndTheSameFormatKeepsThem)
{
    auto* tempo = window->getTempoRow();
    auto* time = window->getTimeRow();
    // Copied now because the row is replaced later. The old row pointers are compared after that
    // but not dereferenced.
    const auto bounds = time->getBounds();

    // Writing the format already in force must not rebuild the rows, so the same object is
    // expected after the drain.
    transport().setTimeFormat (transport().getTimeFormat());
    drain();
    EXPECT_EQ (window->getTimeRow(), time);

    transport().setTimeFormat (GlobalTransport::barsBeatsSixteenths);
    EXPECT_EQ (window->getTimeRow(), time) << "only after the hop";
    drain();
    EXPECT_NE (window->getTempoRow(), tempo);
    EXPECT_NE (window->getTimeRow(), time);
    EXPECT_EQ (window->getTimeRow()->getBounds(), bounds);
}

TEST_F (TimelineWindowFixture, TheLaneChoiceButtonAndTheTransportFollowEachOther)
{
    transport().setLaneChoice (2);
    drain();
    EXPECT_EQ (window->getLaneChoiceButton().getButtonText(), "Offset");
    EXPECT_FALSE (window->getLaneChoiceButton().getToggleState());

    // The click takes effect within the call: the transport's choice and the button's text are
    // both read without a drain.
    clickButton (window->getLaneChoiceButton());
    EXPECT_EQ (transport().getLaneChoice(), 1);
    EXPECT_EQ (window->getLaneChoiceButton().getButtonText(), "Current");
}

TEST_F (TimelineWindowFixture, ThePagePaintsInClockAndMusicalFormat)
{
    struct Case { int format; const char* name; };

    for (auto c : { Case { GlobalTransport::hoursMinutesSeconds, "timeline-window-clock" },
                    Case { GlobalTransport::barsBeatsSixteenths, "timeline-window-musical" } })
    {
        transport().setTimeFormat (c.format);
        // At 120 bpm in 4/4, 5250 ms is two bars, two beats and two sixteenths, or 3::3::3, so no
        // field of the musical time is at its starting value.
        transport().setCurrentTime (5250);
        drain();
        MessageLoop::pumpFor (50);   // the rows' fields repaint asynchronously
        auto image = paint (*window);
        EXPECT_TRUE (window->getIndicator().isVisible());
        writeScreenshot (image, c.name);
    }
}
