/*
 * Covers the ruler on a single thread: its size and mapping, the slider's range, drags, loop
 * thumbs, recording, clicks and painting. Drags are played by calling the content's slider
 * callbacks around a setValue(), in the order press, move, release. Transport changes are followed
 * by drain() before the slider is read, as they reach it through the message queue.
 */
#include "TimelineRulerFixture.h"
#include "Program/Selector.h"

TEST_F (TimelineRulerFixture, TheContentIsZoomTimesTheViewWideAndAsHighAsTheView)
{
    // 6400 px is 800 px at a starting zoom of 8. The mapping is narrower than the content by a
    // margin on both sides.
    EXPECT_EQ (content().getBounds(), juce::Rectangle<int> (0, 0, 6400, 30));
    EXPECT_EQ (content().getMapping().width, 6400 - 2 * content().getMargin());

    content().getZoomValue() = 4.0;
    EXPECT_EQ (content().getWidth(), 3200);
    EXPECT_EQ (content().getHeight(), 30);
}

TEST_F (TimelineRulerFixture, TheSliderSpansTheDurationInSecondsWithTenMillionSteps)
{
    struct Case { juce::int64 duration; double maximum, interval; };
    // The interval in seconds is the duration in milliseconds divided by 10,000,000. For 120000 ms
    // that is 0.012 s, so 10,000 steps of 12 ms cover the 120 s.
    const Case cases[] { { 120000, 120.0, 0.012 }, { 5000, 5.0, 0.0005 } };

    for (const auto& c : cases)
    {
        transport().getTotalDurationValue() = juce::var (c.duration);
        drain();
        EXPECT_DOUBLE_EQ (slider().getMaximum(), c.maximum) << c.duration;
        EXPECT_DOUBLE_EQ (slider().getInterval(), c.interval) << c.duration;
        EXPECT_EQ (content().getMapping().end, c.duration);
    }
}

TEST_F (TimelineRulerFixture, ADragThatEndsWhereItBeganLeavesPlaybackRunningAndOneThatMovesSeeksOnce)
{
    Starts starts (&transport());
    transport().play();
    ticks (3);
    drain();
    // play() has itself been counted as a start, so the count is cleared before the drags.
    starts.count = 0;

    // Unmoved: no seek, and playback goes on.
    content().sliderDragStarted (&slider());
    const auto shownAtPress = sliderMs();
    ticks (3);
    drain();
    EXPECT_EQ (sliderMs(), shownAtPress) << "the slider stays under the pointer while dragging";
    content().sliderDragEnded (&slider());
    EXPECT_EQ (starts.count, 0);
    EXPECT_TRUE (transport().isPlaying());
    const auto before = transport().computeCurrentTime();
    ticks (3);
    EXPECT_GT (transport().computeCurrentTime(), before);

    // Moved: one seek to where it was let go.
    content().sliderDragStarted (&slider());
    // 30 s is exactly 2500 steps of 12 ms, so the slider's rounding does not shift it. The clock
    // stands still from here on, which allows the exact comparison with 30000 although playback is
    // running.
    slider().setValue (30.0, juce::sendNotificationSync);
    content().sliderDragEnded (&slider());
    EXPECT_EQ (starts.count, 1);
    EXPECT_TRUE (transport().isPlaying());
    EXPECT_EQ (transport().computeCurrentTime(), 30000);
    drain();
    EXPECT_EQ (sliderMs(), 30000);
}

TEST_F (TimelineRulerFixture, ReleasingTheLoopThumbsWritesWholeMillisecondsAndMovingOnlyThePositionLeavesTheLoop)
{
    ASSERT_TRUE (transport().isLoopEnabled());
    ASSERT_EQ (slider().getSliderStyle(), juce::Slider::ThreeValueHorizontal);

    content().sliderDragStarted (&slider());
    // Moves the middle thumb alone; the release must not write the loop range back changed.
    slider().setValue (10.0, juce::sendNotificationSync);
    content().sliderDragEnded (&slider());
    EXPECT_EQ (transport().getLoopStart(), 0);
    EXPECT_EQ (transport().getLoopEnd(), 120000);

    content().sliderDragStarted (&slider());
    // Both ends are whole numbers of 12 ms steps, 400 and 7500, so 4800 and 90000 can be expected
    // exactly.
    slider().setMinAndMaxValues (4.8, 90.0, juce::sendNotificationSync);
    content().sliderDragEnded (&slider());
    drain();

    const auto start = transport().getLoopStartValue().getValue();
    EXPECT_TRUE (start.isInt64()) << "the loop start Value holds an int64";
    EXPECT_EQ ((juce::int64) start, 4800);
    EXPECT_EQ (transport().getLoopEnd(), 90000);
}

TEST_F (TimelineRulerFixture, RecordingDisablesTheSliderAndTheLoopSwitchPicksItsThumbs)
{
    transport().startRecording();
    drain();
    EXPECT_FALSE (slider().isEnabled());
    // The loop is still enabled here, yet recording takes its thumbs away; they come back when
    // recording stops.
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::LinearHorizontal);

    transport().stopRecording();
    drain();
    EXPECT_TRUE (slider().isEnabled());
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::ThreeValueHorizontal);

    transport().setLoopEnabled (false);
    drain();
    EXPECT_EQ (slider().getSliderStyle(), juce::Slider::LinearHorizontal);
}

TEST_F (TimelineRulerFixture, ClickingTheRulerShowsTheTransport)
{
    content().mouseUp (mouseAt (content(), { 20.0f, 10.0f }));
    EXPECT_EQ (controller.getSelector().getLastSelected(), static_cast<Selectable*> (&transport()));
}

TEST_F (TimelineRulerFixture, TheRulerPaintsItsClockAndMusicalGrids)
{
    transport().setCurrentTime (4000);
    drain();

    struct Case { int format; const char* name; double grid; };
    // The clock grid agrees with the rule of 10 to 100 px a step: 120 s over nearly 6400 px makes
    // one second about 53 px, while ten seconds would be over 500.
    for (const auto& [format, name, grid] : { Case { 1, "timeline-ruler-clock", 1000.0 }, Case { 2, "timeline-ruler-musical", 125.0 } })
    {
        transport().setTimeFormat (format);
        drain();
        const auto image = paint (*ruler);
        writeScreenshot (image, name);
        EXPECT_EQ (image.getPixelAt (3, 15), juce::Colour (0x00000000)) << "the margin stays clear";
        EXPECT_NE (image.getPixelAt (400, 5), juce::Colour (0x00000000));
        EXPECT_EQ ((double) transport().getGridValue().getValue(), grid) << "the step the lanes snap to";
    }
}
