#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class ClipKeyframe;
class KeyframeBase;
class MessageClip;
class TimelineLane;
namespace Comp { class Component; }

/** Places a message clip on a timeline lane with a new clip keyframe. A duration of 0
    becomes 10 s, or up to the next keyframe of the lane when that comes sooner. */
class CreateClipKeyframe final : public UndoableOperation
{
public:
    static constexpr juce::int64 openDuration = 10000;

    CreateClipKeyframe (Controller* controller, juce::int64 time, juce::int64 duration, juce::int64 startInRecording,
                        MessageClip* clip, TimelineLane* lane);
    ~CreateClipKeyframe() override;

    ClipKeyframe* getKeyframe() const;

private:
    bool add();
    bool remove();

    std::unique_ptr<ClipKeyframe> held;
    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<Comp::Component> lane;
    int index = -1;
};
