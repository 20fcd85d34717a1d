/*
 * Draws a time grid whose width is view width times zoom, in clock or musical units as the
 * transport's format says. Size, zoom and duration live in Values, and a change to one of them
 * reaches valueChanged, which resizes the component. Duration changes from the transport are first
 * parked in pendingDuration and written to their Value in a hop. Painting walks the milliseconds
 * of the clip area, and also publishes the grid step to the transport.
 */
#include "TimelineBaseComponent.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"
#include "SettingsModel.h"

namespace
{
    const juce::Colour bandColour { XandrelColours::timelineBand };
    constexpr int labelWidth = 100;
}

// The controller and its settings model must exist, since the font is read from them; the
// transport and the window controller may be null.
TimelineBaseComponent::TimelineBaseComponent (Controller* c, GlobalTransport* globalTransport, TimelineWindowController* wc)
    : GlobalTransport::Listener (globalTransport),
      TimelineWindowController::Listener (wc),
      controller (c),
      windowController (wc),
      cellSize (cellSizeOf (c)),
      font (c->getSettingsModel()->getPlainFont()),
      end (globalTransport != nullptr ? globalTransport->getTotalDuration() : GlobalTransport::defaultDuration),
      zoom (ScopedLockingValueSource::makeValue (8.0)),
      duration (ScopedLockingValueSource::makeValue()),
      viewWidth (ScopedLockingValueSource::makeValue()),
      viewHeight (ScopedLockingValueSource::makeValue()),
      pendingDuration (end),
      durationHop (*c, [this] { duration = juce::var (pendingDuration.load()); }),
      repaintHop (*c, [this] { repaint(); })
{
    // Written before the listeners are attached, so it doesn't call valueChanged during
    // construction.
    duration = juce::var (end);

    // Own Values over locked sources: they notify at once, on the message thread that writes them.
    for (auto* v : { &zoom, &duration, &viewWidth, &viewHeight })
        ValueListeners::attach (*v, this);

    if (windowController != nullptr)
        windowController->addChangeListener (this);
}

TimelineBaseComponent::~TimelineBaseComponent()
{
    // Detaches while pendingDuration and the hops still exist, because a transport callback writes
    // to both.
    detachFromTransport();

    if (windowController != nullptr && getWindowController() != nullptr)
        windowController->removeChangeListener (this);

    for (auto* v : { &zoom, &duration, &viewWidth, &viewHeight })
        ValueListeners::detach (*v, this);
}

void TimelineBaseComponent::totalDurationChanged (juce::int64 ms)
{
    // Any engine thread: the duration Value is written in the hop.
    pendingDuration = ms;
    // The hop reads pendingDuration when it runs, so if two durations arrive before it, the later
    // one is written.
    durationHop.set();
}

void TimelineBaseComponent::valueChanged (juce::Value& value)
{
    // The Value passed in is matched by its source, as it need not be the same object as the
    // member.
    if (value.refersToSameSourceAs (viewWidth) || value.refersToSameSourceAs (zoom)
        || value.refersToSameSourceAs (duration))
        updateSize();
    else if (value.refersToSameSourceAs (viewHeight))
        setSize (getWidth(), (int) viewHeight.getValue());   // the width came first and found no height yet
}

void TimelineBaseComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != nullptr && source == windowController)
        repaint();
}

void TimelineBaseComponent::updateSize()
{
    // Taken over before the early return below, because a new duration usually leaves the width as
    // it was.
    end = (juce::int64) duration.getValue();
    const auto newWidth = (double) viewWidth.getValue() * (double) zoom.getValue();

    if (newWidth == (double) getWidth())
        return;

    const auto height = (int) viewHeight.getValue();

    // First sizing, or no parent to centre in: start at the left edge. The zero check also guards
    // the division below.
    if (getWidth() == 0 || getParentComponent() == nullptr)
    {
        setBounds (0, 0, (int) newWidth, height);
        return;
    }

    // Keep the time under the middle of the parent where it is.
    const auto parentWidth = (double) getParentWidth();
    // Scales the middle's distance from the left edge, then takes half the parent off again. With
    // a parent 1000 wide, x at -2000 and the width going from 8000 to 16000: (2000 + 500) / 8000 *
    // 16000 - 500 = 4500, so x becomes -4500, and the middle stays at 0.3125 of the width.
    const auto newX = -(int) ((std::abs ((double) getX()) + parentWidth * 0.5) / getWidth() * newWidth - parentWidth * 0.5);
    setBounds (newX, 0, (int) newWidth, height);
}

