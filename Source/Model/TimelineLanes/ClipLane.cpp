/*
 * Manages the clips of one address on two timeline lanes, together with playback, recording and
 * the edits that keep clips from overlapping. Edits are pushed as commands on the controller's
 * command manager, and the handlers that react to model changes hold back while an undo or redo
 * runs. Transport callbacks start, stop or reset the two playback objects and lengthen the
 * keyframe being recorded. The recording keyframe and its base time are shared between threads
 * under laneLock; where the model lock is needed as well, it is taken before the lane's other
 * locks or only tried.
 */
#include "ClipLane.h"
#include "ClipKeyframe.h"
#include "ClipLaneInputPlayback.h"
#include "ClipLaneOutputPlayback.h"
#include "EditingLane.h"
#include "MessageClip.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/CreateClipKeyframe.h"
#include "../../Operations/Commands/DeleteClipLane.h"
#include "../../Operations/Commands/DeleteKeyframe.h"
#include "../../Operations/Commands/StartRecording.h"
#include "../../Operations/Commands/StopRecording.h"
#include "../../Program/Threading/RunUnderModelLock.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Patterns/ScopedLockingValueSource.h"
#include "../../Patterns/Visitor/Visitor.h"

ClipLane::ClipLane (const juce::String& name, Controller* c, GlobalTransport* transport, Address* a,
                    bool createCollections)
    : Comp::Composite (name, c),
      GlobalTransport::Listener (transport),
      address (a),
      arm (ScopedLockingValueSource::makeValue (false))
{
    if (createCollections)
    {
        // The two collections must be added in the order of the Lists enum, since they are later
        // fetched by those indices.
        addComposite ("EditingLanes")->setFlag (false);
        auto* lanes = addComposite ("TimelineLanes");
        lanes->setFlag (false);

        for (auto* suffix : { "_Key", "_Interpolated" })
        {
            // For a lane named "A" this makes "A_Key" at index 0 and "A_Interpolated" at index 1.
            // getKeyLane and getInterpolatedLane rely on these positions, not on the names.
            auto* lane = new TimelineLane (name + suffix, c, transport, true);
            lanes->insertChild (lane, -1, true);
            lane->addListener (static_cast<TimelineLane::Listener*> (this));
        }

        listenToAddress();
    }

    ValueListeners::attach (arm, this);

    // A lane without a controller has no playback objects and pushes no commands, which is why the
    // other methods test for null.
    if (c != nullptr)
    {
        c->addListener (static_cast<Controller::Listener*> (this));
        inputPlayback = std::make_unique<ClipLaneInputPlayback> (c, this);
        outputPlayback = std::make_unique<ClipLaneOutputPlayback> (c, this);
    }
}

ClipLane::~ClipLane()
{
    // The playback objects were given a pointer to this lane, so they go first, while its members
    // and child lanes still exist.
    outputPlayback.reset();
    inputPlayback.reset();
    ValueListeners::detach (arm, this);
    notifyWillBeDeleted();
    stopListeningToAddress();

    if (auto* c = getController())
        c->removeListener (static_cast<Controller::Listener*> (this));

    // Clears the weak references to this lane, so a reaction posted by valueChanged that runs
    // later finds null instead of a destroyed lane.
    masterReference.clear();
    detachFromTransport();
}

juce::XmlElement* ClipLane::accept (Visitor& visitor) { return visitor.visit (*this); }

bool ClipLane::isUndoRedoInProgress() const
{
    // Asked before commands are pushed in reaction to a change: what undo or redo does itself must
    // not file new steps.
    auto* c = getController();
    return c != nullptr && c->getCommandManager().isUndoRedoInProgress();
}

//==============================================================================
TimelineLane* ClipLane::getKeyLane() const
{
    // A lane made without its collections has no children, so the count is checked first and the
    // result is null.
    auto* lanes = getNumChildren() > timelineLanesList ? getChild (timelineLanesList) : nullptr;
    return lanes != nullptr && lanes->getNumChildren() > 0 ? dynamic_cast<TimelineLane*> (lanes->getChild (0)) : nullptr;
}

TimelineLane* ClipLane::getInterpolatedLane() const
{
    auto* lanes = getNumChildren() > timelineLanesList ? getChild (timelineLanesList) : nullptr;
    return lanes != nullptr && lanes->getNumChildren() > 1 ? dynamic_cast<TimelineLane*> (lanes->getChild (1)) : nullptr;
}

