/*
 * Prepares a message clip and a keyframe pointing to it, places both on perform and starts the
 * clip's recording. Until they are placed, and again after undo, the command owns them through
 * heldClip and heldKeyframe; clip and keyframe keep pointing to them wherever they are. Undo takes
 * out the keyframe first and then the clip, the reverse of placing.
 */
#include "StartRecording.h"
#include "../../Model/AddressInstance.h"
#include "../../Model/Addresses/OscAddressRoot.h"
#include "../../Model/TimelineLanes/ClipKeyframe.h"
#include "../../Model/TimelineLanes/ClipLane.h"
#include "../../Model/TimelineLanes/MessageClip.h"
#include "../../Model/TimelineLanes/TimelineLane.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"
#include "../../SettingsModel.h"

StartRecording::StartRecording (Controller* c, ClipLane* lane, juce::int64 t, LaneChoice choice, KeepRecording k)
    : UndoableOperation (c),
      time (t),
      clipLane (lane),
      laneChoice (choice),
      keep (k),
      heldClip (std::make_unique<MessageClip> ("Clip", c, choice, true)),
      heldKeyframe (std::make_unique<ClipKeyframe> ("Clip", c))
{
    clip = heldClip.get();
    keyframe = heldKeyframe.get();

    heldKeyframe->listenToTime();
    heldKeyframe->getTimeValue() = juce::var (time);
    heldKeyframe->setMessageClip (heldClip.get());

    // The position is worked out once, from the lane as it is now, and used again by every redo.
    if (lane != nullptr)
        if (auto* target = targetLane (*lane))
            index = target->getIndexOfNextKeyframe (time);

    setFunctions ([this] { return place(); }, [this] { return takeBack(); });
}

StartRecording::~StartRecording()
{
    // The keyframe follows the clip: it goes first, so the clip's going tells nobody.
    heldKeyframe.reset();
    heldClip.reset();
}

MessageClip* StartRecording::getClip() const        { return clip.get(); }
ClipKeyframe* StartRecording::getKeyframe() const   { return dynamic_cast<ClipKeyframe*> (keyframe.get()); }

// A choice that is neither lane gives null; place then adds no keyframe and goes on holding it.
TimelineLane* StartRecording::targetLane (ClipLane& lane) const
{
    if (laneChoice == MessageClip::keyLane)
        return lane.getKeyLane();

    if (laneChoice == MessageClip::interpolatedLane)
        return lane.getInterpolatedLane();

    return nullptr;
}

bool StartRecording::place()
{
    auto* lane = clipLane.get();
    auto* address = lane != nullptr ? lane->getAddress() : nullptr;

    // Without a lane, an address and a node bound to it there is nothing to record, and both
    // objects stay with the command.
    if (address == nullptr || address->getNode() == nullptr)
        return true;

    if (heldClip != nullptr)
    {
        // The clip enters the model before the keyframe that refers to it enters the lane.
        getController()->addMessageClip (heldClip.release(), laneChoice, -1);
        clipPlaced = true;
    }

    if (auto* k = getKeyframe())
        lane->clipKeyframeEndsToThis (k);

    if (auto* target = targetLane (*lane); target != nullptr && heldKeyframe != nullptr)
    {
        target->addKeyframe (heldKeyframe.release(), index, false);
        // Undo looks for the keyframe in this lane and not in the one the choice would give by
        // then.
        keyframeLane = target;
    }

    // Undo leaves this flag set, so a redo puts clip and keyframe back without recording anew;
    // only the query below is repeated.
    if (! started)
    {
        startClip (*lane);
        started = true;
    }

    queryAddress (*lane);
    return true;
}

void StartRecording::startClip (ClipLane& lane)
{
    auto* m = clip.get();

    if (m == nullptr)
        return;

    // The key lane records the address on its source side, the interpolated lane on its
    // destination side.
    if (laneChoice == MessageClip::keyLane)
        m->startRecording (lane.getAddress(), AddressInstance::sourceSide);
    else if (laneChoice == MessageClip::interpolatedLane)
        m->startRecording (lane.getAddress(), AddressInstance::destinationSide);

    if (keep == stopAtOnce)
    {
        // The clip is started and stopped in one go, and the lane lets go of the keyframe so that
        // it does not go on recording into it.
        m->stopRecording();
        lane.releaseRecordingKeyframe (getKeyframe());
    }
    else
    {
        lane.markRecordingStart();
    }
}

void StartRecording::queryAddress (ClipLane& lane)
{
    auto* c = getController();
    auto* settings = c->getSettingsModel();
    auto* broadcaster = c->getModelStateBroadcaster();

    if (settings == nullptr || broadcaster == nullptr
        || ! static_cast<bool> (settings->getQueryModelWhenRecordingValue().getValue()))
        return;

    auto* address = lane.getAddress();
    // Stays empty for an address that is not OSC or whose root is no OscAddressRoot; the
    // broadcaster is asked all the same.
    juce::String query;

    if (auto* osc = dynamic_cast<OscAddress*> (address))
        if (auto* root = dynamic_cast<OscAddressRoot*> (OscAddress::getRootAddress (osc)))
            query = root->getQueryPattern();

    broadcaster->queryAddress (address, query);
}

bool StartRecording::takeBack()
{
    // Only what the perform put in comes out; a hold never replaces what is held.
    if (auto* lane = dynamic_cast<TimelineLane*> (keyframeLane.get()))
    {
        // The keyframe may have left the lane by other means since the perform; then it is not
        // this command's to take or own.
        if (auto* k = getKeyframe(); k != nullptr && heldKeyframe == nullptr && lane->indexOfKeyframe (k) >= 0)
        {
            lane->removeKeyframe (k, false, true);
            heldKeyframe.reset (k);
        }
    }

    // A keyframe out of the lane is no longer the one the lane records into; a redo
    // places it again, and the lane takes it up again then.
    if (auto* lane = clipLane.get())
        lane->releaseRecordingKeyframe (getKeyframe());

    keyframeLane = nullptr;

    if (clipPlaced)
    {
        // The clip is owned again only if the controller really took it out, which a result of 0
        // or more shows.
        if (auto* m = clip.get(); m != nullptr && heldClip == nullptr
                                  && getController()->removeMessageClip (m, laneChoice) >= 0)
            heldClip.reset (m);

        clipPlaced = false;
    }

    return true;
}
