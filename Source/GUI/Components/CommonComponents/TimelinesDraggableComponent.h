#pragma once

#include <juce_data_structures/juce_data_structures.h>

class TimelinesDraggable;

/** The component side of a timeline item (a keyframe or clip handle) that a
    TimelinesDragger moves: its item, the index of the item's value that a drag through
    value changers edits, and the conversion between its lane's times and pixels. While
    the dragger moves the item by position it writes the item's pixel x; the component
    turns it into the item's time. Message thread only. */
class TimelinesDraggableComponent : public juce::Value::Listener
{
public:
    /** Follows the item's pixel x from now on. */
    explicit TimelinesDraggableComponent (TimelinesDraggable* draggable);
    ~TimelinesDraggableComponent() override;

    /** The item, or null once it is gone. */
    virtual TimelinesDraggable* getDraggable() = 0;
    /** The time at pixel x of a lane of that width (negative: the lane's own width). */
    virtual juce::int64 getTimeForX (int x, int width) = 0;
    virtual int getXForTime (juce::int64 time) = 0;

    int getValueIndex() const noexcept          { return valueIndex; }
    void setValueIndex (int index) noexcept     { valueIndex = index; }

    void valueChanged (juce::Value& value) override;

protected:
    /** The item's time becomes the time at its pixel x. */
    virtual void positionValueChanged();

private:
    juce::Value xValue;
    int valueIndex = 0;

    JUCE_DECLARE_NON_COPYABLE (TimelinesDraggableComponent)
};
