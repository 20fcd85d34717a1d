#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The ruler's slider: the play position and, when looping, the loop start and end, in seconds. */
class TimeLineRulerSlider : public juce::Slider
{
public:
    TimeLineRulerSlider() : juce::Slider ("Slider") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeLineRulerSlider)
};
