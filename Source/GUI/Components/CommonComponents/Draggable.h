#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** A component that MultiComponentDragger moves: its position as model Values, the
    conversion between pixels and positions, and snapping onto a grid. */
template <typename PositionType>
class Draggable
{
public:
    virtual ~Draggable() = default;

    virtual juce::Value& getXValue() = 0;
    virtual juce::Value& getYValue() = 0;
    /** A negative width stands for the width of the area the item is placed in. */
    virtual PositionType getValueForX (int x, int width) = 0;
    virtual int getXForValue (PositionType value) = 0;
    /** Moves the item onto the grid of that step; the dragger never passes a step below 1. */
    virtual void snapToGrid (PositionType step) = 0;
};