TimelineLane* ClipLane::getLane (LaneChoice choice) const
{
    return choice == MessageClip::interpolatedLane ? getInterpolatedLane() : getKeyLane();
}

Address* ClipLane::getAddress() const { return address.get(); }

void ClipLane::listenToAddress()
{
    if (auto* a = address.get())
    {
        // The double cast picks the component listener inherited through
        // GlobalTransport::Listener. stopListeningToAddress must take the same path, or it would
        // pass a different pointer and the registration would remain.
        a->addListener (static_cast<Comp::Component::Listener*> (static_cast<GlobalTransport::Listener*> (this)));
        a->addListener (static_cast<Address::Listener*> (this));
    }
}

void ClipLane::stopListeningToAddress()
{
    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        a->removeListener (static_cast<Comp::Component::Listener*> (static_cast<GlobalTransport::Listener*> (this)));
    }
}

void ClipLane::setAddress (Address* newAddress)
{
    // Read before the reference changes: editing lanes are cleared only when an address is being
    // replaced. A lane that had none, or whose address has already been destroyed, keeps its
    // editing lanes.
    const bool hadAddress = address.get() != nullptr;
    stopListeningToAddress();

    if (hadAddress && getNumChildren() > editingLanesList)
        getChild (editingLanesList)->clearChildren (true);

    address = newAddress;
    listenToAddress();
}

void ClipLane::setArmed (bool armed)
{
    // Arming while the transport records pushes a command: the model lock comes first.
    auto* c = getController();
    // Without a controller there is no model lock, and the lane's own lock stands in for it.
    const juce::ScopedLock ml (c != nullptr ? c->getModelLock() : laneLock);
    arm = armed;
}

//==============================================================================
juce::Array<ClipKeyframe*> ClipLane::clipKeyframesOf (TimelineLane* lane) const
{
    // The result is a separate array in lane order, so callers can push commands that add or
    // delete keyframes while they loop over it. Keyframes of other kinds are left out.
    juce::Array<ClipKeyframe*> result;

    if (lane != nullptr)
        for (auto* keyframe : lane->getKeyframes())
            if (auto* clipKeyframe = dynamic_cast<ClipKeyframe*> (keyframe))
                result.add (clipKeyframe);

    return result;
}

ClipKeyframe* ClipLane::getClipKeyframeAt (juce::int64 t, LaneChoice choice) const
{
    const juce::ScopedLock sl (laneLock);
    auto* lane = getLane (choice);

    if (lane == nullptr)
        return nullptr;

    if (auto* before = dynamic_cast<ClipKeyframe*> (lane->getKeyframeBefore (t)))
        if (auto* clip = before->getMessageClip())
            if (t < before->getTime() + clip->getEndTime (choice) - before->getStartInRecording())
                return before;

    const auto keyframes = lane->getKeyframes();

    // A negative index means that nothing lies at or after t; the loop is then skipped and the
    // result is null.
    for (int i = lane->findKeyframeAtOrAfter (t, 0); i >= 0 && i < keyframes.size(); ++i)
        if (auto* next = dynamic_cast<ClipKeyframe*> (keyframes.getUnchecked (i)); next != nullptr && next->getMessageClip() != nullptr)
            return next;

    return nullptr;
}

juce::int64 ClipLane::getLaneEndTime (LaneChoice choice) const
{
    const auto keyframes = clipKeyframesOf (getLane (choice));
    // Takes the last keyframe in lane order: one at 8000 with duration 3000 gives 11000.
    return keyframes.isEmpty() ? 0 : keyframes.getLast()->getTime() + keyframes.getLast()->getDuration();
}

TimelineLane* ClipLane::laneOfClip (ClipKeyframe* keyframe) const
{
    // A null keyframe, or one without a clip, is assigned to the key lane, so callers may ask
    // before they have checked their argument.
    auto* clip = keyframe != nullptr ? keyframe->getMessageClip() : nullptr;
    return getLane (clip != nullptr ? clip->getLaneChoice() : MessageClip::keyLane);
}

