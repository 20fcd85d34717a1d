#pragma once

#include "../../Model/TimelineLanes/TimelineLane.h"

#include <memory>

/** A command that creates a keyframe holds it while it is off its lane: before the first
    do and after each undo. */
namespace HeldKeyframes
{
    /** Hands the held keyframe to the lane at the index, after prepare has set it up.
        Without the lane or a held keyframe nothing happens. */
    template <typename Keyframe, typename Prepare>
    void putOnLane (Comp::Component* laneComponent, std::unique_ptr<Keyframe>& held, int index, Prepare&& prepare)
    {
        auto* lane = dynamic_cast<TimelineLane*> (laneComponent);

        if (lane == nullptr || held == nullptr)
            return;

        prepare (*held);
        lane->addKeyframe (held.release(), index, false);
    }

    template <typename Keyframe>
    void putOnLane (Comp::Component* laneComponent, std::unique_ptr<Keyframe>& held, int index)
    {
        putOnLane (laneComponent, held, index, [] (Keyframe&) {});
    }

    /** Takes the keyframe off the lane and holds it again, when the lane still has it and
        nothing is held. */
    template <typename Keyframe>
    void takeOffLane (Comp::Component* laneComponent, Keyframe* keyframe, std::unique_ptr<Keyframe>& held)
    {
        auto* lane = dynamic_cast<TimelineLane*> (laneComponent);

        if (lane != nullptr && keyframe != nullptr && held == nullptr && lane->indexOfKeyframe (keyframe) >= 0)
        {
            lane->removeKeyframe (keyframe, false, true);
            held.reset (keyframe);
        }
    }
}
