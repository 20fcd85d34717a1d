#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a dragged envelope handle on its vertical line, with its top between 0 and the
    height of the envelope less its own height and a margin (plus one pixel). */
class EnvelopeHandleConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit EnvelopeHandleConstrainer (int marginBelow) : margin (marginBelow) {}

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    const int margin;
};
