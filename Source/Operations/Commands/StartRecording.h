#pragma once

#include "UndoableOperation.h"
#include "../../Model/ModelCodes.h"

#include <juce_core/juce_core.h>
#include <memory>

class ClipKeyframe;
class ClipLane;
class KeyframeBase;
class MessageClip;
class TimelineLane;
namespace Comp { class Component; }

/** Places a new clip "Clip" on a clip lane at a time and starts it recording from the
    lane's address (the source side for the key lane, the destination side for the
    interpolated lane). Only the first perform starts the recording; undo takes the clip
    and its keyframe out again and holds them, but does not stop the recording. A lane
    whose address has no node gets nothing. */
class StartRecording final : public UndoableOperation
{
public:
    using KeepRecording = int;
    static constexpr KeepRecording keepRecording = 0;
    /** The clip is placed but stops recording at once (an empty clip). */
    static constexpr KeepRecording stopAtOnce = 1;

    StartRecording (Controller* controller, ClipLane* lane, juce::int64 time, LaneChoice laneChoice,
                    KeepRecording keep);
    ~StartRecording() override;

    MessageClip* getClip() const;
    ClipKeyframe* getKeyframe() const;

private:
    bool place();
    bool takeBack();
    TimelineLane* targetLane (ClipLane& lane) const;
    void startClip (ClipLane& lane);
    void queryAddress (ClipLane& lane);

    juce::int64 time;
    juce::WeakReference<ClipLane> clipLane;
    juce::WeakReference<KeyframeBase> keyframe;
    juce::WeakReference<MessageClip> clip;
    int index = -1;
    bool started = false;
    LaneChoice laneChoice;
    KeepRecording keep;

    // What the last perform put into the model, and so what undo takes out.
    bool clipPlaced = false;
    juce::WeakReference<Comp::Component> keyframeLane;

    std::unique_ptr<MessageClip> heldClip;
    std::unique_ptr<ClipKeyframe> heldKeyframe;
};
