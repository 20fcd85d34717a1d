#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a node handle's top-left corner within [0, limits' width] × [0, limits' height]. */
class NodeHandleConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;
};
