#pragma once

#include "TimelineLane.h"
#include "../../Program/TickTimer.h"

#include <atomic>
#include <memory>

class StateKeyframe;

/** The model's lane of states: while the transport plays, it applies the state of the
    keyframe it has just passed at once and posts a recall that moves towards the next
    keyframe's state over the timeline time left until that keyframe, divided by the
    playback speed. A one-shot timer of its own fires when the next keyframe is reached.

    Threads and locks: transitions run on the thread that reports the play state (the
    message thread, the controller thread or the transport's timer thread) or on the
    lane's timer thread, always under the model lock, which the lane takes itself; so
    the pending action, the next keyframe's time and index change one transition at a
    time. The timer's callback waits for the model lock only until the lane is closing,
    and stopping the timer never waits for its callback. */
class StateTimelineLane final : public TimelineLane
{
public:
    StateTimelineLane (const juce::String& name, Controller* controller, GlobalTransport* transport, bool createChildren);
    ~StateTimelineLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    /** Starts afresh from the transport's position; a restart while playing drops the
        transition that was waiting. */
    void startPlayback() override;
    /** Clears the pending action, ends the runner's recall where it stands and the timer. */
    void stopPlayback() override;

    // GlobalTransport::Listener
    void playbackSpeedChanged() override;

    /** The timer reached the next keyframe. */
    void hiResTimerCallback();

    /** Carries out a pending "stopPlayback", else applies the transition. */
    void advanceTo (StateKeyframe* passed, StateKeyframe* next, juce::int64 now);
    /** Applies the passed state at once and posts the recall towards the next one. */
    void applyTransition (StateKeyframe* passed, StateKeyframe* next, juce::int64 now);

    juce::int64 getNextKeyframeTime() const noexcept { return nextKeyframeTime.load(); }
    int getPendingAction() const noexcept            { return pendingAction.load(); }
    int getNextKeyframeIndex() const noexcept        { return nextKeyframeIndex.load(); }
    bool isTimerRunning() const noexcept             { return armed.load(); }

private:
    TickTimer& getTimer();
    void startTimer (juce::int64 intervalMs);
    void stopTimer();
    juce::CriticalSection* getModelLock() const;
    juce::int64 clockNow() const;

    std::atomic<juce::int64> nextKeyframeTime { 0 };
    std::atomic<int> pendingAction { 1 };

    std::atomic<bool> armed { false }, laneClosing { false };
    std::atomic<juce::int64> dueAt { 0 };   // the clock's counter at which the timer is meant to fire
    juce::WaitableEvent closingSignal;
    juce::CriticalSection timerLock;        // guards the timer pointer only
    std::unique_ptr<TickTimer> timer;       // made on first use

    JUCE_DECLARE_NON_COPYABLE (StateTimelineLane)
};
