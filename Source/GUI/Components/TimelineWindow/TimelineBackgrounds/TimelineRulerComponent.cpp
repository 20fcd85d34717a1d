/*
 * Keeps the slider and the transport in step in both directions. Transport callbacks set flags,
 * and the handlers run by the hops read the transport's state at that later moment. A drag is
 * written back on release, and until then dragging holds off position updates. lastPosition is in
 * milliseconds and the slider in seconds; a release seeks only when its time differs from
 * lastPosition.
 */
#include "TimelineRulerComponent.h"

#include "Program/Selector.h"

#include <cmath>

namespace
{
    // Three thumbs while looping, for the loop start, the position and the loop end; a single one
    // otherwise.
    juce::Slider::SliderStyle styleFor (const GlobalTransport& globalTransport)
    {
        return globalTransport.isLoopEnabled() ? juce::Slider::ThreeValueHorizontal : juce::Slider::LinearHorizontal;
    }

    juce::int64 toMs (double seconds) { return (juce::int64) (seconds * 1000.0); }
}

TimelineRulerComponent::TimelineRulerComponent (Controller* c, GlobalTransport* globalTransport, TimelineWindowController* wc)
    : TimelineBaseComponent (c, globalTransport, wc),
      loopWatch (*c, [this] { updateRange(); }),
      positionWatch (*c, [this] { showTransportPosition(); }),
      playHop (*c, [this] { keepPositionAfterStop(); }),
      rangeHop (*c, [this] { durationChangedOnMessageThread(); }),
      styleHop (*c, [this] { applyLoopStyle(); }),
      recordingHop (*c, [this] { applyRecordingState(); }),
      tickHop (*c, [this] { takePlayedPosition(); })
{
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setSliderStyle (globalTransport != nullptr ? styleFor (*globalTransport) : juce::Slider::LinearHorizontal);
    slider.addListener (this);
    slider.setColour (juce::Slider::trackColourId, juce::Colour (XandrelColours::clearWhite));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (XandrelColours::clearWhite));
    addAndMakeVisible (slider);

    // Must come before the position is set below, since a slider clamps its value to the range it
    // has at that moment.
    updateRange();

    if (globalTransport != nullptr)
    {
        lastPosition = (juce::int64) globalTransport->getCurrentTimeValue().getValue();
        slider.setValue ((double) lastPosition / 1000.0, juce::sendNotificationSync);
        loopWatch.watch (globalTransport->getLoopStartValue());
        loopWatch.watch (globalTransport->getLoopEndValue());
        positionWatch.watch (globalTransport->getCurrentTimeValue());
    }

    // The slider covers the whole component and takes the mouse events itself; listening to it and
    // its children is what brings their releases to mouseUp.
    slider.addMouseListener (this, true);

    showBands = false;
    divisorFine = 8.0f;
    divisorMid = 6.0f;
    divisorCoarse = 4.0f;
    alphaFine = alphaMid = alphaCoarse = alphaMajor = 0.75f;
    backgroundColour = juce::Colour (XandrelColours::muted);
}

TimelineRulerComponent::~TimelineRulerComponent()
{
    // Done here rather than left to the base destructor, which runs after this class's slider and
    // hops are gone.
    detachFromTransport();
    slider.removeMouseListener (this);
    slider.removeListener (this);
}

void TimelineRulerComponent::resized()
{
    slider.setBounds (getLocalBounds());
}

// A release anywhere on the ruler, the end of a drag included, makes the transport the last
// selected item.
void TimelineRulerComponent::mouseUp (const juce::MouseEvent&)
{
    if (auto* globalTransport = getTransport())
        controller->getSelector().setLastSelected (globalTransport);
}

//==============================================================================
// Engine threads: flags only.
void TimelineRulerComponent::playStateChanged (bool playing, bool)
{
    // Stored before the hop is set, so that the handler finds the new state.
    playingFlag = playing;
    playHop.set();
}

void TimelineRulerComponent::totalDurationChanged (juce::int64 ms)
{
    // The base keeps its own handling of the duration; rangeHop adds the update of the slider's
    // range.
    TimelineBaseComponent::totalDurationChanged (ms);
    rangeHop.set();
}

void TimelineRulerComponent::currentTimeChanged (juce::int64, juce::uint32)
{
    // Timer thread, globalTransport lock: read the played position in the hop.
    tickHop.set();
}

//==============================================================================
// Message thread.
void TimelineRulerComponent::durationChangedOnMessageThread()
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    updateRange();
    repaint();
}

