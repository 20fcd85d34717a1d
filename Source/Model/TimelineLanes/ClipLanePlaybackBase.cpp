/*
 * Runs the loop that plays a lane in step with the transport. run repeats playStep, which finds
 * the clip keyframe under the current position and passes its sections to the subclass;
 * playNextDue picks the next batch with findDue, sleeps until it falls due and calls
 * playKeyframes. Other threads steer it through atomic flags followed by a wake-up of the sleeper,
 * while the tuple states are changed by the playing thread itself.
 */
#include "ClipLanePlaybackBase.h"
#include "ClipKeyframe.h"
#include "ClipLane.h"
#include "GlobalTransport.h"
#include "MessageClip.h"
#include "TimelineLane.h"
#include "../Presets/AiPresetTuple.h"
#include "../Presets/NodePreset.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"
#include "../../Program/Threading/ModelLockAttempt.h"

#include <cmath>

ClipLanePlaybackBase::ClipLanePlaybackBase (Controller* c, ClipLane* lane, int k)
    : juce::Thread ("ClipLanePlaybackBase Thread"),
      controller (c), clipLane (lane), kind (k),
      sleeper (c->getClock())
{
}

ClipLanePlaybackBase::~ClipLanePlaybackBase()
{
    shutdown();
}

void ClipLanePlaybackBase::shutdown()
{
    // The exit flag is set before the wake-up, so a thread leaving its sleep finds it. A second
    // call, from the base destructor after a subclass's, finds no running thread and does nothing
    // more.
    signalThreadShouldExit();
    sleeper.interrupt();
    stopThread (10000);
}

void ClipLanePlaybackBase::start()
{
    // Cleared before the wake-up; otherwise isActive would still fail and the thread would go
    // straight back to idling.
    stopped = false;

    if (isThreadRunning())
        sleeper.interrupt();
    else
        startThread (juce::Thread::Priority::highest);
}

void ClipLanePlaybackBase::stop()
{
    stopped = true;
    sleeper.interrupt();
    resetPlayState();
}

void ClipLanePlaybackBase::resetPlayState()
{
    // Applied by the thread itself: callers hold the transport (and maybe the model) lock,
    // which a playing thread may be waiting for.
    lastPlayedTime = -1;
    // Picked up by findDue, which clears the tuple states at its next call.
    resetPending = true;
}

void ClipLanePlaybackBase::interrupt()
{
    // The flag covers a thread that is between two sleeps at this moment: sleepInterruptibly tests
    // it before each slice.
    restart = true;
    sleeper.interrupt();
}

GlobalTransport* ClipLanePlaybackBase::getTransport() const { return clipLane->getTransport(); }

bool ClipLanePlaybackBase::isActive() const
{
    auto* lane = getLane();
    return ! threadShouldExit() && ! stopped && lane != nullptr && lane->isPlaying();
}

void ClipLanePlaybackBase::run()
{
    while (! threadShouldExit())
    {
        bool busy = false;

        {
            const juce::ScopedLock sl (playbackLock);
            busy = playStep();
        }

        // The idle wait has no deadline of its own; it lasts until another thread interrupts the
        // sleeper, and then playStep looks at the transport again.
        if (! busy && ! threadShouldExit())
            sleeper.sleepUntil (std::numeric_limits<juce::int64>::max());
    }
}

bool ClipLanePlaybackBase::playStep()
{
    auto* transport = getTransport();

    if (transport == nullptr || ! isActive())
        return false;

    auto position = transport->computeCurrentTime();
    auto* k = clipLane->getClipKeyframeAt (position, kind);

    if (k == nullptr)
        return false;

    // An armed lane records; it does not play back meanwhile.
    if (transport->isRecording() && static_cast<bool> (clipLane->getArmedValue().getValue()))
        return false;

    const auto keyframeTime = k->getTime();
    const auto playLimit = transport->isLoopEnabled() ? transport->getLoopEnd() : k->getDuration();
    bool played = false;

    while (position < keyframeTime + playLimit && isActive())
    {
        auto* clip = k->getMessageClip();

        if (clip == nullptr)
            break;

        // Set before the call, so a section that reports nothing more due still counts and does
        // not add the slice of waiting below.
        played = true;
        const auto outcome = playClipSection (clip, position - keyframeTime, k->getStartInRecording(), position,
                                              keyframeTime, transport->getPlaybackSpeed(), playLimit);

        if (outcome == 2)
            break;

        // Within this loop the position never moves back; the next playStep reads the transport
        // afresh.
        position = std::max (position, transport->computeCurrentTime());
    }

    // Past the keyframe's limit but inside its recorded content: wait a slice, not spin.
    if (! played)
        sleepInterruptibly (sliceMs);

    return true;
}