//==============================================================================
bool ClipLane::splitKeframe (ClipKeyframe* k, juce::int64 a, juce::int64 b, TimelineLane* lane)
{
    auto* c = getController();

    if (k == nullptr || c == nullptr)
        return false;

    // Both values are read before any command is pushed, because the second command shortens this
    // keyframe and its undo needs the old duration.
    const auto time = k->getTime();
    const auto duration = k->getDuration();

    // Strictly inside: a region at either end would leave a clip of no length.
    if (a <= time || time + duration <= a + b)
        return false;

    auto& commands = c->getCommandManager();
    // For a keyframe at 1000 with duration 5000 and a region at 2000 of length 1000, the new
    // keyframe starts at 3000, lasts 3000 and plays from 2000 further into the clip. The kept part
    // then lasts 2000 - 1000 = 1000.
    commands.push (std::make_unique<CreateClipKeyframe> (c, a + b, time + duration - a - b,
                                                         k->getStartInRecording() + (a + b - time),
                                                         k->getMessageClip(), lane));

    // The operation may be undone or redone after the keyframe is gone, so it holds a weak
    // reference. With the keyframe gone it changes nothing and still reports success.
    juce::WeakReference<KeyframeBase> weak (k);
    commands.push (std::make_unique<UndoableOperation> (
        c,
        [weak, a]
        {
            if (auto* kept = dynamic_cast<ClipKeyframe*> (weak.get()))
                kept->getDurationValue() = juce::var (a - kept->getTime());
            return true;
        },
        [weak, duration]
        {
            if (auto* kept = dynamic_cast<ClipKeyframe*> (weak.get()))
                kept->getDurationValue() = juce::var (duration);
            return true;
        }));

    // No commit here: the caller's next commit files these steps with the rest of its action.
    return true;
}

bool ClipLane::splitClipsContaining (ClipKeyframe* c)
{
    if (c == nullptr || isUndoRedoInProgress())
        return false;

    auto* lane = laneOfClip (c);

    // The search ends at the first keyframe that is cut. Those that do not strictly enclose c are
    // refused by splitKeframe and passed over.
    for (auto* k : clipKeyframesOf (lane))
        if (k != c && splitKeframe (k, c->getTime(), c->getDuration(), lane))
            return true;

    return false;
}

void ClipLane::removeClipsCoveredBy (ClipKeyframe* c)
{
    auto* controller = getController();

    if (c == nullptr || controller == nullptr || isUndoRedoInProgress())
        return;

    auto* lane = laneOfClip (c);
    const auto start = c->getTime();
    const auto end = start + c->getDuration();
    juce::Array<ClipKeyframe*> covered;

    // Shared edges count as covered: for c from 1000 to 4000, a clip with exactly that span is
    // deleted, while one from 3500 to 4500 stays and is left to clipKeyframeStartsToThis.
    for (auto* k : clipKeyframesOf (lane))
        if (k != c && k->getTime() >= start && k->getTime() + k->getDuration() <= end)
            covered.add (k);

    for (auto* k : covered)
        controller->getCommandManager().push (std::make_unique<DeleteKeyframe> (controller, k, lane));
}

namespace
{
    /** An edit of a clip keyframe's time, duration and start in recording, undone to the
        values it had when it was built. */
    std::unique_ptr<UndoableOperation> makeFit (Controller* c, ClipKeyframe* k, juce::int64 time, juce::int64 duration,
                                                juce::int64 startInRecording)
    {
        juce::WeakReference<KeyframeBase> weak (k);
        // The undo values are captured now, so the operation has to be built before the keyframe
        // is altered.
        const auto oldTime = k->getTime(), oldDuration = k->getDuration(), oldStart = k->getStartInRecording();

        const auto apply = [weak] (juce::int64 t, juce::int64 d, juce::int64 s)
        {
            if (auto* kept = dynamic_cast<ClipKeyframe*> (weak.get()))
            {
                kept->getDurationValue() = juce::var (d);
                kept->getStartInRecordingValue() = juce::var (s);
                // The time is written last, so whoever reacts to the move already finds the new
                // duration and start in place.
                kept->getTimeValue() = juce::var (t);
            }
        };

        return std::make_unique<UndoableOperation> (
            c,
            [apply, time, duration, startInRecording] { apply (time, duration, startInRecording); return true; },
            [apply, oldTime, oldDuration, oldStart] { apply (oldTime, oldDuration, oldStart); return true; });
    }
}

