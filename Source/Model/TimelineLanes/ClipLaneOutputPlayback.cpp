/*
 * Turns the recorded keyframes of a clip into glides of the timeline interpolator instead of
 * sending messages. On each pass of the base thread, drive looks up the lane recorded for each
 * destination instance of the address, and driveInstance gives the matching running pairs a start
 * value, a target and a time. playNextDue then waits for the next keyframe, after which the cycle
 * begins again. The pairs are shared with the interpolator, so they are changed under its lock,
 * taken inside the model lock.
 */
#include "ClipLaneOutputPlayback.h"
#include "ClipLane.h"
#include "GlobalTransport.h"
#include "MessageClip.h"
#include "TimelineInterpolator.h"
#include "ValuesKeyframe.h"
#include "../Address.h"
#include "../AddressInstance.h"
#include "../Model.h"
#include "../Presets/AiPresetTuple.h"
#include "../Presets/NodePreset.h"
#include "../Presets/TtiPresetRunningPair.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"

#include <cmath>

ClipLaneOutputPlayback::ClipLaneOutputPlayback (Controller* c, ClipLane* lane)
    : ClipLanePlaybackBase (c, lane, 2)
{
}

ClipLaneOutputPlayback::~ClipLaneOutputPlayback()
{
    // Joined here because the thread calls the overrides of this class, which are gone by the time
    // the base destructor runs.
    shutdown();
}

TimelineLane* ClipLaneOutputPlayback::getLane() const { return clipLane->getInterpolatedLane(); }

int ClipLaneOutputPlayback::playClipSection (MessageClip* clip, juce::int64 r, juce::int64 o, juce::int64 position,
                                             juce::int64 keyframeTime, double speed, juce::int64 playLimit)
{
    // Comes before the wait: playNextDue sleeps until the next keyframe is due, and the glide has
    // to run during that sleep.
    drive (clip, position, keyframeTime, o, speed);
    return playNextDue (clip, r, o, position, keyframeTime, speed, playLimit);
}

void ClipLaneOutputPlayback::playKeyframes (const Due& due)
{
    markPlayed (due);
}

void ClipLaneOutputPlayback::drive (MessageClip* clip, juce::int64 position, juce::int64 keyframeTime,
                                    juce::int64 o, double speed)
{
    auto* address = clipLane->getAddress();
    auto* preset = clip != nullptr ? clip->getNodePreset() : nullptr;

    if (address == nullptr || preset == nullptr)
        return;

    // Instances and pairs are model structure: read under the model lock, given up on a stop.
    withModelLock ([&]
    {
        auto* model = controller->getModel();
        auto* interpolator = model != nullptr && ! model->isBeingDestroyed() ? model->getTimelineInterpolator() : nullptr;

        if (interpolator == nullptr)
            return;

        for (int i = 0; i < address->getNumAddressInstances(); ++i)
        {
            auto* instance = address->getAddressInstance (i);

            if (instance == nullptr || instance->getDirection() != AddressInstance::destinationSide)
                continue;

            auto* tuple = findAiPresetTuple (instance, instance->getTypeTagString(), preset);

            if (auto* lane = tuple != nullptr ? tuple->getInterpolatedLane() : nullptr)
                driveInstance (*interpolator, *instance, *lane, position, keyframeTime, o, speed);
        }
    });
}

namespace
{
    /** The keyframe's values, copied; empty for a keyframe of another kind. */
    juce::Array<juce::var> valuesOf (KeyframeBase* keyframe)
    {
        juce::Array<juce::var> values;

        // A missing value becomes an empty var rather than being left out, so later values keep
        // the index of their type tag. A null keyframe fails the cast and gives an empty array.
        if (auto* k = dynamic_cast<ValuesKeyframe*> (keyframe))
            for (auto* value : k->getValues())
                values.add (value != nullptr ? value->getValue() : juce::var());

        return values;
    }
}

void ClipLaneOutputPlayback::driveInstance (TimelineInterpolator& interpolator, AddressInstance& instance,
                                            TimelineLane& lane, juce::int64 position, juce::int64 keyframeTime,
                                            juce::int64 o, double speed)
{
    // The position on the recording's own time scale. A clip placed at 5000 that starts 2000 into
    // its recording gives 6500 - 5000 + 2000 = 3500 at position 6500.
    const auto c = position - keyframeTime + o;

    // A keyframe due exactly now counts as passed: the glide runs on to the one after it.
    const int nextIndex = lane.getIndexOfNextKeyframe (c);
    auto* next = lane.getKeyframe (nextIndex);

    // After the last keyframe there is nothing to glide towards, so the pairs keep what they were
    // last given.
    if (next == nullptr)
        return;

    auto* previous = nextIndex > 0 ? lane.getKeyframe (nextIndex - 1) : nullptr;
    const auto nextValues = valuesOf (next);
    const auto previousValues = valuesOf (previous);
    const auto elapsed = previous != nullptr ? c - previous->getTime() : 0;
    // The time left until the next keyframe. With c at 3500, keyframes at 3000 and 4500 and speed
    // 2, 1000 ms remain, so duration is 500 and the offset below is 250: a third of the way, as on
    // the lane.
    const auto duration = static_cast<juce::int64> (static_cast<double> (keyframeTime + next->getTime() - o - position) / speed);
    // Both parts of the move in real milliseconds, so the fraction stays that of the lane.
    const auto offset = static_cast<juce::int64> (static_cast<double> (elapsed) / speed);
    const auto now = controller->getClock().getMilliseconds();

    const juce::ScopedLock sl (interpolator.getLock());
    auto* pairs = interpolator.getRunningPairs();

    for (int i = 0; pairs != nullptr && i < pairs->getNumChildren(); ++i)
    {
        auto* pair = dynamic_cast<TtiPresetRunningPair*> (pairs->getChild (i));
        auto* tti = pair != nullptr ? pair->getTypeTagInstance() : nullptr;

        if (tti == nullptr)
            continue;

        // The value index is the type tag's place in the instance, whatever the pair order.
        int index = -1;

        for (int j = 0; j < instance.getNumTypeTagInstances() && index < 0; ++j)
            if (instance.getTypeTagInstance (j) == tti)
                index = j;

        // A keyframe recorded before a tag was added lacks its value: that pair stays.
        if (index < 0 || ! juce::isPositiveAndBelow (index, nextValues.size()))
            continue;

        pair->start (now, duration, offset);

        // Without a recorded value before this point the start value is left as it is, and the
        // offset is 0 when there is no previous keyframe.
        if (juce::isPositiveAndBelow (index, previousValues.size()))
            pair->setStartValue (previousValues[index]);

        pair->setTarget (nextValues[index]);
    }
}
