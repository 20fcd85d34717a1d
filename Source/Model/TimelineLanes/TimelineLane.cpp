/*
 * Owns a lane's keyframes and offers adding, removing, moving and time lookups on them. The array
 * is guarded by keyframeLock, which is released before listeners are called or the transport is
 * stopped and started. Time lookups rely on the array being in time order, which callers keep
 * through the insertion index, moveKeyframe() or sortChildren(). Play state changes reach the
 * virtual startPlayback() and stopPlayback(), which only set a flag here. Once closing is set,
 * changes to the keyframes are ignored.
 */
#include "TimelineLane.h"

#include <algorithm>

TimelineLane::TimelineLane (const juce::String& name, Controller* c, GlobalTransport* t, bool createChildren)
    : Comp::Composite (name, c),
      GlobalTransport::Listener (t)
{
    if (createChildren)
        addComposite ("Keyframes");

    if (c != nullptr)
        c->addListener (this);
}

TimelineLane::~TimelineLane()
{
    closing = true;
    // First, so that no transport callback reaches a lane being taken apart.
    detachFromTransport();
    // Named explicitly because the derived part is already gone at this point, so only this
    // class's version can run.
    TimelineLane::stopPlayback();
    notifyWillBeDeleted();

    if (auto* c = getController())
        c->removeListener (this);

    // The keyframes are swapped out under the lock and deleted after it, so code called by their
    // destructors finds an empty list and an unlocked lane.
    juce::Array<KeyframeBase*> owned;

    {
        const juce::ScopedLock sl (keyframeLock);
        owned.swapWith (keyframes);
    }

    for (int i = owned.size(); --i >= 0;)
        delete owned.getUnchecked (i);
}

juce::XmlElement* TimelineLane::accept (Visitor& visitor)
{
    return visitor.visit (*this);
}

//==============================================================================
void TimelineLane::attachKeyframe (KeyframeBase* keyframe, int index)
{
    // Set before the insertion, so that whoever finds the keyframe in the array can already ask it
    // for its lane.
    keyframe->setTimelineLane (this);

    const juce::ScopedLock sl (keyframeLock);

    // An index of -1, or one at or past the end, appends.
    if (juce::isPositiveAndBelow (index, keyframes.size()))
        keyframes.insert (index, keyframe);
    else
        keyframes.add (keyframe);

    // The size already counts the new keyframe: appending with -1 to three keyframes stores index
    // 3.
    keyframe->setIndex (index == -1 ? keyframes.size() - 1 : index);
}

void TimelineLane::detachKeyframe (KeyframeBase* keyframe, bool deleteIt)
{
    // A keyframe that is not deleted keeps its lane pointer while it is out of the array.
    if (deleteIt)
        keyframe->setTimelineLane (nullptr);

    {
        const juce::ScopedLock sl (keyframeLock);
        keyframes.removeFirstMatchingValue (keyframe);
    }

    if (deleteIt)
        delete keyframe;
}

void TimelineLane::addKeyframe (KeyframeBase* keyframe, int index, bool silent)
{
    if (closing || keyframe == nullptr)
        return;

    attachKeyframe (keyframe, index);
    // Also ends the removed state of a keyframe that is put back after removeKeyframe() marked it.
    keyframe->markRestored();

    if (! silent)
        callLaneListeners ([keyframe] (Listener& l) { l.keyframeAdded (keyframe); });
}

void TimelineLane::removeKeyframe (KeyframeBase* keyframe, bool deleteIt, bool markRemoved)
{
    if (closing || keyframe == nullptr)
        return;

    // The transport is stopped and started without any lane lock held: its listeners,
    // this lane among them, are called under the model and transport locks.
    auto* t = getTransport();
    // Playback is interrupted so that no lane goes on with the old keyframe positions. A recording
    // is left running.
    const bool restart = t != nullptr && t->isPlaying() && ! t->isRecording();

    if (restart)
        t->stop();

    // Called while the keyframe is still in place and can be read; the closing call passes no
    // keyframe because it may be deleted by then.
    callLaneListeners ([keyframe] (Listener& l) { l.keyframeWillBeRemoved (keyframe); });

    if (markRemoved)
        keyframe->markRemoved();

    detachKeyframe (keyframe, deleteIt);

    if (restart)
        t->play();

    callLaneListeners ([] (Listener& l) { l.keyframeRemoved(); });
}

juce::int64 TimelineLane::getLastKeyframeTime() const
{
    const juce::ScopedLock sl (keyframeLock);
    return keyframes.isEmpty() ? 0 : keyframes.getLast()->getTime();
}

juce::int64 TimelineLane::getFirstKeyframeTime() const
{
    const juce::ScopedLock sl (keyframeLock);
    // An empty lane gives a marker of its own here, whereas getLastKeyframeTime() gives 0.
    return keyframes.isEmpty() ? noKeyframeTime : keyframes.getFirst()->getTime();
}

void TimelineLane::startPlayback() { playingFlag = true; }
void TimelineLane::stopPlayback()  { playingFlag = false; }