void ClipLane::clipKeyframeStartsToThis (ClipKeyframe* c)
{
    auto* controller = getController();
    auto* lane = laneOfClip (c);

    if (c == nullptr || controller == nullptr || lane == nullptr || isUndoRedoInProgress() || lane->getNumKeyframes() == 0)
        return;

    const auto e = c->getTime() + c->getDuration();

    for (auto* k : clipKeyframesOf (lane))
        if (k != c && k->contains (e))
            controller->getCommandManager().push (makeFit (controller, k, e, k->getDuration() + k->getTime() - e,
                                                           k->getStartInRecording() + e - k->getTime()));
}

void ClipLane::clipKeyframeEndsToThis (ClipKeyframe* c)
{
    auto* controller = getController();
    auto* lane = laneOfClip (c);

    if (c == nullptr || controller == nullptr || lane == nullptr || isUndoRedoInProgress() || lane->getNumKeyframes() == 0)
        return;

    for (auto* k : clipKeyframesOf (lane))
        if (k != c && k->contains (c->getTime()) && ! k->contains (c->getTime() + c->getDuration()))
            controller->getCommandManager().push (makeFit (controller, k, k->getTime(), c->getTime() - k->getTime(),
                                                           k->getStartInRecording()));
}

//==============================================================================
void ClipLane::willBeDeleted (Comp::Component* component)
{
    // The playback reads the transport: it ends before the transport goes.
    if (component != nullptr && component == static_cast<Comp::Component*> (getTransport()))
        for (auto* playback : { getOutputPlayback(), getInputPlayback() })
            if (playback != nullptr)
                playback->shutdown();

    GlobalTransport::Listener::willBeDeleted (component);
    auto* c = getController();
    auto* a = address.get();

    // Only an address marked deleted takes the lane with it. One destroyed outright, or removed by
    // an undo or redo, pushes no command here.
    if (c == nullptr || a == nullptr || component != static_cast<Comp::Component*> (a) || ! a->isDeleted()
        || isUndoRedoInProgress())
        return;

    // The lane leaves the address's component listeners before pushing, so this registration
    // cannot report the same removal again.
    a->removeListener (static_cast<Comp::Component::Listener*> (static_cast<GlobalTransport::Listener*> (this)));
    c->getCommandManager().push (std::make_unique<DeleteClipLane> (c, this));
}

void ClipLane::messageClipWillBeRemoved (MessageClip* clip, LaneChoice choice)
{
    auto* c = getController();

    if (c == nullptr || clip == nullptr || isUndoRedoInProgress())
        return;

    // The lane the clip belongs to, whatever lane the transport shows.
    auto* lane = getLane (choice);

    // A clip may be placed several times, and each placement gets its own delete command.
    for (auto* k : clipKeyframesOf (lane))
        if (k->getMessageClip() == clip)
            c->getCommandManager().push (std::make_unique<DeleteKeyframe> (c, k, lane));
}

//==============================================================================
ClipLanePlaybackBase* ClipLane::getInputPlayback() const noexcept { return inputPlayback.get(); }
ClipLanePlaybackBase* ClipLane::getOutputPlayback() const noexcept { return outputPlayback.get(); }

void ClipLane::startPlayback()
{
    // Both lanes also follow the transport themselves, maybe after this lane: the
    // threads must find their lane playing as soon as they start.
    for (auto* timelineLane : { getKeyLane(), getInterpolatedLane() })
        if (timelineLane != nullptr)
            timelineLane->startPlayback();

    // Also sent for a seek or a loop restart while playing: play on from the new position.
    for (auto* playback : { getInputPlayback(), getOutputPlayback() })
    {
        if (playback != nullptr)
        {
            playback->resetPlayState();
            playback->start();
        }
    }
}

void ClipLane::stopPlayback()
{
    for (auto* timelineLane : { getKeyLane(), getInterpolatedLane() })
        if (timelineLane != nullptr)
            timelineLane->stopPlayback();

    // Signals only: this runs under the transport lock, which a playing thread may need.
    for (auto* playback : { getInputPlayback(), getOutputPlayback() })
        if (playback != nullptr)
            playback->stop();
}

void ClipLane::playStateChanged (bool playing, bool)
{
    if (playing)
        startPlayback();
    else
        stopPlayback();
}

