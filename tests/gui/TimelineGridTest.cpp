/*
 * Checks the arithmetic behind the timeline's grids by plain function calls, with no window or
 * transport. The tests walk tables of inputs and expected results. A Mapping lays a time range
 * over a strip's width in pixels; the clock and musical steps are then chosen from such a mapping,
 * so its clamping shows up in their results too.
 */
#include "GUI/Components/TimelineWindow/TimelineBackgrounds/TimelineGrid.h"

#include <gtest/gtest.h>

using namespace TimelineGrid;

namespace
{
    const Tempo fourFour;   // 120 bpm in 4/4: sixteenth 125 ms, beat 500 ms, bar 2000 ms
}

TEST (TimelineGridTest, ClockTimesShowHoursMinutesSecondsAndOnlyNonZeroMilliseconds)
{
    // The millisecond part is padded to two digits, not three: 5 ms shows as 05, 50 ms as 50 and
    // 999 ms as 999.
    const std::pair<juce::int64, const char*> cases[] {
        { 0, "0:00:00" }, { 1000, "0:00:01" }, { 1005, "0:00:01:05" }, { 1050, "0:00:01:50" },
        { 600000, "0:10:00" }, { 3723004, "1:02:03:04" }, { 59999, "0:00:59:999" },
    };

    for (const auto& [ms, text] : cases)
        EXPECT_EQ (formatClockTime (ms), text) << ms;
}

TEST (TimelineGridTest, MusicalTimesCountBarsBeatsAndSixteenthsFromOne)
{
    // 625 ms is one beat of 500 ms plus one sixteenth of 125 ms, and counting starts at one, hence
    // 1::2::2.
    const std::pair<juce::int64, const char*> cases[] {
        { 0, "1::1::1" }, { 2000, "2::1::1" }, { 4000, "3::1::1" }, { 625, "1::2::2" }, { 1875, "1::4::4" },
    };

    for (const auto& [ms, text] : cases)
        EXPECT_EQ (formatMusicalTime (ms, fourFour), text) << ms;

    EXPECT_EQ (formatMusicalTime (1000, { 0.1, 0.4, 0.8 }), "") << "steps under 1 ms divide by zero";
}

TEST (TimelineGridTest, TheMappingClampsAndNeverDividesByZero)
{
    // x is turned into time and t into xOfT, so one row checks both directions. Over 1000 ms and
    // 2000 px, x 1000 gives 500 ms and t 250 gives 500 px. Input outside the strip or range lands
    // on the nearer end.
    struct Case { Mapping mapping; int x; juce::int64 time; juce::int64 t; int xOfT; };
    const Case cases[] {
        { { 0, 1000, 2000 }, 1000, 500, 250, 500 },
        { { 0, 1000, 2000 }, -5, 0, -1, 0 },
        { { 0, 1000, 2000 }, 3000, 1000, 2000, 2000 },
        { { 0, 1000, 2000 }, 2000, 1000, 1000, 2000 },
        { { 0, 1000, 0 }, 10, 0, 500, 0 },          // nothing mapped
        { { 0, 1000, -4 }, 10, 0, 500, 0 },         // a strip narrower than its margins
        { { 500, 500, 300 }, 100, 500, 500, 0 },    // an empty range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mapping.start) + ".." + juce::String (c.mapping.end) + " over " + juce::String (c.mapping.width));
        EXPECT_EQ (c.mapping.timeForX (c.x), c.time);
        EXPECT_EQ (c.mapping.xForTime (c.t), c.xOfT);
    }
}

TEST (TimelineGridTest, TheClockStepIsAPowerOfTenSpanningTenToAHundredPixelsAndAlwaysEnds)
{
    struct Case { juce::int64 duration; int width; juce::int64 stepMs; int stepPx; };
    // The pixel size is cut to a whole number and held to the strip: 1000000 ms of 120000 ms over
    // 5 px would come to 41 px, but 5 is expected.
    const Case cases[] {
        { 1000, 2000, 10, 20 },              // 1000 ms over 2000 px: 100 ms is still 200 px
        { 100, 2000, 10, 200 },              // never below 10 ms, even above 100 px
        { 120000, 8000, 1000, 66 },
        { 120000, 500, 10000, 41 },
        { 1000, 5, 1000, 5 },                // under 10 px: stops at the duration
        { 120000, 5, 1000000, 5 },
        { 120000, 0, 1000000, 0 },
        { 0, 100, 1000, 0 },
    };

    for (const auto& c : cases)
    {
        const auto step = chooseClockStep ({ 0, c.duration, c.width });
        EXPECT_EQ (step.stepMs, c.stepMs) << c.duration << " ms over " << c.width << " px";
        EXPECT_EQ (step.stepPx, c.stepPx) << c.duration << " ms over " << c.width << " px";
    }
}

TEST (TimelineGridTest, LabelsFallOnEveryOneTwoFiveOrTenSteps)
{
    // The rows fit 100 / stepPx in whole numbers, raised to the next of 1, 2, 5 or 10: 34 gives 2,
    // 33 gives 3 and so 5, and 5 gives 20, held at 10. Zero pixels must give 1 instead of a
    // division.
    const std::pair<int, int> cases[] {
        { 100, 1 }, { 51, 1 }, { 50, 2 }, { 34, 2 }, { 33, 5 }, { 25, 5 }, { 20, 5 }, { 16, 10 }, { 10, 10 },
        { 5, 10 }, { 0, 1 },
    };

    for (const auto& [stepPx, every] : cases)
        EXPECT_EQ (labelEveryFor (stepPx), every) << stepPx;
}

TEST (TimelineGridTest, TheMusicalStepIsTheFirstOfSixteenthBeatTwoBeatsOrBarsThatSpansACell)
{
    struct Case { int width; double stepMs; int pxBar; };
    // The range holds 60 bars of 2000 ms, so 1200 px gives 20 px a bar. The bar width is cut to
    // whole pixels before bars are counted: 100 px gives 1 px a bar, hence 50 bars or 100000 ms.
    const Case cases[] {
        { 48000, 125.0, 800 },     // a sixteenth spans 50 px
        { 12000, 500.0, 200 },     // a beat spans 50 px
        { 3000, 1000.0, 50 },      // a bar spans 50 px: 2 beats
        { 1200, 6000.0, 20 },      // 3 bars make 60 px
        { 100, 100000.0, 1 },
        { 0, 125.0, 0 },           // nothing mapped: no bar search
    };

    for (const auto& c : cases)
    {
        const auto step = chooseMusicalStep ({ 0, 120000, c.width }, fourFour, 50);
        EXPECT_DOUBLE_EQ (step.stepMs, c.stepMs) << c.width;
        EXPECT_EQ (step.pxBar, c.pxBar) << c.width;
    }

    EXPECT_EQ (chooseMusicalStep ({ 0, 120000, 1000 }, { 0.5, 2.0, 8.0 }, 50).stepMs, 0.0) << "a sixteenth under 1 ms";
}
