/*
 * Limits a handle drag to vertical movement inside the envelope.
 */
#include "EnvelopeHandleConstrainer.h"

void EnvelopeHandleConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                             const juce::Rectangle<int>& limits, bool top, bool left,
                                             bool bottom, bool right)
{
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, top, left, bottom, right);
    bounds.setX (previous.getX());

    // With limits 200 high, a handle of 20 and a margin of 10, the lowest top is 200 - 20 - 10 + 1
    // = 171.
    if (bounds.getY() < 0)
        bounds.setY (0);
    else
        bounds.setY (juce::jmin (bounds.getY(), limits.getHeight() - bounds.getHeight() - margin + 1));
}