void ClipLane::loopRestarted (int)
{
    // A loop restart only resets the play state; neither playback is started or stopped here.
    for (auto* playback : { getInputPlayback(), getOutputPlayback() })
        if (playback != nullptr)
            playback->resetPlayState();
}

void ClipLane::playbackSpeedChanged()
{
    for (auto* playback : { getInputPlayback(), getOutputPlayback() })
        if (playback != nullptr)
            playback->interrupt();
}

//==============================================================================
int ClipLane::getNumEditingLanes() const
{
    auto* list = getNumChildren() > editingLanesList ? getChild (editingLanesList) : nullptr;
    return list != nullptr ? list->getNumChildren() : 0;
}

EditingLane* ClipLane::getEditingLane (int index) const
{
    auto* list = getNumChildren() > editingLanesList ? getChild (editingLanesList) : nullptr;
    return list != nullptr ? dynamic_cast<EditingLane*> (list->getChild (index)) : nullptr;
}

void ClipLane::addEditingLane (EditingLane* lane, int index)
{
    auto* list = getNumChildren() > editingLanesList ? getChild (editingLanesList) : nullptr;

    if (lane == nullptr || list == nullptr)
        return;

    list->insertChild (lane, index, true);
    // Listeners are called after the insertion, so they can already find the lane in the list.
    callClipLaneListeners ([lane] (Listener& l) { l.editingLaneAdded (lane); });
}

void ClipLane::removeEditingLane (EditingLane* lane)
{
    auto* list = getNumChildren() > editingLanesList ? getChild (editingLanesList) : nullptr;

    if (lane == nullptr || list == nullptr || list->indexOfChild (lane) < 0)
        return;

    // The name is copied while the lane is still in the list. Listeners first get the lane itself,
    // before it is taken out, and afterwards only this name, so they need not touch the removed
    // object.
    const auto laneId = lane->getName();
    callClipLaneListeners ([lane] (Listener& l) { l.editingLaneWillBeRemoved (lane); });
    list->removeChild (lane, false, true);
    callClipLaneListeners ([&laneId] (Listener& l) { l.editingLaneRemoved (laneId); });
}

void ClipLane::unmarkDeleted()
{
    // The mark is lifted on three levels: this lane, the list of editing lanes, and each editing
    // lane in it.
    Comp::Composite::unmarkDeleted();

    if (auto* list = getNumChildren() > editingLanesList ? getChild (editingLanesList) : nullptr)
    {
        list->unmarkDeleted();

        for (int i = 0; i < list->getNumChildren(); ++i)
            if (auto* lane = list->getChild (i))
                lane->unmarkDeleted();
    }
}

void ClipLane::addListener (Listener* listener)
{
    clipLaneListeners.add (listener);
}

void ClipLane::removeListener (Listener* listener)
{
    clipLaneListeners.remove (listener);
}

void ClipLane::callClipLaneListeners (const std::function<void (Listener&)>& callback)
{
    clipLaneListeners.call (callback);
}

//==============================================================================
ClipKeyframe* ClipLane::getRecordingKeyframe() const
{
    const juce::ScopedLock sl (laneLock);
    return dynamic_cast<ClipKeyframe*> (recordingKeyframe.get());
}

void ClipLane::markRecordingStart()
{
    auto* t = getTransport();

    if (t == nullptr)
        return;

    const juce::ScopedLock sl (laneLock);
    // The lead is subtracted here and again in growRecordingKeyframe, so an unchanged lead cancels
    // out. Marked at 10000 with a lead of 500, the base is 9500; at 12000 the duration is 12000 -
    // 9500 - 500 = 2000, the time elapsed since the mark.
    recordingBase = t->computeCurrentTime() - t->getRecordingLead();
}

void ClipLane::stopClipRecording()
{
    ClipKeyframe* keyframe = nullptr;

    {
        // The keyframe is taken and forgotten in one step under the lock, and its clip is stopped
        // only after the lock is released, so whatever the clip triggers does not run under
        // laneLock. A later growRecordingKeyframe finds no keyframe to lengthen.
        const juce::ScopedLock sl (laneLock);
        recordingBase = 0;
        keyframe = dynamic_cast<ClipKeyframe*> (recordingKeyframe.get());
        recordingKeyframe = nullptr;
    }

    if (keyframe != nullptr)
        if (auto* clip = keyframe->getMessageClip())
            clip->stopRecording();
}

