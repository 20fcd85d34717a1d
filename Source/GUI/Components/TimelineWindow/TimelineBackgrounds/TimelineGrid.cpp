/*
 * Computes positions, grid steps and label text from its arguments alone and keeps no state. Both
 * conversions clamp their input and cope with an empty mapping, so the step choosers can measure a
 * step by converting start plus its length. A step that reaches past the end therefore measures as
 * the full width.
 */
#include "TimelineGrid.h"

namespace TimelineGrid
{
    juce::int64 Mapping::timeForX (int x) const noexcept
    {
        // Keeps the division below from a zero width.
        if (width <= 0)
            return start;

        const auto fraction = (double) juce::jlimit (0, width, x) / (double) width;
        // With 0 to 10000 ms over 1000 px, x 250 gives 2500 ms; fractions of a millisecond are cut
        // off.
        return start + (juce::int64) ((double) duration() * fraction);
    }

    int Mapping::xForTime (juce::int64 t) const noexcept
    {
        // Guards the division by the duration and keeps the limits for jlimit in order.
        if (end <= start)
            return 0;

        const auto fraction = (double) (juce::jlimit (start, end, t) - start) / (double) duration();
        return (int) (fraction * (double) juce::jmax (0, width));
    }

    ClockStep chooseClockStep (const Mapping& mapping) noexcept
    {
        // Starts from one second and moves by factors of 10. Over 1000 px, a range of 2000 ms
        // gives 500 px, so the step drops to 100 ms at 50 px; a range of 600000 ms gives 1 px, so
        // it grows to 10000 ms at 16 px.
        ClockStep step { mapping.xForTime (mapping.start + 1000), 1000 };
        auto recompute = [&] { step.stepPx = mapping.xForTime (mapping.start + step.stepMs); };

        // The limit of 11 lets 100 ms become 10 ms but stops 10 ms from becoming 1.
        while (step.stepPx > 100 && step.stepMs >= 11)
        {
            step.stepMs /= 10;
            recompute();
        }

        // A strip under 10 px never reaches 10 px: stop once a step covers the whole range.
        while (step.stepPx < 10 && step.stepMs < mapping.duration())
        {
            step.stepMs *= 10;
            recompute();
        }

        return step;
    }

    int labelEveryFor (int stepPx) noexcept
    {
        // Aims at a label about every 100 px, rounded up to a readable count: steps of 50 px give
        // 2, 30 px give 3 and so 5, 16 px give 6 and so 10.
        const auto every = stepPx > 0 ? 100 / stepPx : 0;

        if (every == 0)                 return 1;
        if (every == 3 || every == 4)   return 5;
        if (every >= 6)                 return 10;
        return every;
    }

    MusicalStep chooseMusicalStep (const Mapping& mapping, const Tempo& tempo, int cellSize) noexcept
    {
        MusicalStep step;

        if (! tempo.isDrawable())
            return step;

        auto pxOf = [&] (double ms) { return mapping.xForTime (mapping.start + (juce::int64) ms); };
        step.pxSixteenth = pxOf (tempo.msPerSixteenth);
        step.pxBeat = pxOf (tempo.msPerBeat);
        step.pxBar = pxOf (tempo.msPerBar);
        step.stepMs = tempo.msPerSixteenth;

        // With a cellSize of 20, beats of 10 px and bars of 40 px give a step of 2 beats.
        if (step.pxSixteenth < cellSize)
        {
            if (step.pxBeat >= cellSize)
                step.stepMs = tempo.msPerBeat;
            else if (step.pxBar >= cellSize)
                step.stepMs = 2.0 * tempo.msPerBeat;
        }

        if (mapping.width != 0 && step.pxBar < cellSize)
        {
            // A bar that measures 0 px would keep the loop below from ever ending. With bars of 6
            // px and a cellSize of 20, the loop stops at 4 bars, 24 px.
            step.pxBar = juce::jmax (1, step.pxBar);
            int bars = 2;

            while (step.pxBar * bars < cellSize)
                ++bars;

            step.stepMs = bars * tempo.msPerBar;
        }

        return step;
    }

    juce::String formatClockTime (juce::int64 ms)
    {
        // Each part is taken less the larger units: 3661005 ms gives 1:01:01:05.
        const auto hours = ms / 3600000;
        const auto minutes = ms / 60000 - hours * 60;
        const auto seconds = ms / 1000 - (ms / 60000) * 60;
        const auto millis = ms % 1000;

        auto part = [] (juce::int64 n) { return (n < 10 ? ":0" : ":") + juce::String (n); };
        auto text = juce::String (hours) + part (minutes) + part (seconds);

        if (millis != 0)
            text << part (millis);

        return text;
    }

    juce::String formatMusicalTime (juce::int64 ms, const Tempo& tempo)
    {
        // Also keeps the divisors below at 1 or more, so that neither the divisions nor the
        // remainders meet a zero.
        if (! tempo.isDrawable())
            return {};

        // With bars of 2000 ms, beats of 500 and sixteenths of 125, 2625 ms gives 2::2::2.
        const auto bar = (int) ((double) ms / tempo.msPerBar) + 1;
        const auto beat = (int) ((double) (ms % (int) tempo.msPerBar) / tempo.msPerBeat) + 1;
        const auto sixteenth = (int) ((double) (ms % (int) tempo.msPerBeat) / tempo.msPerSixteenth) + 1;
        return juce::String (bar) + "::" + juce::String (beat) + "::" + juce::String (sixteenth);
    }
}
