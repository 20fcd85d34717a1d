/*
 * Gives the time strips a common base that turns transport and size changes into a painted grid.
 * Positions and times are converted through a mapping built afresh from start, end and the current
 * width at each call, so a resize needs no stored scale to be updated. A derived strip changes the
 * look by setting the protected flags, divisors and alphas, or by overriding the grid and label
 * painters.
 */
#pragma once

#include "TimelineGrid.h"

#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "GUI/ViewHop.h"
#include "GUI/XandrelColours.h"
#include "Model/TimelineLanes/GlobalTransport.h"

#include <atomic>

/** The content of a time strip: view width × zoom wide, it maps the transport's whole
    duration onto its width less a margin at each side and paints the clock or musical
    grid the transport's time format asks for.

    Transport calls arrive on engine threads and only set hops; sizes and repaints happen
    in the hops, on the message thread. */
class TimelineBaseComponent : public juce::Component,
                              protected GlobalTransport::Listener,
                              public TimelineWindowController::Listener,
                              private juce::Value::Listener
{
public:
    /* transport may be null: the ruler passes null when the controller has no model. */
    TimelineBaseComponent (Controller* controller, GlobalTransport* transport, TimelineWindowController* windowController);
    ~TimelineBaseComponent() override;

    /* x counts from the left edge of the mapped area, not of the component, so x 0 gives start. */
    juce::int64 getTimeForX (int x) const noexcept      { return getMapping().timeForX (x); }
    int getXForTime (juce::int64 t) const noexcept      { return getMapping().xForTime (t); }
    /* A component 1014 px wide with a margin of 7 maps 1000 px. Below 14 px the width turns
       negative, which the mapping answers with start for a time and 0 for an x. */
    TimelineGrid::Mapping getMapping() const noexcept   { return { start, end, getWidth() - 2 * margin }; }

    juce::Value& getZoomValue() noexcept        { return zoom; }
    juce::Value& getDurationValue() noexcept    { return duration; }
    juce::Value& getViewWidthValue() noexcept   { return viewWidth; }
    juce::Value& getViewHeightValue() noexcept  { return viewHeight; }
    int getMargin() const noexcept              { return margin; }
    const TimelineGrid::MusicalStep& getMusicalStep() const noexcept { return musicalStep; }

    void paint (juce::Graphics& g) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

protected:
    virtual void paintClockGrid (juce::int64 t0, juce::Graphics& g, juce::int64 t1, int height);
    virtual void paintMusicalGrid (juce::int64 t0, juce::Graphics& g, juce::int64 t1, int height);
    virtual void drawTimeLabel (juce::Graphics& g, juce::int64 time, int x, int y);

    void updateSize();
    void chooseMusicalStep();
    TimelineGrid::Tempo getTempo() const;
    juce::Colour gridColour (float alpha) const;
    void drawTick (juce::Graphics& g, int x, int height, float divisor, float alpha);
    void drawMajorLabel (juce::Graphics& g, const juce::String& text, int x, int height);

    void totalDurationChanged (juce::int64 ms) override;
    void playbackSpeedChanged() override   { repaintHop.set(); }
    void timeFormatChanged (int) override  { repaintHop.set(); }
    void timeSignatureChanged() override   { repaintHop.set(); }

    void valueChanged (juce::Value& value) override;

    Controller* controller;
    TimelineWindowController* windowController;
    int cellSize;
    juce::Font font;
    juce::int64 start = 0, end;
    int margin = 7;
    juce::Value zoom, duration, viewWidth, viewHeight;

    /* Defaults only: the ruler's constructor switches the bands off and sets its own divisors and
       alphas. */
    bool showBands = true, showLabels = true;
    float divisorFine = 1.0f, divisorMid = 1.0f, divisorCoarse = 1.0f;
    float alphaFine = 0.075f, alphaMid = 0.125f, alphaCoarse = 0.25f, alphaMajor = 0.5f;
    juce::Colour backgroundColour { XandrelColours::switchOff };
    TimelineGrid::MusicalStep musicalStep;

private:
    /* Atomic, so that one thread may store a duration while another reads it; a later store
       replaces one not yet read. */
    std::atomic<juce::int64> pendingDuration;
    /* Declared after the state above and so destroyed before it. */
    ViewHop::Flag durationHop, repaintHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineBaseComponent)
};
