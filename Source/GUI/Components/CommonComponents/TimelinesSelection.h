#pragma once

#include "../../../Model/TimelineLanes/TimelinesDraggable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The selected items of a timeline lane. Items are keyframes the model may take out of
    the lane (undo, another thread) and free later (history cleared), so every selected
    item is also held weakly: dropGone() deselects the items that were freed or that the
    lane no longer holds, and the lane, its handles and the dragger call it before they use
    the set. Message thread. */
class TimelinesSelection : public juce::SelectedItemSet<TimelinesDraggable*>
{
public:
    /** Whether an item (alive) still belongs to the lane; without one every live item does. */
    using Belongs = std::function<bool (TimelinesDraggable*)>;

    TimelinesSelection() = default;
    explicit TimelinesSelection (Belongs belongsToLane) : belongs (std::move (belongsToLane)) {}
    ~TimelinesSelection() override;

    void setBelongs (Belongs belongsToLane) { belongs = std::move (belongsToLane); }
    /** Called on every item selected or deselected (besides the base's asynchronous
        change message). */
    void setOnChange (std::function<void()> callback) { onChange = std::move (callback); }

    /** Deselects freed items first, then those the lane no longer holds. */
    void dropGone();

    void itemSelected (TimelinesDraggable* item) override;
    void itemDeselected (TimelinesDraggable* item) override;

private:
    struct Held
    {
        TimelinesDraggable* item;
        juce::WeakReference<TimelinesDraggable> alive;
    };

    std::vector<Held> held;
    Belongs belongs;
    std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE (TimelinesSelection)
};
