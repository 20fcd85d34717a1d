#pragma once

#include "ClipLanePlaybackBase.h"

class AddressInstance;
class TimelineInterpolator;

/** Plays the interpolated lane: the timeline interpolator's running pairs of the
    destination-side instances of the lane's address glide from the recorded keyframe
    just passed towards the next one, arriving when that one falls due. The transport's
    ticks step the pairs; this thread only restarts them at each keyframe, and after a
    speed change or a seek. */
class ClipLaneOutputPlayback final : public ClipLanePlaybackBase
{
public:
    ClipLaneOutputPlayback (Controller* controller, ClipLane* clipLane);
    ~ClipLaneOutputPlayback() override;

    TimelineLane* getLane() const override;

protected:
    int playClipSection (MessageClip* clip, juce::int64 relativeTime, juce::int64 startInRecording,
                         juce::int64 position, juce::int64 keyframeTime, double speed, juce::int64 playLimit) override;
    /** Nothing is sent from here: the batch is only marked played. */
    void playKeyframes (const Due& due) override;

private:
    /** Restarts the pairs of every destination instance towards its tuple's next keyframe. */
    void drive (MessageClip* clip, juce::int64 position, juce::int64 keyframeTime, juce::int64 startInRecording,
                double speed);
    void driveInstance (TimelineInterpolator& interpolator, AddressInstance& instance, TimelineLane& lane,
                        juce::int64 position, juce::int64 keyframeTime, juce::int64 startInRecording, double speed);
};
