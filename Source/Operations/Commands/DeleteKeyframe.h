#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class KeyframeBase;
class TimelineLane;
namespace Comp { class Component; }

/** Takes a keyframe out of its lane and holds it; undo puts it back where it was in
    time order. */
class DeleteKeyframe final : public UndoableOperation
{
public:
    DeleteKeyframe (Controller* controller, KeyframeBase* keyframe, TimelineLane* lane);
    ~DeleteKeyframe() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<Comp::Component> lane;
    std::unique_ptr<KeyframeBase> held;
    int index = -1;
};
