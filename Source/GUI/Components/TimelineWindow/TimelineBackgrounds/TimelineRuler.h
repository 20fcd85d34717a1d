#pragma once

#include "TimelineBase.h"

class TimelineRulerComponent;

/** The strip along the top of the timeline window: the grid with the position slider. Its
    position Value is the play position in pixels from the left of the visible part, from
    which the window places its indicator. Message thread. */
class TimelineRuler : public TimelineBase,
                      private juce::Slider::Listener
{
public:
    TimelineRuler (Controller* controller, TimelineWindowController* windowController);
    ~TimelineRuler() override;

    juce::Value& getPositionValue() noexcept { return position; }
    juce::int64 getPositionMs() const;
    TimelineRulerComponent* getRulerComponent() const;

    /** After a scroll as well as after a move of the slider. */
    void updatePositionValue();

private:
    std::unique_ptr<TimelineBaseComponent> createComponent() override;
    void sliderValueChanged (juce::Slider*) override { updatePositionValue(); }

    TimelineWindowController* windowController;
    juce::Component::SafePointer<TimelineRulerComponent> rulerComponent;
    juce::Value position;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimelineRuler)
};
