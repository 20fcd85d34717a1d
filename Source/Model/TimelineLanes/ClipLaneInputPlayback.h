#pragma once

#include "ClipLanePlaybackBase.h"

/** Plays the key lane: each due keyframe's values enter the matching source-side
    instance of the lane's address as clip-lane playback, as if they had been received. */
class ClipLaneInputPlayback final : public ClipLanePlaybackBase
{
public:
    ClipLaneInputPlayback (Controller* controller, ClipLane* clipLane);
    ~ClipLaneInputPlayback() override;

    TimelineLane* getLane() const override;

protected:
    int playClipSection (MessageClip* clip, juce::int64 relativeTime, juce::int64 startInRecording,
                         juce::int64 position, juce::int64 keyframeTime, double speed, juce::int64 playLimit) override;
    void playKeyframes (const Due& due) override;
};
