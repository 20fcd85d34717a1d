#pragma once

#include "Draggable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Moves the selected components of a canvas together with the mouse: the pressed
    component's handlers call it. A press selects (adding with shift or ctrl) and records
    each further item's distance from the first; a drag starts once the pointer has moved
    1 pixel and keeps the set inside the pressed component's parent; the release snaps and
    puts the recorded distances back on the items' Values. Items are components that are
    Draggable<juce::int64>; other entries are left where they are. Message thread only. */
class MultiComponentDragger
{
public:
    using Item = Draggable<juce::int64>;

    /** The selection is the owner's and outlives the dragger. */
    explicit MultiComponentDragger (juce::SelectedItemSet<juce::Component*>& selection);
    virtual ~MultiComponentDragger();

    void handleMouseDown (juce::Component* component, const juce::MouseEvent& event, int leftLimit);
    void handleMouseDrag (const juce::MouseEvent& event);
    void handleMouseUp (juce::Component* component);

    /** Selects a component that is not selected, or deselects one that is. */
    void setSelected (juce::Component* component, bool shouldBeSelected);
    void deselectAll();

    void captureOffsets();
    void applyOffsets();

    void setConstrainToParent (bool shouldConstrain) noexcept  { constrainToParent = shouldConstrain; }
    void setSnapping (bool shouldSnap) noexcept                 { snapping = shouldSnap; }
    void setSnapStep (juce::int64 step) noexcept                { snapStep = step; }
    void setSnapEverySelectedItem (bool snapAll) noexcept       { snapEverySelectedItem = snapAll; }
    juce::int64 getSnapStep() const noexcept                    { return snapStep; }
    bool isDragStarted() const noexcept                         { return dragStarted; }

    /** The set's move by delta, corrected so that the set's bounds stay within x from
        leftLimit and within the parent's size; both corrections of an axis are computed
        from the uncorrected target and add up. */
    static juce::Point<int> constrainDelta (juce::Rectangle<int> setBounds, juce::Point<int> delta,
                                            juce::Point<int> parentSize, int leftLimit);
    /** The position moved down (towards zero) onto the grid of the step; a step below 1
        has no grid and leaves it. */
    static juce::int64 snapDown (juce::int64 position, juce::int64 step);

private:
    static Item* asItem (juce::Component* component);
    juce::Rectangle<int> getSelectedBounds() const;

    struct Offset
    {
        juce::Component::SafePointer<juce::Component> item;
        juce::Point<int> distance;
    };

    bool constrainToParent = true;
    bool dragStarted = false;
    bool justSelected = false;
    juce::Point<int> grabPoint;
    int leftLimit = 0;
    bool snapping = true;
    juce::int64 snapStep = 100;
    bool snapEverySelectedItem = true;
    juce::SelectedItemSet<juce::Component*>& selection;
    juce::Component::SafePointer<juce::Component> offsetsAnchor;
    std::vector<Offset> offsets;
    juce::Component::SafePointer<juce::Component> componentBeingDragged;

    JUCE_DECLARE_NON_COPYABLE (MultiComponentDragger)
};
