#pragma once

#include "Program/Clock.h"

#include <functional>
#include <mutex>
#include <vector>

/** A clock that only moves when a test moves it. Its timers tick when the clock passes
    their due times, or when fired by hand; both may be stopped and started from their
    own callbacks. Sleepers on it wake whenever it advances. */
class ManualClock final : public Clock
{
public:
    class Timer;

    explicit ManualClock (juce::int64 startMs = 0);
    ~ManualClock() override;

    juce::int64 getMilliseconds() const override;
    std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) override;
    std::unique_ptr<TickTimer> createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback) override;
    void waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target) override;

    /** Moves time forward, ticking every running timer at each of its due times in order. */
    void advance (juce::int64 milliseconds);
    void setTime (juce::int64 milliseconds);

    /** How many waits have begun on this clock so far. */
    int getNumWaitsBegun() const;
    /** Waits (in real time, up to timeoutMs) until more than count waits have begun and
        a sleeper waits now: a worker has gone back to sleep. With sleepersNow above 1,
        that many must wait now (every woken sleeper leaves the list at once, so this
        means that many workers went back to sleep). */
    bool waitForSleeperAfter (int count, int timeoutMs = 5000, size_t sleepersNow = 1,
                              const std::function<void()>& meanwhile = {}) const;
    /** The test of waitForSleeperAfter, once, without waiting. */
    bool hasSleepersAfter (int count, size_t sleepersNow = 1) const;

    /** The timers made by this clock that still exist, oldest first. */
    std::vector<Timer*> getTimers() const;

    class Timer final : public TickTimer
    {
    public:
        Timer (ManualClock& clock, juce::String name, Callback callback);
        ~Timer() override;

        void start (int periodMs) override;
        void stop() override;
        bool isRunning() const override { return running; }
        int getPeriod() const override  { return period; }

        /** Runs the callback once, now. */
        void fire();
        const juce::String& getName() const noexcept { return name; }
        int getNumTicks() const noexcept { return ticks; }

    private:
        friend class ManualClock;
        ManualClock& clock;
        juce::String name;
        Callback callback;
        bool running = false;
        int period = 0;
        juce::int64 due = 0;
        int ticks = 0;
    };

private:
    void wakeSleepers();

    mutable std::mutex mutex;
    juce::int64 now;
    std::vector<Timer*> timers;
    std::vector<juce::WaitableEvent*> sleepers;
    int waitsBegun = 0;
};
