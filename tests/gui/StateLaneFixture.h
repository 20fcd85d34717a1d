/*
 * Sets up a timeline window with one preset and one address, and lets tests place keyframes on the
 * model's state lane, select their handles and drag them as a user would. Keyframes are read from
 * the model, handles from the window's lane, which catches up with the model later. After an undo
 * or redo, call settle() before looking up handles by index.
 */
#pragma once

#include "DocumentOwner.h"

#include "TimelineWindowFixture.h"

#include "GUI/Components/TimelineWindow/TimelineBackgrounds/StateTimelineBGComponent.h"
#include "GUI/Components/TimelineWindow/HandleComponents/StateHandleComponent.h"
#include "GUI/Components/TimelineWindow/LaneComponents/StateLaneComponent.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Operations/Commands/AddAddress.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateStateKeyframe.h"

/** The timeline window with a state in "States" and an address to target; keyframes are
    placed on the model's state lane as user actions. */
class StateLaneFixture : public TimelineWindowFixture
{
protected:
    StateLaneFixture()
    {
        settings.loadPaletteFromImage (*DocumentOwner::parsePaletteDocument());
        preset = new NodePreset ("Scene", &controller, true);
        controller.addPreset (preset, -1);
        addAddress = std::make_unique<AddAddress> (&controller, Address::oscAddress);
        {
            /* The command runs outside commands(), so the address is not among the steps a test
               undoes. The block ends the lock before drain(). */
            const juce::ScopedLock sl (controller.getModelLock());
            addAddress->perform();
        }
        /* Read only now, after perform() has run. */
        address = addAddress->getAddress();
        drain();
    }

    ~StateLaneFixture() override
    {
        /* The window goes first, so its handles are gone before clearing the commands frees
           keyframes that were taken out. */
        window.reset();
        commands().clear();
    }

    StateTimelineBGComponent& background() { return *window->getStateLaneBackground().getStateContent(); }
    StateLaneComponent& lane() { return background().getLaneComponent(); }
    /* Relies on lane 0 of the model being the state lane. */
    StateTimelineLane& modelLane() { return *dynamic_cast<StateTimelineLane*> (model->getTimelineLane (0)); }

    /** A state keyframe at the time, placed as one user action. */
    StateKeyframe* addKeyframe (juce::int64 time, int action = StateKeyframe::noAction)
    {
        auto command = std::make_unique<CreateStateKeyframe> (&controller, time, 1, preset, address,
                                                              static_cast<StateKeyframe::ActionOnEnd> (action),
                                                              &modelLane());
        /* Fetched before the move empties the unique_ptr. The caller does not own the keyframe:
           once undone, it is freed by commands().clear(). */
        auto* made = command->getKeyframe();
        pushAsUserAction (std::move (command));
        return made;
    }

    /* Indices follow time, not the order of adding: after adding 3000 and then 1000, handle (0) is
       the one at 1000. */
    StateHandleComponent* handle (int index)
    {
        return dynamic_cast<StateHandleComponent*> (lane().getHandle (index));
    }

    std::vector<juce::int64> laneTimes()
    {
        std::vector<juce::int64> times;

        for (auto* k : modelLane().getKeyframes())
            times.push_back (k->getTime());

        return times;
    }

    void select (std::initializer_list<int> indices)
    {
        /* Adds to what is already selected; call deselectAll() first for a fresh selection. */
        for (auto i : indices)
            lane().liveSelection().addToSelection (handle (i)->getKeyframe());
    }

    /** Presses the handle, drags it by dx in two moves and releases. */
    void dragHandle (int index, float dx)
    {
        auto& h = *handle (index);
        const juce::Point<float> down (5.0f, 5.0f);
        h.mouseDown (eventOn (h, down, down));
        /* Both moves are measured from the press point: with dx 20 the pointer goes from x 5 to
           15, then 25. */
        h.mouseDrag (eventOn (h, down, down + juce::Point<float> (dx / 2.0f, 0.0f)));
        const auto up = eventOn (h, down, down + juce::Point<float> (dx, 0.0f));
        h.mouseDrag (up);
        /* Releases exactly where the last move ended, so letting go adds no further distance. */
        h.mouseUp (up);
        settle();
    }

    NodePreset* preset = nullptr;
    std::unique_ptr<AddAddress> addAddress;
    Address* address = nullptr;
};
