/*
 * Feeds the recorded messages of a clip back into the program as incoming ones. The base class
 * thread calls playClipSection with the clip under the transport's position; the wait in
 * playNextDue ends in playKeyframes, which finds the instance each keyframe belongs to and hands
 * its values to play for routing. The lookup and the routing run under the model lock, and a batch
 * is marked played once that locked call has run.
 */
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
#include "../../Program/ModelChecker.h"

ClipLaneInputPlayback::ClipLaneInputPlayback (Controller* c, ClipLane* lane)
    : ClipLanePlaybackBase (c, lane, 1)
{
}

ClipLaneInputPlayback::~ClipLaneInputPlayback()
{
    // The running thread calls this class's overrides, so it must be joined while they still
    // exist; the base destructor, which also calls shutdown, would come too late for that.
    shutdown();
}

TimelineLane* ClipLaneInputPlayback::getLane() const { return clipLane->getKeyLane(); }

int ClipLaneInputPlayback::playClipSection (MessageClip* clip, juce::int64 r, juce::int64 o, juce::int64 position,
                                            juce::int64 keyframeTime, double speed, juce::int64 playLimit)
{
    return playNextDue (clip, r, o, position, keyframeTime, speed, playLimit);
}

void ClipLaneInputPlayback::play (const juce::Array<juce::var>& values, const juce::String& addressPattern,
                                  const juce::String& types, Location* location)
{
    auto& router = controller->getForwarderHandle();

    // Played as received: on the model location a control message; elsewhere the
    // instance the message belongs to takes it, or the monitor and the entities do.
    if (router.isControlLocation (location))
    {
        router.handleControlMessage (addressPattern, values, types);
        return;
    }

    auto* checker = controller->getModelChecker();
    auto* instance = checker != nullptr
                   ? checker->findAddressInstance (addressPattern, types, AddressInstance::sourceSide, location)
                   : nullptr;

    // The order of the tests matters: delivery is tried just when an instance was found, and a
    // delivery that returns false falls through to the unmatched route as well.
    if (instance == nullptr
        || ! router.deliverToAddressInstance (values, instance, addressPattern, types, location, 1,
                                              OscMessageForwarder::received, OscMessageForwarder::playback))
        router.handleUnmatchedMessage (values, addressPattern, types, location, 1);
}

void ClipLaneInputPlayback::playKeyframes (const Due& due)
{
    // A batch due when the last one was is not played twice.
    if (due.time == lastPlayedTime)
    {
        // Marking is still needed, since findDue searches each tuple from its lastDue + 1 and
        // would otherwise find the same batch again.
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

            // Searched from the end, so the last instance wins when several share side, node and
            // type string.
            for (int j = address->getNumAddressInstances(); --j >= 0;)
                if (auto* ai = address->getAddressInstance (j);
                    ai != nullptr && ai->getDirection() == AddressInstance::sourceSide && ai->getNode() == tuple->getNode()
                    && ai->getTypeTagString() != nullptr && ai->getTypeTagString()->getTypeString() == types)
                {
                    target = ai;
                    break;
                }

            // A muted or missing instance drops this keyframe alone; the rest of the batch goes
            // on.
            if (target == nullptr || static_cast<bool> (target->getMuteValue().getValue()))
                continue;

            juce::Array<juce::var> values;

            for (auto* value : keyframe->getValues())
                values.add (value->getValue());

            play (values, target->getAddressString(), types, location);
        }
    });

    if (delivered)
    {
        // Skipped when a stop kept the model lock from being taken, so a batch that was not
        // handled does not count as played.
        lastPlayedTime = due.time;
        markPlayed (due);
    }
}
