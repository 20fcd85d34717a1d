#pragma once

#include "ClipLanePlaybackBase.h"

/** Plays the key lane: each due keyframe's values are routed as if they had been
    received on the address's location (clip-lane playback): a control message on the
    model location, else into the source-side instance they match, else to the monitor
    and the mapping entities. */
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

private:
    void play (const juce::Array<juce::var>& values, const juce::String& addressPattern, const juce::String& types,
               Location* location);
};
