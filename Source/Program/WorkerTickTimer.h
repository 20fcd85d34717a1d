#pragma once

#include "TickTimer.h"

#include <juce_core/juce_core.h>
#include <condition_variable>
#include <mutex>
#include <thread>

/** The production TickTimer: one worker thread for the timer's whole life. Stopping only
    pauses the worker, so a start that races a stop (even one made in the callback)
    is never lost. Ticks keep to a fixed grid; a late tick does not shift the next.

    The destructor joins the worker: never destroy the timer from its own callback or
    while holding a lock that its callback takes. */
class WorkerTickTimer final : public TickTimer
{
public:
    WorkerTickTimer (const juce::String& name, Callback callback);
    ~WorkerTickTimer() override;

    void start (int periodMs) override;
    void stop() override;
    bool isRunning() const override;
    int getPeriod() const override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    void run();

    const juce::String name;
    const Callback callback;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
    bool exiting = false;
    int periodMs = 0;
    juce::uint64 generation = 0;
    TimePoint nextTick;
    std::thread worker;
};
