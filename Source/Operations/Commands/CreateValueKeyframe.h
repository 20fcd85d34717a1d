#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class KeyframeBase;
class TimelineLane;
class ValuesKeyframe;
namespace Comp { class Component; }

/** Places a new value keyframe holding copies of the given values on a lane, at the index
    its time gives when the command is made; undo takes it out and holds it for redo. */
class CreateValueKeyframe final : public UndoableOperation
{
public:
    CreateValueKeyframe (Controller* controller, juce::int64 time, const juce::OwnedArray<juce::Value>& values,
                         TimelineLane* lane);
    ~CreateValueKeyframe() override;

    ValuesKeyframe* getKeyframe() const;
    int getIndex() const noexcept { return index; }

private:
    bool add();
    bool remove();

    std::unique_ptr<ValuesKeyframe> held;
    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<Comp::Component> lane;
    juce::OwnedArray<juce::Value> snapshot;
    int index = -1;
};