//==============================================================================
int TimelineLane::getIndexOfNextKeyframe (juce::int64 time) const
{
    const juce::ScopedLock sl (keyframeLock);

    // Strictly later than the given time: with keyframes at 0, 1000 and 2000, a time of 1000 gives
    // 2, and 5000 gives 3, the size.
    for (int i = 0; i < keyframes.size(); ++i)
        if (keyframes.getUnchecked (i)->getTime() > time)
            return i;

    return keyframes.size();
}

int TimelineLane::findKeyframeAtOrAfter (juce::int64 time, juce::int64 offset) const
{
    if (closing)
        return -1;

    const juce::ScopedLock sl (keyframeLock);
    // A binary search, valid only in time order. The offset is subtracted from each keyframe's
    // time: for time 1000 and offset 100 it finds the first keyframe at 1100 or later.
    auto* found = std::lower_bound (keyframes.begin(), keyframes.end(), time,
                                    [offset] (const KeyframeBase* k, juce::int64 t) { return k->getTime() - offset < t; });

    return found == keyframes.end() ? -1 : static_cast<int> (found - keyframes.begin());
}

KeyframeBase* TimelineLane::getKeyframeAtOrAfter (juce::int64 time) const
{
    // Held across both steps, so the position still fits the array when it is used; the nested
    // lock in the search is re-entrant.
    const juce::ScopedLock sl (keyframeLock);
    const int position = findKeyframeAtOrAfter (time, 0);
    return position < 0 ? nullptr : keyframes.getUnchecked (position);
}

KeyframeBase* TimelineLane::getKeyframeBefore (juce::int64 time) const
{
    if (closing)
        return nullptr;

    const juce::ScopedLock sl (keyframeLock);

    // Searching from the end gives the nearest earlier keyframe: with 0, 1000 and 2000, a time of
    // 2000 gives the one at 1000.
    for (int i = keyframes.size(); --i >= 0;)
        if (keyframes.getUnchecked (i)->getTime() < time)
            return keyframes.getUnchecked (i);

    return nullptr;
}

int TimelineLane::getNumKeyframes() const
{
    const juce::ScopedLock sl (keyframeLock);
    return keyframes.size();
}

KeyframeBase* TimelineLane::getKeyframe (int index) const
{
    const juce::ScopedLock sl (keyframeLock);
    // The array's index operator returns null for an index out of range.
    return keyframes[index];
}

juce::Array<KeyframeBase*> TimelineLane::getKeyframes() const
{
    const juce::ScopedLock sl (keyframeLock);
    // Returns a copy, so callers can iterate without the lock; the keyframes themselves still
    // belong to the lane.
    return keyframes;
}

int TimelineLane::indexOfKeyframe (const KeyframeBase* keyframe) const
{
    const juce::ScopedLock sl (keyframeLock);
    return keyframes.indexOf (const_cast<KeyframeBase*> (keyframe));
}

//==============================================================================
void TimelineLane::moveKeyframe (KeyframeBase* keyframe, int newIndex)
{
    if (closing || keyframe == nullptr)
        return;

    // A playing lane may hold positions that the move makes stale, so it is stopped and then
    // started again through the virtual methods.
    const bool played = isPlaying();

    if (played)
        stopPlayback();

    keyframe->setIndex (newIndex);

    {
        const juce::ScopedLock sl (keyframeLock);
        const int from = keyframes.indexOf (keyframe);

        // The target is clamped to the array: with four keyframes, 9 moves to position 3 and -2 to
        // position 0.
        if (from >= 0)
            keyframes.move (from, juce::jlimit (0, keyframes.size() - 1, newIndex));
    }

    notifyKeyframeMoved (keyframe, newIndex);

    if (played)
        startPlayback();
}

void TimelineLane::notifyKeyframeMoved (KeyframeBase* keyframe, int index)
{
    callLaneListeners ([keyframe, index] (Listener& l) { l.keyframeMoved (keyframe, index); });
}

void TimelineLane::sortChildren()
{
    const juce::ScopedLock sl (keyframeLock);
    // Stable, so keyframes with equal sort values keep their order. Neither their stored indices
    // nor the listeners are updated.
    std::stable_sort (keyframes.begin(), keyframes.end(),
                      [] (const KeyframeBase* a, const KeyframeBase* b) { return a->getSortValue() < b->getSortValue(); });
}

//==============================================================================
void TimelineLane::addListener (Listener* listener)
{
    laneListeners.add (listener);
}

void TimelineLane::removeListener (Listener* listener)
{
    laneListeners.remove (listener);
}

void TimelineLane::callLaneListeners (const std::function<void (Listener&)>& callback)
{
    laneListeners.call (callback);
}

void TimelineLane::playStateChanged (bool playing, bool)
{
    if (playing)
        startPlayback();
    else
        stopPlayback();
}

void TimelineLane::shutdownRequested()
{
    // Set before stopping, so that keyframe changes arriving from here on are refused; the
    // keyframes stay owned until the destructor.
    closing = true;
    stopPlayback();
}
