#pragma once

#include "TimelinesSelection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class Controller;
class TimelinesDraggable;
class TimelinesDraggableComponent;

/** What a timeline handle passes with every press: the smallest x the moved set may
    reach, and, for a drag through value changers, the new changers' kind-4 flag, value
    kind and range. Moving by position uses only the left limit. */
struct TimelinesDragSettings
{
    int leftLimit = 0;
    int kind4Flag = 0;
    int valueKind = 3;
    float minimum = 0.0f;
    float maximum = 1.0f;
};

/** Moves the selected items of a timeline lane together with the mouse; the lane's
    handle components call it. By position (keyframes in time) it writes each item's
    pixel x from where it stood at the press, keeps the set inside the lane and, on a
    snapping release, puts the earliest item on the grid with the others at their
    distances. Through value changers it gives every selected item a new changer at
    each press and lets the changers turn the drag into value changes, filed as one undo
    step at the release. Message thread only. */
class TimelinesDragger
{
public:
    enum Mode { byPosition = 1, byValueChangers = 2 };

    /** The selection is the lane's and outlives the dragger. Before each use the dragger
        drops the items that are gone from it. */
    TimelinesDragger (TimelinesSelection& selection, Controller* controller, int mode);
    ~TimelinesDragger();

    void handleMouseDown (TimelinesDraggableComponent& component, const juce::MouseEvent& event,
                          const TimelinesDragSettings& settings);
    void handleMouseDrag (const juce::MouseEvent& event);
    void handleMouseUp (TimelinesDraggableComponent& component, const juce::MouseEvent& event, bool snap);

    /** Adds the component's item unless it is selected already. */
    void addToSelection (TimelinesDraggableComponent& component);
    /** Every selected item's start x from its drag start time, through the component's
        conversion (for a lane laid out again during a drag); then the offsets. */
    void captureSelectionOffsets (TimelinesDraggableComponent& component);

    void setConstrainToParent (bool shouldConstrain) noexcept  { constrainToParent = shouldConstrain; }
    void setMode (int newMode) noexcept                         { mode = newMode; }
    void setSnapStep (juce::int64 step) noexcept                { snapStep = step; }
    int getMode() const noexcept                                { return mode; }
    bool isDragStarted() const noexcept                         { return dragStarted; }

    /** The drag's x distance dx from the press, corrected so that the items' bounds at
        the press stay within x from leftLimit to parentWidth; the right edge wins. */
    static int constrainDeltaX (juce::Rectangle<int> startBounds, int dx, int parentWidth, int leftLimit);

private:
    void captureOffsets();
    void pressValueChangers (TimelinesDraggableComponent& component, const juce::MouseEvent& event,
                             const TimelinesDragSettings& settings);
    void snapEarliest();
    void releaseValueChangers (const juce::MouseEvent& event);
    void applyOffsets();
    juce::Rectangle<int> getStartBounds() const;

    bool constrainToParent = true;
    bool dragStarted = false;
    bool justSelected = false;
    int leftLimit = 0;
    int mode;
    juce::int64 snapStep = 0;
    TimelinesSelection& selection;
    struct Offset
    {
        TimelinesDraggable* item;
        juce::int64 distance;
    };

    TimelinesDraggable* offsetsAnchor = nullptr;
    std::vector<Offset> offsets;
    juce::Component::SafePointer<juce::Component> componentBeingDragged;
    int valueIndex = 0;
    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE (TimelinesDragger)
};
