#pragma once

#include <juce_core/juce_core.h>

/** The time axis of the timeline's strips as pure functions: the mapping between
    milliseconds and pixels over a mapped width, the choice of grid steps and the grid
    labels. Any thread. */
namespace TimelineGrid
{
    /** start .. end ms over 0 .. width px (the strip's width less its margins). */
    struct Mapping
    {
        juce::int64 start = 0, end = 0;
        int width = 0;

        /** The time at x, x clamped to 0 .. width; start when nothing is mapped. */
        juce::int64 timeForX (int x) const noexcept;
        /** The x of t, t clamped to start .. end; 0 when the range is empty. */
        int xForTime (juce::int64 t) const noexcept;
        juce::int64 duration() const noexcept { return end - start; }
    };

    struct ClockStep
    {
        int stepPx = 0;
        juce::int64 stepMs = 1000;
    };

    /** A power of 10 ms, never below 10 ms, spanning 10 to 100 px where the mapping
        allows. On a strip too narrow for 10 px the step stops growing at the duration. */
    ClockStep chooseClockStep (const Mapping& mapping) noexcept;

    /** How many clock steps lie between two labelled lines: 1, 2, 5 or 10. */
    int labelEveryFor (int stepPx) noexcept;

    /** The transport's tempo in milliseconds. */
    struct Tempo
    {
        double msPerSixteenth = 125.0, msPerBeat = 500.0, msPerBar = 2000.0;

        /** Steps shorter than 1 ms give no grid. */
        bool isDrawable() const noexcept { return msPerSixteenth >= 1.0 && msPerBeat >= 1.0 && msPerBar >= 1.0; }
    };

    struct MusicalStep
    {
        int pxSixteenth = 0, pxBeat = 0, pxBar = 0;
        double stepMs = 0.0;   // 0 when the tempo gives no grid
    };

    /** The sixteenth, the beat, 2 beats or a number of bars: the first that spans at least
        cellSize px. */
    MusicalStep chooseMusicalStep (const Mapping& mapping, const Tempo& tempo, int cellSize) noexcept;

    /** "h:mm:ss", with ":ms" when the milliseconds are not 0 (0:00:01:05 at 1005 ms). */
    juce::String formatClockTime (juce::int64 ms);

    /** "bar::beat::sixteenth", each from 1 (1::1::1 at 0 ms); empty when the tempo gives no grid. */
    juce::String formatMusicalTime (juce::int64 ms, const Tempo& tempo);
}
