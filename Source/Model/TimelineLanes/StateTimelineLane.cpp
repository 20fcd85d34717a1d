/*
 * Plays a lane of states by chaining transitions from keyframe to keyframe. startPlayback() finds
 * the keyframes around the transport's position and passes them to advanceTo(), which either
 * carries out a pending stop or lets applyTransition() apply the passed state, post the recall
 * towards the next one and arm the timer. The timer's callback then calls advanceTo() with the
 * following pair, so the chain goes on until no keyframe is left or playback stops. The model lock
 * is taken before the timer lock, and nextKeyframeIndex tells the callback where to continue.
 */
#include "StateTimelineLane.h"
#include "StateKeyframe.h"
#include "../Presets/PresetRunner.h"
#include "../../Operations/ApplyPreset.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"
#include "../../Program/Threading/ModelLockAttempt.h"

#include <limits>
#include <optional>

namespace
{
    /** A fire that comes earlier than this before its due time is a leftover of an
        earlier arming, not this one's. */
    constexpr juce::int64 earlyFireToleranceMs = 2;
}

StateTimelineLane::StateTimelineLane (const juce::String& name, Controller* c, GlobalTransport* t, bool createChildren)
    : TimelineLane (name, c, t, createChildren)
{
}

StateTimelineLane::~StateTimelineLane()
{
    // The flag and the signal come first: a timer callback waiting for the model lock then gives
    // up, so destroying the timer below cannot wait for it forever.
    laneClosing = true;
    closingSignal.signal();
    detachFromTransport();
    notifyWillBeDeleted();

    std::unique_ptr<TickTimer> ending;

    {
        // The timer is moved out under the lock but destroyed after it is released, because a
        // callback still running may need timerLock in stopTimer().
        const juce::ScopedLock sl (timerLock);
        ending = std::move (timer);
    }

    ending.reset();
}

juce::XmlElement* StateTimelineLane::accept (Visitor& visitor) { return visitor.visit (*this); }

//==============================================================================
juce::CriticalSection* StateTimelineLane::getModelLock() const
{
    auto* c = getController();
    return c != nullptr ? &c->getModelLock() : nullptr;
}

juce::int64 StateTimelineLane::clockNow() const
{
    auto* c = getController();
    return c != nullptr ? c->getClock().getMilliseconds() : static_cast<juce::int64> (juce::Time::getMillisecondCounter());
}

TickTimer& StateTimelineLane::getTimer()
{
    // The returned reference outlives the lock: once made, the timer is replaced by nothing but
    // the destructor.
    const juce::ScopedLock sl (timerLock);

    if (timer == nullptr)
    {
        auto& clock = getController() != nullptr ? getController()->getClock() : Clock::getSystemClock();
        timer = clock.createTickTimer ("StateTimelineLane", [this] { hiResTimerCallback(); });
    }

    return *timer;
}

void StateTimelineLane::startTimer (juce::int64 intervalMs)
{
    // An interval of 0 or less becomes 1 ms, and one beyond the int range is cut to its maximum.
    const auto interval = static_cast<int> (juce::jlimit<juce::int64> (1, std::numeric_limits<int>::max(), intervalMs));
    // The due time and the armed flag are set before the start, since the callback checks both.
    // With a due time of 10000, a fire at 9997 is discarded and one at 9998 is accepted.
    dueAt = clockNow() + interval;
    armed = true;
    getTimer().start (interval);
}

void StateTimelineLane::stopTimer()
{
    // Cleared first, so that a callback already waiting for the model lock finds itself disarmed
    // and returns.
    armed = false;
    TickTimer* current = nullptr;

    {
        const juce::ScopedLock sl (timerLock);
        current = timer.get();
    }

    if (current != nullptr)
        current->stop();
}

//==============================================================================
void StateTimelineLane::startPlayback()
{
    // The lock is optional because a lane without a controller has none. It is re-entrant, so
    // stopPlayback() can take it again when a transition calls it.
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    if (laneClosing || isClosing())
        return;

    stopTimer();
    TimelineLane::startPlayback();
    nextKeyframeIndex = 0;

    auto* playback = getTransport();

    if (playback == nullptr)
        return;

    const auto now = playback->computeCurrentTime();
    // The first lookup is strictly before now and the second includes now. With keyframes at 1000
    // and 3000, a position of 2000 gives that pair, while 1000 gives no passed keyframe and falls
    // through to the first keyframe below.
    auto* passed = dynamic_cast<StateKeyframe*> (getKeyframeBefore (now));
    auto* next = dynamic_cast<StateKeyframe*> (getKeyframeAtOrAfter (now));

    if (passed != nullptr && next != nullptr)
    {
        advanceTo (passed, next, now);
        return;
    }

    if (auto* first = dynamic_cast<StateKeyframe*> (getKeyframe (0)))
        advanceTo (nullptr, first, now);
}

void StateTimelineLane::stopPlayback()
{
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    pendingAction = StateKeyframe::noAction;
    TimelineLane::stopPlayback();

    if (auto* c = getController())
        if (auto* runner = c->getPresetRunner())
            runner->stop();

    stopTimer();
}

