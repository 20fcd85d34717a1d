#include "StopRecording.h"
#include "../../Model/TimelineLanes/ClipKeyframe.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/MessageClip.h"
#include "../../Model/TimelineLanes/TimelineLane.h"
#include "../../Program/Controller.h"

StopRecording::StopRecording (Controller* c, ClipLane* lane)
    : UndoableOperation (c), clipLane (lane)
{
    setFunctions ([this] { return stop(); }, [] { return true; });
}

StopRecording::~StopRecording() = default;

namespace
{
    bool isOnItsLane (ClipLane& lane, ClipKeyframe& keyframe)
    {
        for (auto* timelineLane : { lane.getKeyLane(), lane.getInterpolatedLane() })
            if (timelineLane != nullptr && timelineLane->indexOfKeyframe (&keyframe) >= 0)
                return true;

        return false;
    }
}

bool StopRecording::stop()
{
    auto* lane = clipLane.get();

    if (lane == nullptr)
        return true;

    // Taken before the fitting: a split places a keyframe, which must not pass for the
    // recorded one. A keyframe whose clip does not record (one placed or read since) is
    // not recorded into: the lane records nothing.
    if (! stopped)
    {
        auto* current = lane->getRecordingKeyframe();
        auto* clip = current != nullptr ? current->getMessageClip() : nullptr;
        recorded = clip != nullptr && clip->isRecording() ? current : nullptr;
    }

    auto* keyframe = dynamic_cast<ClipKeyframe*> (recorded.get());

    if (keyframe == nullptr)
        return true;

    // Only a keyframe on the lane makes room for itself among the lane's clips.
    if (isOnItsLane (*lane, *keyframe))
    {
        lane->removeClipsCoveredBy (keyframe);

        if (! lane->splitClipsContaining (keyframe))
        {
            lane->clipKeyframeStartsToThis (keyframe);
            lane->clipKeyframeEndsToThis (keyframe);
        }
    }

    if (! stopped)
    {
        lane->releaseRecordingKeyframe (lane->getRecordingKeyframe());

        if (auto* clip = keyframe->getMessageClip())
            clip->stopRecording();

        lane->stopClipRecording();
        getController()->markDocumentChanged();
        stopped = true;
    }

    return true;
}