void ClipLane::releaseRecordingKeyframe (ClipKeyframe* keyframe)
{
    const juce::ScopedLock sl (laneLock);

    // The comparison matters: releasing some other keyframe must not end the tracking of the one
    // being recorded.
    if (keyframe != nullptr && recordingKeyframe.get() == keyframe)
        recordingKeyframe = nullptr;
}

void ClipLane::keyframeAdded (KeyframeBase* keyframe)
{
    auto* added = dynamic_cast<ClipKeyframe*> (keyframe);
    const juce::ScopedLock sl (laneLock);

    // A keyframe placed while a clip of the lane records (a split, an undone deletion)
    // does not take the recording over.
    if (auto* current = dynamic_cast<ClipKeyframe*> (recordingKeyframe.get()); current != nullptr && current != added)
        if (auto* clip = current->getMessageClip(); clip != nullptr && clip->isRecording())
            return;

    recordingKeyframe = added;
}

void ClipLane::recordingStateChanged (bool recording, bool)
{
    if (recording)
    {
        // Only an armed lane takes its start from the transport. A lane armed later, during the
        // recording, goes through armChanged instead.
        if (static_cast<bool> (arm.getValue()))
            markRecordingStart();

        return;
    }

    // The transport's recording ended without a stop of the lane's own: the clip stops
    // recording as well, or it would go on taking messages that no keyframe plays.
    if (auto* keyframe = getRecordingKeyframe())
        if (auto* clip = keyframe->getMessageClip(); clip != nullptr && clip->isRecording())
            stopClipRecording();
}

void ClipLane::currentTimeChanged (juce::int64, juce::uint32)
{
    auto* t = getTransport();
    auto* c = getController();

    if (t == nullptr || c == nullptr || ! t->isRecording() || ! static_cast<bool> (arm.getValue()))
        return;

    // The transport lock is held here: the model lock is only tried, and a tick that
    // finds it busy leaves the update to the next one (the duration is recomputed whole).
    const juce::ScopedTryLock ml (c->getModelLock());

    if (ml.isLocked())
        growRecordingKeyframe();
}

void ClipLane::growRecordingKeyframe()
{
    auto* t = getTransport();
    ClipKeyframe* keyframe = nullptr;
    juce::int64 base = 0;

    {
        // Keyframe and base are copied together, so they belong to the same recording, and the
        // duration is then written without laneLock held.
        const juce::ScopedLock sl (laneLock);
        keyframe = dynamic_cast<ClipKeyframe*> (recordingKeyframe.get());
        base = recordingBase;
    }

    auto* clip = keyframe != nullptr ? keyframe->getMessageClip() : nullptr;

    if (clip == nullptr || ! clip->isRecording())
        return;

    const auto duration = t->computeCurrentTime() - base - t->getRecordingLead();
    // A negative result is held at 0: with base 9500 and lead 500, a transport at 9800 would
    // otherwise give -200.
    keyframe->getDurationValue() = juce::var (juce::jmax (juce::int64 { 0 }, duration));
}

void ClipLane::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (arm))
    {
        Comp::Composite::valueChanged (value);
        return;
    }

    auto* t = getTransport();
    auto* c = getController();

    if (t == nullptr || c == nullptr || ! t->isRecording() || isUndoRedoInProgress())
        return;

    // The arm's notification lock is held: the model lock, which comes first, is only
    // tried, and when another thread holds it the reaction runs on the message thread.
    juce::WeakReference<ClipLane> self (this);
    runUnderModelLockOrPost (*c, LaterOn::messageThread, [self]
    {
        if (auto* lane = self.get())
            lane->armChanged();
    });
}

void ClipLane::armChanged()
{
    auto* t = getTransport();
    auto* c = getController();

    // The conditions are tested again because a posted reaction can arrive after the transport has
    // stopped recording or while an undo is running.
    if (t == nullptr || c == nullptr || ! t->isRecording() || isUndoRedoInProgress())
        return;

    // The arm is read afresh, so the state at this moment decides, not the change that led here.
    if (static_cast<bool> (arm.getValue()))
        c->getCommandManager().push (std::make_unique<StartRecording> (c, this, t->computeCurrentTime(),
                                                                       MessageClip::keyLane,
                                                                       StartRecording::keepRecording));
    else
        c->getCommandManager().push (std::make_unique<StopRecording> (c, this));
}