int ClipLanePlaybackBase::playNextDue (MessageClip* clip, juce::int64 r, juce::int64 o, juce::int64 position,
                                       juce::int64 keyframeTime, double speed, juce::int64 playLimit)
{
    auto* transport = getTransport();
    const auto due = findDue (clip, r, o, playLimit);

    // findDue leaves the time at its maximum when no keyframe lies within the limit.
    if (due.keyframes.isEmpty() || due.time == std::numeric_limits<juce::int64>::max())
    {
        // Nothing more is due: wait for the end of the section rather than spin on it.
        auto rest = static_cast<double> (playLimit - r) / speed;

        if (transport != nullptr && transport->isLoopEnabled())
            rest = std::min (rest, static_cast<double> (transport->getLoopEnd() - position) / speed);

        // Rounded up and at least 1 ms, so a rest of 0.4 or below zero cannot turn the caller's
        // loop into a spin.
        sleepInterruptibly (std::max (juce::int64 { 1 }, static_cast<juce::int64> (std::ceil (rest))));
        return 2;
    }

    // Lane time divided by speed gives clock time: a clip at 5000 with a batch due at 1200, seen
    // from position 5800 at speed 2, waits 400 / 2 = 200 ms. Zero or less means due or overdue,
    // and the batch plays at once.
    const auto wait = static_cast<double> (keyframeTime + due.time - position) / speed;

    if (wait > 0)
    {
        // A wait cut short leaves the batch unplayed and unmarked, so the next pass finds it again
        // with the new speed or position.
        if (sleepInterruptibly (static_cast<juce::int64> (std::ceil (wait))) && isActive())
            playKeyframes (due);
    }
    else
    {
        playKeyframes (due);
    }

    return 1;
}

ClipLanePlaybackBase::Due ClipLanePlaybackBase::findDue (MessageClip* clip, juce::int64 r, juce::int64 o, juce::int64 limit)
{
    Due due;
    auto* preset = clip != nullptr ? clip->getNodePreset() : nullptr;

    if (resetPending.exchange (false))
        tupleStates.clear();

    if (preset == nullptr)
        return due;

    struct Candidate { AiPresetTuple* tuple; TimelineLane* lane; int index; juce::int64 time; };
    juce::Array<Candidate> candidates;

    const juce::ScopedLock cl (clip->getClipLock());

    for (int i = 0; i < preset->getNumTuples(); ++i)
    {
        auto* tuple = dynamic_cast<AiPresetTuple*> (preset->getTuple (i));
        auto* lane = tuple != nullptr ? tuple->getLane (kind) : nullptr;

        if (lane == nullptr)
            continue;

        // A tuple's keyframe plays once: the next one comes after the last it played.
        const auto from = std::max (r, tupleStates[tuple].lastDue + 1);
        const int index = lane->findKeyframeAtOrAfter (from, o);
        auto* keyframe = index >= 0 ? lane->getKeyframe (index) : nullptr;

        if (keyframe == nullptr)
            continue;

        const auto time = keyframe->getTime() - o;
        candidates.add ({ tuple, lane, index, time });

        // Candidates outside the window stay in the list but cannot set the batch time, and the
        // comparison below drops them. Times 300, 300 and 450 give a batch at 300 from two tuples.
        if (time >= r && time >= 0 && time <= limit - o)
            due.time = std::min (due.time, time);
    }

    if (due.time == std::numeric_limits<juce::int64>::max())
        return due;

    for (auto& c : candidates)
    {
        if (c.time != due.time)
            continue;

        // One tuple may hold several keyframes at the same time; all join the batch. Stopping at
        // the first later one relies on the lane being in time order.
        for (int i = c.index; i < c.lane->getNumKeyframes(); ++i)
        {
            auto* keyframe = c.lane->getKeyframe (i);

            if (keyframe == nullptr || keyframe->getTime() - o > c.time)
                break;

            // Keyframe and tuple are added together: the two arrays are read by a common index.
            due.keyframes.add (keyframe);
            due.tuples.add (c.tuple);
        }
    }

    return due;
}

void ClipLanePlaybackBase::markPlayed (const Due& due)
{
    for (auto* tuple : due.tuples)
        tupleStates[tuple].lastDue = due.time;
}

bool ClipLanePlaybackBase::sleepInterruptibly (juce::int64 ms)
{
    const juce::ScopedUnlock su (playbackLock);
    auto& clock = controller->getClock();
    const auto end = clock.getMilliseconds() + ms;

    // A wait of 250 ms runs as slices of 100, 100 and 50, with the flags tested before each.
    for (auto now = clock.getMilliseconds(); now < end; now = clock.getMilliseconds())
    {
        if (threadShouldExit() || stopped || restart.exchange (false))
            return false;

        if (! sleeper.sleepUntil (std::min (end, now + sliceMs)))
        {
            // The interruption has done its work here; a flag left set would cut the next wait
            // short too.
            restart = false;
            return false;
        }
    }

    return true;
}

bool ClipLanePlaybackBase::withModelLock (const std::function<void()>& call)
{
    const ModelLockAttempt modelLock (&controller->getModelLock(), [this] { return threadShouldExit() || stopped; });

    // A stop that came while the thread waited still holds.
    if (! modelLock || threadShouldExit() || stopped)
        return false;

    call();
    return true;
}
