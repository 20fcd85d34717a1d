#pragma once

#include "UndoableOperation.h"
#include "../../Model/ModelCodes.h"
#include "../../Model/TimelineLanes/StateKeyframe.h"

#include <juce_core/juce_core.h>
#include <memory>

class KeyframeBase;
class PresetBase;
class TimelineLane;
namespace Comp { class Component; }

/** Places a new state keyframe on a lane at the index its time gives when the command is
    made; undo takes it out and holds it for redo. */
class CreateStateKeyframe final : public UndoableOperation
{
public:
    CreateStateKeyframe (Controller* controller, juce::int64 time, PresetScope scope, PresetBase* preset,
                         Comp::Component* target, StateKeyframe::ActionOnEnd actionOnEnd, TimelineLane* lane);
    ~CreateStateKeyframe() override;

    StateKeyframe* getKeyframe() const;
    int getIndex() const noexcept { return index; }

private:
    bool add();
    bool remove();

    std::unique_ptr<StateKeyframe> held;
    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<Comp::Component> lane, preset, target;
    int index = -1;
    juce::int64 time;
    PresetScope scope;
    int actionOnEnd;
};
