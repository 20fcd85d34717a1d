#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <memory>

class Controller;
class ValueChanger;

/** What the timeline's dragger keeps per item it selects and drags, and the values the
    timeline window shows for it. */
class TimelinesDraggable : public juce::AsyncUpdater
{
public:
    TimelinesDraggable();
    ~TimelinesDraggable() override;

    void handleAsyncUpdate() override {}
    /** The index-th value the item shows, or null. */
    virtual juce::Value* getValue (int index) = 0;
    virtual juce::Value* getPositionValue() = 0;
    virtual juce::int64 getPosition() = 0;

    void setDragStartX (int x) noexcept                  { dragStartX = x; }
    void setDragStartTime (juce::int64 ms) noexcept       { dragStartTime = ms; }
    juce::int64 getDragStartTime() const noexcept         { return dragStartTime; }
    juce::Point<int> getDragStartPoint() const noexcept   { return { dragStartX, 0 }; }
    juce::Rectangle<int> getDragStartBounds() const noexcept { return { dragStartX, 0, dragWidth, dragHeight }; }
    void setDragSize (int width, int height) noexcept     { dragWidth = width; dragHeight = height; }
    void setDragging (bool isDragging) noexcept           { dragging = isDragging; }
    bool isDragging() const noexcept                      { return dragging; }
    juce::Value& getAuxValue() noexcept                   { return auxValue; }
    /** The pixel x the dragger writes while it moves the item by position; the item's
        component turns it into a time. */
    juce::Value& getXValue() noexcept                     { return xValue; }

    /** Replaces the item's value changer by a new vertical one with no shared Value that
        commits without closing a transaction and never toggles. */
    void createValueChanger (Controller* controller);
    ValueChanger* getValueChanger() const noexcept        { return valueChanger.get(); }

private:
    int dragStartX = -1;
    juce::int64 dragStartTime = -1;
    int dragWidth = 0, dragHeight = 0;
    bool dragging = false;
    juce::Value auxValue, xValue;
    std::unique_ptr<ValueChanger> valueChanger;

    JUCE_DECLARE_WEAK_REFERENCEABLE (TimelinesDraggable)
    JUCE_DECLARE_NON_COPYABLE (TimelinesDraggable)
};
