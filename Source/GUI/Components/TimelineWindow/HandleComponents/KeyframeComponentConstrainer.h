#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bounds rule of a keyframe handle. Mode 1 (dragged in time) keeps the old y and
    keeps x inside the limits' width; any other mode (dragged in value) keeps the old x and
    keeps y inside the limits' height. */
class KeyframeComponentConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    enum Mode { inTime = 1, inValue = 2 };

    explicit KeyframeComponentConstrainer (int initialMode = inTime) : mode (initialMode) {}

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    int getMode() const noexcept          { return mode; }
    void setMode (int newMode) noexcept   { mode = newMode; }

private:
    int mode;
};
