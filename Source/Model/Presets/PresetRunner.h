#pragma once

#include "PresetRunningPairBase.h"
#include "../../Patterns/Composite/Composite.h"
#include "../../Program/TickTimer.h"

#include <atomic>
#include <memory>

/** Moves the model towards a recalled preset: it takes the running pairs of a recall,
    starts them together and steps them every 33 ms on a timer thread of its own until
    each has reached its end, deleting them as they finish. A recall shorter than 1 ms is
    carried out at once, on the calling thread. One per Controller; never saved.

    Locks: every public operation, every tick and every reader takes the model lock (the
    pairs read and index-point pairs write model objects), then the runner's lock. So
    "RunningPairs" changes only under the model lock: also when a pair whose target is
    deleted leaves it through an undoable deletion. The timer's callback waits for the
    model lock only until the runner
    is closing, so the runner can be destroyed under it. The timer is never stopped in a
    way that waits for its callback (TickTimer), and the callback's check for an empty
    list and its stop happen under the runner's lock, so a recall that arrives meanwhile
    either sees the timer stopped and starts it, or is stepped by the running timer. */
class PresetRunner : public Comp::Composite
{
public:
    static constexpr int tickIntervalMs = 33;

    PresetRunner (const juce::String& name, Controller* controller);
    ~PresetRunner() override;

    /** Ends a running recall where it stands, then runs the given pairs over the
        duration (the list is left empty). Of several pairs of one target the one
        earliest in the list supplies the target. Marks the document changed. */
    void startRunningPairs (juce::int64 duration, double speed, PresetRunningPairBase::List& pairs,
                            juce::int64 offset, bool stepFlag);
    /** Stops the timer and deletes the running pairs where they stand. */
    void stop();
    /** Sets every running pair to its end value, then as stop. */
    void completeAll();
    /** Gives the pairs of the timed run the duration it has at the new playback speed,
        computed from the duration and speed it started with; each keeps its fraction. */
    void rescaleForSpeed (double newSpeed);
    /** Steps every pair once and deletes those that finished. */
    void tick();
    /** The timer's callback: a tick, then the timer stops when no pair is left. */
    void hiResTimerCallback();

    bool isRunning() const noexcept { return running.load(); }
    bool isTimerRunning() const;
    int getNumRunningPairs() const;
    PresetRunningPairBase* getRunningPair (int index) const;
    juce::int64 getRunStartTime() const noexcept { return runStartTime.load(); }
    juce::int64 getRunDuration() const noexcept  { return runDuration.load(); }
    double getRunSpeed() const noexcept          { return runSpeed.load(); }
    bool getStepFlag() const noexcept            { return stepFlag.load(); }

    Comp::Component* getRunningPairs() const { return getChild (0); }
    const juce::CriticalSection& getLock() const noexcept { return lock; }

private:
    TickTimer& getTimer();
    void stopTimer();
    juce::int64 now() const;
    juce::CriticalSection* getModelLock() const;
    void deleteAllPairs();

    std::atomic<juce::int64> runStartTime { 0 }, runDuration { 0 };
    std::atomic<double> runSpeed { 1.0 };
    std::atomic<bool> running { false }, stepFlag { false }, closing { false };
    juce::CriticalSection lock;
    juce::WaitableEvent closingSignal;
    std::unique_ptr<TickTimer> timer;   // made on first use, with the controller's clock of that moment

    JUCE_DECLARE_NON_COPYABLE (PresetRunner)
};
