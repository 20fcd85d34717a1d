#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class ClipKeyframe;
class KeyframeBase;
class MessageClip;

/** Points a clip keyframe at another message clip, or takes it off its clip (none); undo
    points it at the former clip again. Both clips are held weakly: a gone one counts as
    none. A keyframe that is gone is left alone. */
class SetMessageClip final : public UndoableOperation
{
public:
    SetMessageClip (Controller* controller, ClipKeyframe* keyframe, MessageClip* clip = nullptr);
    ~SetMessageClip() override;

private:
    bool assign();
    bool putBack();
    ClipKeyframe* getKeyframe() const;

    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<MessageClip> assigned, previous;
};
