/*
 * Keeps a keyframe's time in step with its lane. A write to the time Value reaches the follower,
 * which refreshes the lock-free copy, and, once listenToTime has run, the keyframe itself, which
 * lets the transport fit its duration and posts a move to the message thread. The posted action
 * holds the keyframe and the lane through weak references, so either may be gone by the time it
 * runs.
 */
#include "KeyframeBase.h"
#include "GlobalTransport.h"
#include "TimelineLane.h"
#include "../../Operations/ActionMessageWrapper.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"

KeyframeBase::KeyframeBase (const juce::String&, Controller* c)
    : time (ScopedLockingValueSource::makeValue (juce::var (juce::int64 { 0 }))),
      controller (c)
{
    // Creates the shared weak-reference pointer now; JUCE would otherwise make it on first use,
    // where two threads could race.
    masterReference.getSharedPointer (this);
    ValueListeners::attach (time, &follower);
}

KeyframeBase::~KeyframeBase()
{
    notifyWillBeDeleted();
    ValueListeners::detach (time, this);
    ValueListeners::detach (time, &follower);
    masterReference.clear();
}

juce::XmlElement* KeyframeBase::accept (Visitor& visitor)
{
    return visitor.visit (*this);
}

void KeyframeBase::TimeFollower::valueChanged (juce::Value& value)
{
    owner.timeCopy = static_cast<juce::int64> (value.getValue());
}

void KeyframeBase::listenToTime()
{
    // Attached outside the keyframe's lock: the time Value's notification takes it.
    if (listeningToTime.exchange (true))
        return;

    ValueListeners::attach (time, this);
}

void KeyframeBase::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (time))
        return;

    {
        const juce::ScopedLock sl (lock);
        const auto newTime = static_cast<juce::int64> (value.getValue());
        timeCopy = newTime; // the follower may hear of it only after us

        // Compared with cachedTime rather than timeCopy, since the follower may have stored the
        // new time already and the change would be missed. A time already seen, even during
        // recording, moves nothing when written again.
        if (newTime == cachedTime)
            return;

        cachedTime = newTime;
    }

    // The lock is released by now, so the lane and transport may take their own.
    auto* owner = getTimelineLane();
    auto* transport = owner != nullptr ? owner->getTransport() : nullptr;

    // While recording, a time change neither fits the duration nor moves the key.
    if (transport != nullptr && transport->isRecording())
        return;

    if (transport != nullptr)
        transport->fitDurationToKeyframes();

    moveKey (false);
}

void KeyframeBase::copyFrom (KeyframeBase& other)
{
    if (&other == this)
        return;

    // The other's lock is released before this one's is taken, so two keyframes copying from each
    // other cannot deadlock.
    setTimelineLane (other.getTimelineLane());
    controller = other.controller;
}

void KeyframeBase::addListener (Listener* listener)
{
    listeners.add (listener);
}

void KeyframeBase::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void KeyframeBase::callListeners (const std::function<void (Listener&)>& callback)
{
    listeners.call (callback);
}

void KeyframeBase::markRemoved()
{
    removed = true;
    notifyWillBeDeleted();
}

// Brings back no listeners: those cleared by markRemoved have to register again.
void KeyframeBase::markRestored()
{
    removed = false;
}

void KeyframeBase::notifyWillBeDeleted()
{
    if (controller != nullptr && controller->isShuttingDown())
        return;

    listeners.call ([this] (Listener& l) { l.keyframeWillBeDeleted (this); });
    listeners.clear();
}

void KeyframeBase::handleAsyncUpdate()
{
    callListeners ([] (Listener& l) { l.keyframeChanged(); });
}

TimelineLane* KeyframeBase::getTimelineLane() const
{
    const juce::ScopedLock sl (lock);
    return dynamic_cast<TimelineLane*> (lane.get());
}

void KeyframeBase::setTimelineLane (TimelineLane* newLane)
{
    const juce::ScopedLock sl (lock);
    lane = newLane;
}

void KeyframeBase::moveKey (bool resort)
{
    if (controller == nullptr)
        return;

    juce::WeakReference<KeyframeBase> self (this);
    juce::WeakReference<Comp::Component> laneReference (getTimelineLane());

    controller->postToMessageThread (new ActionMessageWrapper (controller, [self, laneReference, resort]
    {
        auto* keyframe = self.get();
        auto* owner = dynamic_cast<TimelineLane*> (laneReference.get());

        if (keyframe == nullptr || owner == nullptr)
            return true;

        // Without a resort the position passed is 0 and the keyframe's index stays as it was.
        if (! resort)
        {
            owner->notifyKeyframeMoved (keyframe, 0);
            return true;
        }

        owner->sortChildren();
        const int position = owner->indexOfKeyframe (keyframe);

        if (owner->isClosing())
            return true;

        const bool played = owner->isPlaying();

        // Playback halts before the index changes and restarts only if it was running.
        if (played)
            owner->stopPlayback();

        keyframe->setIndex (position);
        owner->notifyKeyframeMoved (keyframe, position);

        if (played)
            owner->startPlayback();

        return true;
    }));
}
