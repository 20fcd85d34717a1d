/*
 * Holds a dragged component to one axis, horizontal when mode is inTime and vertical otherwise,
 * keeping the other coordinate as it was.
 */
#include "KeyframeComponentConstrainer.h"

void KeyframeComponentConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                                const juce::Rectangle<int>& limits, bool top, bool left, bool bottom,
                                                bool right)
{
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, top, left, bottom, right);

    // The clamp applies to the position alone: with limits 500 wide, x may reach 500.
    if (mode == inTime)
        bounds.setPosition (juce::jlimit (0, juce::jmax (0, limits.getWidth()), bounds.getX()), previous.getY());
    else
        bounds.setPosition (previous.getX(), juce::jlimit (0, juce::jmax (0, limits.getHeight()), bounds.getY()));
}
