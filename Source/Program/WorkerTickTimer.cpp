/*
 * Runs a callback periodically on a worker thread that sleeps on one condition variable. The
 * methods start and stop only change state under the mutex, raise generation and wake the worker.
 * The loop in run remembers the generation it waits for and drops the tick when the number has
 * moved on.
 */
#include "WorkerTickTimer.h"

WorkerTickTimer::WorkerTickTimer (const juce::String& timerName, Callback cb)
    : name (timerName), callback (std::move (cb))
{
    worker = std::thread ([this] { run(); });
}

WorkerTickTimer::~WorkerTickTimer()
{
    {
        const std::lock_guard<std::mutex> sl (mutex);
        exiting = true;
        running = false;
    }

    wake.notify_all();

    if (worker.joinable())
        worker.join();
}

void WorkerTickTimer::start (int period)
{
    {
        const std::lock_guard<std::mutex> sl (mutex);
        periodMs = juce::jmax (1, period);
        running = true;
        ++generation;
        nextTick = std::chrono::steady_clock::now() + std::chrono::milliseconds (periodMs);
    }

    wake.notify_all();
}

void WorkerTickTimer::stop()
{
    {
        const std::lock_guard<std::mutex> sl (mutex);
        running = false;
        ++generation;
    }

    wake.notify_all();
}

bool WorkerTickTimer::isRunning() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return running;
}

int WorkerTickTimer::getPeriod() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return periodMs;
}

void WorkerTickTimer::run()
{
    juce::Thread::setCurrentThreadName (name);
    std::unique_lock<std::mutex> sl (mutex);

    for (;;)
    {
        wake.wait (sl, [this] { return exiting || running; });

        if (exiting)
            return;

        const auto due = nextTick;
        const auto dueGeneration = generation;

        if (wake.wait_until (sl, due, [this, dueGeneration] { return exiting || generation != dueGeneration; }))
            continue; // started again, stopped or exiting: re-read the state

        // Unlocked because the callback may call start or stop, which lock this non-recursive
        // mutex. A stop from another thread therefore returns without waiting for a callback in
        // progress.
        sl.unlock();
        callback();
        sl.lock();

        if (generation != dueGeneration || ! running)
            continue; // the callback or another thread restarted or stopped the timer

        const auto period = std::chrono::milliseconds (periodMs);
        nextTick = due + period;

        const auto now = std::chrono::steady_clock::now();

        // With a 20 ms period and a tick due at 100, a callback ending at 115 gives 120 as the
        // next tick; one ending at 125 gives 145.
        if (nextTick <= now)
            nextTick = now + period; // fell behind by a whole period: skip, do not burst
    }
}
