#include "ClipLaneInputPlayback.h"
#include "ClipLane.h"
#include "GlobalTransport.h"
#include "ValuesKeyframe.h"
#include "../Address.h"
#include "../AddressInstance.h"
#include "../Location.h"
#include "../TypeTagString.h"
#include "../Presets/AiPresetTuple.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../Program/Controller.h"

ClipLaneInputPlayback::ClipLaneInputPlayback (Controller* c, ClipLane* lane)
    : ClipLanePlaybackBase (c, lane, 1)
{
}

ClipLaneInputPlayback::~ClipLaneInputPlayback()
{
    shutdown();
}

TimelineLane* ClipLaneInputPlayback::getLane() const { return clipLane->getKeyLane(); }

int ClipLaneInputPlayback::playClipSection (MessageClip* clip, juce::int64 r, juce::int64 o, juce::int64 position,
                                            juce::int64 keyframeTime, double speed, juce::int64 playLimit)
{
    return playNextDue (clip, r, o, position, keyframeTime, speed, playLimit);
}

void ClipLaneInputPlayback::playKeyframes (const Due& due)
{
    // A batch due when the last one was is not played twice.
    if (due.time == lastPlayedTime)
    {
        markPlayed (due);
        return;
    }

    auto* address = clipLane->getAddress();

    if (address == nullptr)
        return;

    const bool delivered = withModelLock ([&]
    {
        auto* location = address->getLocation();

        for (int i = 0; i < due.keyframes.size(); ++i)
        {
            auto* keyframe = dynamic_cast<ValuesKeyframe*> (due.keyframes.getUnchecked (i));
            auto* tuple = due.tuples.getUnchecked (i);

            if (keyframe == nullptr || tuple == nullptr)
                continue;

            const auto& types = tuple->getTypeString();
            AddressInstance* target = nullptr;

            for (int j = address->getNumAddressInstances(); --j >= 0;)
                if (auto* ai = address->getAddressInstance (j);
                    ai != nullptr && ai->getDirection() == AddressInstance::sourceSide && ai->getNode() == tuple->getNode()
                    && ai->getTypeTagString() != nullptr && ai->getTypeTagString()->getTypeString() == types)
                {
                    target = ai;
                    break;
                }

            if (target == nullptr || static_cast<bool> (target->getMuteValue().getValue()))
                continue;

            juce::Array<juce::var> values;

            for (auto* value : keyframe->getValues())
                values.add (value->getValue());

            controller->getForwarderHandle().deliverToAddressInstance (values, target, target->getAddressString(), types,
                                                                       location, 1, OscMessageForwarder::received,
                                                                       OscMessageForwarder::playback);
        }
    });

    if (delivered)
    {
        lastPlayedTime = due.time;
        markPlayed (due);
    }
}
