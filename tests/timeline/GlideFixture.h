#pragma once

#include "presets/PresetFixture.h"

#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineInterpolator.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Program/ScopedModelLock.h"
#include "support/MessageLoop.h"

#include <initializer_list>

/** The preset fixture's address Dev with a clip lane "L" in the model (on the model's
    transport and interpolator, all on the manual clock) and a clip of the interpolated
    lane whose state holds the destination side's values 0.5 and 7. */
class GlideFixture : public PresetFixture
{
protected:
    explicit GlideFixture (Clock* otherClock = nullptr) : PresetFixture (otherClock)
    {
        clip = new MessageClip ("Clip", &controller, MessageClip::interpolatedLane, true);
        controller.addMessageClip (clip, MessageClip::interpolatedLane, -1);
        auto* state = new NodePreset ("Rec", &controller, true);
        act ([this, state] { state->populateTuples (address, 0, AddressInstance::destinationSide, 1); });
        clip->addNodePreset (state);
        tuple = findAiPresetTuple (destination, tts, state);
        tuple->setValues ({ 0.5, 7 });

        lane = new ClipLane ("L", &controller, transport(), address, true);
        controller.addClipLane (lane);
        commands().commit();
    }

    ~GlideFixture() override
    {
        transport()->stop();
    }

    GlobalTransport* transport() const          { return model->getGlobalTransport(); }
    TimelineInterpolator* interpolator() const  { return model->getTimelineInterpolator(); }

    /** A clip keyframe on the lane's interpolated lane playing the clip (or none). */
    ClipKeyframe* place (juce::int64 time, juce::int64 duration, MessageClip* playing)
    {
        auto* k = new ClipKeyframe ("ClipKeyframe", &controller);
        k->getTimeValue() = juce::var (time);
        k->getDurationValue() = juce::var (duration);
        k->listenToTime();
        k->setMessageClip (playing);
        auto* on = lane->getInterpolatedLane();
        on->addKeyframe (k, on->getIndexOfNextKeyframe (time), true);
        return k;
    }

    /** A recorded keyframe on the tuple's interpolated lane, at a clip time. */
    void record (juce::int64 clipTime, std::initializer_list<juce::var> values)
    {
        auto* k = new ValuesKeyframe (juce::String (clipTime), &controller);
        k->getTimeValue() = juce::var (clipTime);

        for (const auto& v : values)
            k->addValue (v);

        k->listenToTime();
        auto* on = tuple->getInterpolatedLane();
        on->addKeyframe (k, on->getIndexOfNextKeyframe (clipTime), true);
    }

    void setDestination (juce::var f, juce::var i)
    {
        const ScopedModelLock ml (&controller);
        destination->getTypeTagInstance (0)->setValue (f, false);
        destination->getTypeTagInstance (1)->setValue (i, false);
    }

    /** A speed change may go to the message thread; this returns once it is in use. */
    void setSpeed (double speed)
    {
        transport()->getPlaybackSpeedValue() = speed;
        // Posted to the message thread's queue when a playback thread holds the model lock.
        ASSERT_TRUE (MessageLoop::pumpUntil ([&] { drain(); return transport()->getPlaybackSpeed() == speed; }));
    }

    MessageClip* clip = nullptr;
    AiPresetTuple* tuple = nullptr;
    ClipLane* lane = nullptr;
};
