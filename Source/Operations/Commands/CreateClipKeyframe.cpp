/*
 * Prepares a complete clip keyframe and its place in the lane at construction, then lets
 * HeldKeyframes move it between the command and the lane. Time, duration and index are settled
 * once, so each redo puts the same keyframe back with the same values.
 */
#include "CreateClipKeyframe.h"
#include "HeldKeyframes.h"
#include "../../Model/TimelineLanes/ClipKeyframe.h"
#include "../../Model/TimelineLanes/MessageClip.h"
#include "../../Model/TimelineLanes/TimelineLane.h"

CreateClipKeyframe::CreateClipKeyframe (Controller* c, juce::int64 time, juce::int64 duration, juce::int64 startInRecording,
                                        MessageClip* clip, TimelineLane* l)
    : UndoableOperation (c),
      held (std::make_unique<ClipKeyframe> ("ClipKeyframe", c)),
      keyframe (held.get()),
      lane (l)
{
    held->getTimeValue() = juce::var (time);
    held->listenToTime();
    held->setMessageClip (clip);

    if (duration == 0)
    {
        // For a keyframe at 4000, a next one at 9000 shortens the duration to 5000, while one at
        // 20000 leaves it at 10000. A lane that is closing is not searched.
        duration = openDuration;

        if (l != nullptr && ! l->isClosing())
            if (auto* next = l->getKeyframeAtOrAfter (time); next != nullptr && next->getTime() - time < duration)
                duration = next->getTime() - time;
    }

    held->getDurationValue() = juce::var (duration);
    held->getStartInRecordingValue() = juce::var (startInRecording);
    // Found before the keyframe is on the lane, so it does not count itself; -1 means there was no
    // lane.
    index = l != nullptr ? l->getIndexOfNextKeyframe (time) : -1;
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateClipKeyframe::~CreateClipKeyframe() = default;

// Gives null once the keyframe has been deleted.
ClipKeyframe* CreateClipKeyframe::getKeyframe() const { return dynamic_cast<ClipKeyframe*> (keyframe.get()); }

bool CreateClipKeyframe::add()
{
    HeldKeyframes::putOnLane (lane.get(), held, index);
    return true;
}

bool CreateClipKeyframe::remove()
{
    // Only a keyframe still on the lane is taken back: one elsewhere is no longer this command's.
    HeldKeyframes::takeOffLane (lane.get(), getKeyframe(), held);
    return true;
}
