#pragma once

#include "TimeLineRulerSlider.h"
#include "TimelineBaseComponent.h"

#include "GUI/Binding/ModelValueWatch.h"

/** The ruler's content: the grid and a slider that shows and sets the play position and,
    when looping, the loop start and end. The transport keeps running while the slider is
    dragged; a release where the drag began does not seek.

    Transport calls and the transport's Values arrive on engine threads (the position on
    every tick of the timer thread): they set hops, and the slider is touched in the hops. */
class TimelineRulerComponent : public TimelineBaseComponent,
                               private juce::Slider::Listener
{
public:
    TimelineRulerComponent (Controller* controller, GlobalTransport* transport, TimelineWindowController* windowController);
    ~TimelineRulerComponent() override;

    TimeLineRulerSlider& getSlider() noexcept       { return slider; }
    juce::int64 getLastPosition() const noexcept    { return lastPosition; }
    bool isDraggingSlider() const noexcept          { return dragging; }

    void resized() override;
    void mouseUp (const juce::MouseEvent& event) override;

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    void playStateChanged (bool playing, bool fromUser) override;
    void totalDurationChanged (juce::int64 ms) override;
    void loopChanged() override                      { styleHop.set(); }
    void recordingStateChanged (bool, bool) override { recordingHop.set(); }
    void currentTimeChanged (juce::int64, juce::uint32) override;

    void updateRange();
    void updateLoopRange();
    void applyLoopStyle();
    void applyRecordingState();
    void showTransportPosition();
    void takePlayedPosition();
    void keepPositionAfterStop();
    void durationChangedOnMessageThread();

    TimeLineRulerSlider slider;
    juce::int64 lastPosition = 0;
    std::atomic<bool> playingFlag { false };
    bool dragging = false;

    ModelValueWatch loopWatch, positionWatch;
    ViewHop::Flag playHop, rangeHop, styleHop, recordingHop, tickHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineRulerComponent)
};