TimelineGrid::Tempo TimelineBaseComponent::getTempo() const
{
    auto* globalTransport = getTransport();

    // Without a transport the tempo is a default one.
    if (globalTransport == nullptr)
        return {};

    return { globalTransport->getMillisecondsPerSixteenth(), globalTransport->getMillisecondsPerBeat(),
             globalTransport->getMillisecondsPerBar() };
}

void TimelineBaseComponent::chooseMusicalStep()
{
    musicalStep = TimelineGrid::chooseMusicalStep (getMapping(), getTempo(), cellSize);
}

void TimelineBaseComponent::paint (juce::Graphics& g)
{
    // Must come before paintMusicalGrid, which reads the stored step; choosing it on each paint
    // keeps it in line with the current width and tempo.
    chooseMusicalStep();

    g.setColour (backgroundColour);
    // The background stops one pixel inside the margin on both sides.
    g.fillRoundedRectangle (juce::Rectangle<int> (margin + 1, 0, getWidth() - 2 - 2 * margin, getHeight()).toFloat(), 2.0f);

    // The clip area sets the range of the grid loops, which make one pass per millisecond, so a
    // small repaint does less work.
    const auto clip = g.getClipBounds();
    const auto t0 = getTimeForX (clip.getX());
    const auto t1 = getTimeForX (clip.getRight());
    auto* globalTransport = getTransport();
    const auto format = globalTransport != nullptr ? globalTransport->getTimeFormat() : 0;

    if (format == GlobalTransport::hoursMinutesSeconds)
        paintClockGrid (t0, g, t1, getHeight());
    else if (format == GlobalTransport::barsBeatsSixteenths)
        paintMusicalGrid (t0, g, t1, getHeight());
}

juce::Colour TimelineBaseComponent::gridColour (float alpha) const
{
    // Maps 0 to 1 onto 0 to 255, so 0.5 gives 128. The limit keeps a value above 1 from wrapping
    // round in the 8-bit cast.
    return juce::Colour (XandrelColours::black).withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)));
}

void TimelineBaseComponent::drawTick (juce::Graphics& g, int x, int height, float divisor, float alpha)
{
    g.setColour (gridColour (alpha));
    // Ticks hang from the top edge, and a larger divisor makes a shorter one: height 40 with
    // divisor 2 draws from 0 to 20.
    g.drawVerticalLine (x, 0.0f, (float) height / divisor);
}

void TimelineBaseComponent::drawMajorLabel (juce::Graphics& g, const juce::String& text, int x, int height)
{
    if (showLabels)
    {
        g.setColour (gridColour (alphaMajor));
        g.drawText (text, x + 4, height / 2, labelWidth, height / 2, juce::Justification::bottomLeft, false);
    }

    // Drawn outside the label check, so a grid with hidden labels keeps its ticks.
    drawTick (g, x, height, divisorCoarse, alphaCoarse);
}

void TimelineBaseComponent::drawTimeLabel (juce::Graphics& g, juce::int64 time, int x, int y)
{
    g.drawText (TimelineGrid::formatClockTime (time), x, y, labelWidth, 25, juce::Justification::topLeft, false);
}

