#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class ClipKeyframe;
class KeyframeBase;
class MessageClip;

/** Takes a clip keyframe off its message clip; undo points it at that clip again (at
    none when the clip is gone). */
class SetMessageClip final : public UndoableOperation
{
public:
    SetMessageClip (Controller* controller, ClipKeyframe* keyframe);
    ~SetMessageClip() override;

private:
    bool takeOff();
    bool putBack();
    ClipKeyframe* getKeyframe() const;

    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<MessageClip> previous;
};