void StateTimelineLane::advanceTo (StateKeyframe* passed, StateKeyframe* next, juce::int64 now)
{
    auto* playback = getTransport();

    if (next == nullptr || playback == nullptr)
        return;

    if (pendingAction == StateKeyframe::stopPlayback && ! playback->isRecording())
    {
        if (passed != nullptr)
        {
            // The time is read before anything is stopped, and the transport is set back to it
            // because the timer fires at or slightly after the keyframe.
            const auto stopAt = passed->getTime();
            stopPlayback();
            playback->stop();
            playback->setCurrentTime (stopAt);
            return;
        }

        // No keyframe was passed (playback restarted before the first one): the stop
        // belonged to a transition that no longer runs.
        pendingAction = StateKeyframe::noAction;
    }

    // The action belongs to the end of the transition that starts now, so it is only stored here;
    // a later call that has a passed keyframe carries it out, unless stopPlayback() clears it
    // first.
    if (passed != nullptr)
        pendingAction = next->getActionOnEnd();

    applyTransition (passed, next, now);
}

void StateTimelineLane::applyTransition (StateKeyframe* passed, StateKeyframe* next, juce::int64 now)
{
    auto* c = getController();
    auto* playback = getTransport();

    if (c == nullptr || playback == nullptr || next == nullptr)
        return;

    const double speed = playback->getPlaybackSpeed();
    juce::int64 offset = 0;

    if (passed != nullptr)
    {
        // A recall still running is completed before the passed state is applied, so that it does
        // not go on over that state.
        if (auto* runner = c->getPresetRunner(); runner != nullptr && runner->isRunning())
            runner->completeAll();

        const QelMessage::Ptr applyPassed (new ApplyPreset (0, speed, passed->getTargetMode(), passed->getTarget(),
                                                            passed->getPreset(), 1, 0, true));
        applyPassed->execute();
        // How far the position already lies beyond the passed keyframe, in timeline time: at 2000
        // with the keyframe at 1500 it is 500.
        offset = now - passed->getTime();
    }

    nextKeyframeTime = next->getTime();
    // Timeline distance turned into clock time: from 2000 to a keyframe at 5000 at speed 2 gives
    // 3000 / 2 = 1500 ms.
    const auto duration = static_cast<juce::int64> (static_cast<double> (nextKeyframeTime.load() - now) / speed);

    c->postMessageAndNotify (new ApplyPreset (duration, speed, next->getTargetMode(), next->getTarget(),
                                              next->getPreset(), 1, offset, false));

    // Points one past the target. After a transition towards keyframe 1 it holds 2, and the
    // callback reads keyframe 1 as passed and 2 as next.
    const int index = indexOfKeyframe (next) + 1;
    nextKeyframeIndex = index;

    if (index >= getNumKeyframes())
        stopPlayback();
    else if (duration > 0)
        startTimer (duration);
}

void StateTimelineLane::hiResTimerCallback()
{
    // Never block: the thread that destroys the lane may hold the model lock while it
    // waits for this callback to end.
    const ModelLockAttempt modelLock (getModelLock(), [this] { return laneClosing.load(); },
                                      { .wakeUp = &closingSignal });

    // Stopped, re-armed or closing while this call waited: not this arming's fire.
    if (! modelLock || laneClosing || ! armed || clockNow() < dueAt.load() - earlyFireToleranceMs)
        return;

    stopTimer();

    auto* playback = getTransport();

    if (playback == nullptr)
        return;

    const auto now = playback->computeCurrentTime();
    const int i = nextKeyframeIndex;

    // The index can lie past the end when the lane has lost keyframes since it was stored; the
    // lane then starts afresh from the transport's position.
    if (i < getNumKeyframes())
    {
        auto* passed = i >= 1 ? dynamic_cast<StateKeyframe*> (getKeyframe (i - 1)) : nullptr;

        if (auto* next = dynamic_cast<StateKeyframe*> (getKeyframe (i)))
            advanceTo (passed, next, now);
    }
    else
    {
        startPlayback();
    }
}

void StateTimelineLane::playbackSpeedChanged()
{
    std::optional<juce::ScopedLock> modelLock;

    if (auto* ml = getModelLock())
        modelLock.emplace (*ml);

    auto* c = getController();
    auto* runner = c != nullptr ? c->getPresetRunner() : nullptr;
    auto* playback = getTransport();

    if (runner == nullptr || playback == nullptr || ! runner->isRunning())
        return;

    const double newSpeed = playback->getPlaybackSpeed();
    runner->rescaleForSpeed (newSpeed);

    // The distance left on the timeline is unchanged, but the clock time to cover it is not, so
    // the timer is armed anew: 3000 left at speed 1.5 takes 2000 ms.
    stopTimer();
    const auto remaining = static_cast<juce::int64> (static_cast<double> (nextKeyframeTime.load() - playback->computeCurrentTime()) / newSpeed);

    if (remaining > 0)
        startTimer (remaining);
}