void TimelineRulerComponent::updateRange()
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    const auto d = globalTransport->getTotalDuration();

    // A duration of 0 would give an empty range, so the slider keeps its former one. The interval
    // is a ten-thousandth of the range: 60000 ms gives 0 to 60 s in steps of 0.006 s.
    if (d > 0)
        slider.setRange (0.0, (double) d / 1000.0, (double) d / 10000000.0);

    // While recording, the slider is switched to a single thumb and the loop ends wait;
    // applyRecordingState calls this again afterwards.
    if (! globalTransport->isRecording())
        updateLoopRange();
}

void TimelineRulerComponent::updateLoopRange()
{
    auto* globalTransport = getTransport();

    // Minimum and maximum values exist only in the styles with more than one thumb, so setting
    // them on the linear style would be a misuse of the slider.
    if (globalTransport == nullptr || slider.getSliderStyle() != juce::Slider::ThreeValueHorizontal)
        return;

    slider.setMinAndMaxValues ((double) globalTransport->getLoopStart() / 1000.0,
                               (double) globalTransport->getLoopEnd() / 1000.0, juce::sendNotificationSync);
}

void TimelineRulerComponent::applyLoopStyle()
{
    if (auto* globalTransport = getTransport())
    {
        // The style goes first, because updateLoopRange returns at once unless the slider already
        // has three thumbs.
        slider.setSliderStyle (styleFor (*globalTransport));
        updateLoopRange();
    }
}

void TimelineRulerComponent::applyRecordingState()
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    if (globalTransport->isRecording())
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setEnabled (false);
        return;
    }

    // The style is restored before updateRange, so that the loop ends are set again if looping is
    // on.
    slider.setSliderStyle (styleFor (*globalTransport));
    slider.setEnabled (true);
    updateRange();
}

void TimelineRulerComponent::showTransportPosition()
{
    auto* globalTransport = getTransport();

    // A position arriving in mid-drag would pull the thumb from under the mouse.
    if (globalTransport == nullptr || dragging)
        return;

    const auto v = (juce::int64) globalTransport->getCurrentTimeValue().getValue();
    // Notifies synchronously, so that a listener such as TimelineRuler has recomputed its pixel
    // position when this returns.
    slider.setValue ((double) v / 1000.0, juce::sendNotificationSync);
    // Keeps the transport's exact value rather than the slider's, which is snapped to its
    // interval.
    lastPosition = v;
}

// Follows playback in lastPosition alone and leaves the slider where it is. During a drag
// lastPosition holds the start of the drag and must not be overwritten.
void TimelineRulerComponent::takePlayedPosition()
{
    if (auto* globalTransport = getTransport(); globalTransport != nullptr && ! dragging)
        lastPosition = globalTransport->computeCurrentTime();
}

void TimelineRulerComponent::keepPositionAfterStop()
{
    if (auto* globalTransport = getTransport(); globalTransport != nullptr && ! globalTransport->isPlaying() && playingFlag)
        globalTransport->getCurrentTimeValue() = juce::var (lastPosition);
}

void TimelineRulerComponent::sliderDragStarted (juce::Slider*)
{
    // Playback goes on while dragging; the slider stops following it until the release.
    dragging = true;
    // Converted by toMs just as on release, so a thumb let go where it was compares equal.
    // Starting at 2000 ms and letting go at 3500 seeks to 3500.
    lastPosition = toMs (slider.getValue());
}

void TimelineRulerComponent::sliderDragEnded (juce::Slider*)
{
    auto* globalTransport = getTransport();
    // Cleared before the null test, so that a missing transport cannot leave the slider ignoring
    // later positions.
    dragging = false;

    if (globalTransport == nullptr)
        return;

    const auto t = toMs (slider.getValue());

    if (t != lastPosition)
    {
        globalTransport->setCurrentTime (t);
        lastPosition = t;
    }

    // Any of the three thumbs may have been dragged, so both loop ends are compared with the
    // transport's and written only where they differ.
    if (globalTransport->isLoopEnabled() && slider.getSliderStyle() == juce::Slider::ThreeValueHorizontal)
    {
        const auto loopStart = (juce::int64) std::llround (slider.getMinValue() * 1000.0);

        if (loopStart != globalTransport->getLoopStart())
            globalTransport->getLoopStartValue() = juce::var (loopStart);

        const auto loopEnd = toMs (slider.getMaxValue());

        if (loopEnd != globalTransport->getLoopEnd())
            globalTransport->setLoopEnd (loopEnd);
    }
}