void TimelineBaseComponent::paintClockGrid (juce::int64 t0, juce::Graphics& g, juce::int64 t1, int height)
{
    if (getWidth() == 0)
        return;

    const auto step = TimelineGrid::chooseClockStep (getMapping());

    // Published before the width check, so the transport gets the step even when the grid is too
    // narrow to draw.
    if (auto* globalTransport = getTransport())
        globalTransport->getGridValue() = juce::var (step.stepMs);

    if (step.stepPx < 10)
        return;   // too narrow for a grid

    const auto labelEvery = TimelineGrid::labelEveryFor (step.stepPx);
    // With a step of 1000 ms and a label on every fifth, majorMs is 5000: 1000 to 4000 get plain
    // ticks, and 5000 gets a full line.
    const auto majorMs = labelEvery * step.stepMs;
    const auto bandWidth = (float) getXForTime (majorMs);
    // A step of 1 ms would halve to 0, and the modulus in the loop would divide by zero.
    const auto halfStep = juce::jmax ((juce::int64) 1, step.stepMs / 2);
    bool previousSkipped = true;
    g.setFont (font);

    for (auto i = t0; i < t1; ++i)
    {
        const auto x = margin + getXForTime (i);

        if (i % step.stepMs == 0)
        {
            const auto k = i / step.stepMs;

            if (k % labelEvery != 0)
            {
                drawTick (g, x, height, divisorCoarse, alphaMid);
            }
            else
            {
                // Counted from time zero, not from t0, so a partial repaint picks the same bands.
                // With majorMs 5000, the bands start at 0 and 10000 but not at 5000.
                if (showBands && (i / majorMs) % 2 == 0)
                {
                    g.setColour (bandColour);
                    g.fillRoundedRectangle ((float) x, 0.0f, bandWidth, (float) height, 2.0f);
                }

                g.setColour (gridColour (alphaMajor));
                g.drawVerticalLine (x, 0.0f, (float) height);

                const auto text = TimelineGrid::formatClockTime (i);
                const auto textWidth = (int) std::ceil (font.getStringWidthFloat (text));

                if (textWidth + 5 < majorMs || previousSkipped)
                {
                    drawMajorLabel (g, text, x, height);
                    previousSkipped = false;
                }
                else
                {
                    previousSkipped = true;
                }
            }
        }

        // Half-step ticks need steps wider than 50 pixels. Whole steps pass this test too and get
        // the tick on top of their own line.
        if (showBands && step.stepPx > 50 && i % halfStep == 0)
            drawTick (g, x, height, divisorCoarse, alphaCoarse);
    }
}

void TimelineBaseComponent::paintMusicalGrid (juce::int64 t0, juce::Graphics& g, juce::int64 t1, int height)
{
    auto* globalTransport = getTransport();
    const auto tempo = getTempo();
    const auto stepMs = musicalStep.stepMs;
    const auto s = (juce::int64) stepMs;

    // A step under one millisecond truncates to 0 and could not serve as the divisor for n.
    if (globalTransport == nullptr || ! tempo.isDrawable() || s < 1)
        return;

    const auto majorEvery = (int) globalTransport->getNumeratorValue().getValue();

    // The numerator is used as a modulus below, so zero must not get through.
    if (majorEvery <= 0)
        return;

    // Index of the first step at or after t0, rounded up: with s = 500 and t0 = 1200, (1200 + 499)
    // / 500 = 3, the step at 1500 ms. The loop then raises n at each step it meets.
    auto n = t0 < 1 ? (juce::int64) 0 : (t0 + s - 1) / s;
    const auto bandWidth = getXForTime ((juce::int64) (majorEvery * stepMs)) / 2;
    g.setFont (font);
    // The transport's grid is a sixteenth here, whichever step was chosen for the labels.
    globalTransport->getGridValue() = tempo.msPerSixteenth;
    bool bandNext = true;

    for (auto i = t0; i < t1; ++i)
    {
        const auto x = margin + getXForTime (i);
        const auto d = (double) i;

        // Steps can be fractions of a millisecond while i is whole, so a remainder under 1 marks
        // the first whole millisecond at or after a step. For 187.5 that is 188 (remainder 0.5)
        // and then 375 (remainder 0); a test for zero would miss 188.
        if (std::fmod (d, stepMs) < 1.0)
        {
            if (n % majorEvery == 0)
            {
                if (showBands && bandNext)
                {
                    g.setColour (bandColour);
                    g.fillRoundedRectangle ((float) x, 0.0f, (float) bandWidth, (float) height, 2.0f);
                    bandNext = false;
                }
                else
                {
                    bandNext = true;
                }

                const auto text = TimelineGrid::formatMusicalTime (i, tempo);

                if (majorEvery * stepMs > std::ceil (font.getStringWidthFloat (text)) + 5)
                    drawMajorLabel (g, text, x, height);
            }

            ++n;
        }

        if (showBands)
        {
            // Bars, beats and sixteenths are tested separately, and a unit narrower than 10 pixels
            // is left out. Where they coincide, as at a bar's start, their ticks are drawn over
            // one another.
            if (musicalStep.pxBar >= 10 && std::fmod (d, tempo.msPerBar) < 1.0)
                drawTick (g, x, height, divisorCoarse, alphaCoarse);
            if (musicalStep.pxBeat >= 10 && std::fmod (d, tempo.msPerBeat) < 1.0)
                drawTick (g, x, height, divisorMid, alphaMid);
            if (musicalStep.pxSixteenth >= 10 && std::fmod (d, tempo.msPerSixteenth) < 1.0)
                drawTick (g, x, height, divisorFine, alphaFine);
        }
    }
}
