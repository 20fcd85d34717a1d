/*
 * Applies JUCE's standard bounds check and then clamps the top-left corner alone, so a box may
 * hang over the right or bottom edge.
 */
#include "NodeHandleConstrainer.h"

void NodeHandleConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                                         bool isStretchingBottom, bool isStretchingRight)
{
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);
    // With limits 800 wide, x = -5 becomes 0 and x = 900 becomes 800.
    bounds.setPosition (juce::jlimit (0, limits.getWidth(), bounds.getX()),
                        juce::jlimit (0, limits.getHeight(), bounds.getY()));
}
