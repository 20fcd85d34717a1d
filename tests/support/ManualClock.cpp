/*
 * Keeps a time that stands still until setTime or advance moves it. One mutex guards the time and
 * the lists of timers and sleepers; a timer's own fields are not under it. advance fires due
 * timers on the calling thread with the mutex free, so a callback may read the clock or start and
 * stop timers. setTime wakes sleepers but ticks no timer.
 */
#include "ManualClock.h"

#include <algorithm>

ManualClock::ManualClock (juce::int64 startMs) : now (startMs) {}

ManualClock::~ManualClock()
{
    // A timer unlists itself through its reference to the clock, so it must be destroyed before
    // the clock.
    jassert (timers.empty());
}

juce::int64 ManualClock::getMilliseconds() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return now;
}

std::unique_ptr<TickTimer> ManualClock::createTickTimer (const juce::String& name, TickTimer::Callback callback)
{
    return std::make_unique<Timer> (*this, name, std::move (callback));
}

std::unique_ptr<TickTimer> ManualClock::createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback)
{
    return createTickTimer (name, std::move (callback));
}

void ManualClock::waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target)
{
    {
        const std::lock_guard<std::mutex> sl (mutex);

        // The clock may have reached the target after the caller looked and before this
        // sleeper was listed: its wake-up went to nobody.
        if (now >= target)
            return;

        sleepers.push_back (&wakeUp);
        ++waitsBegun;
    }

    // Waits without the mutex, which wakeSleepers needs in order to signal. A signal sent before
    // this line is not lost, as the event stays set until a wait consumes it.
    wakeUp.wait (-1);

    const std::lock_guard<std::mutex> sl (mutex);
    sleepers.erase (std::remove (sleepers.begin(), sleepers.end(), &wakeUp), sleepers.end());
}

void ManualClock::wakeSleepers()
{
    const std::lock_guard<std::mutex> sl (mutex);

    // A woken sleeper leaves the list at once: the list holds only those that wait now,
    // so a test never takes one that is still waking for a sleeper that waits.
    for (auto* sleeper : sleepers)
        sleeper->signal();

    sleepers.clear();
}

void ManualClock::setTime (juce::int64 milliseconds)
{
    {
        const std::lock_guard<std::mutex> sl (mutex);
        now = milliseconds;
    }

    wakeSleepers();
}

void ManualClock::advance (juce::int64 milliseconds)
{
    const auto target = getMilliseconds() + milliseconds;

    // With timers of periods 10 and 15 started at 0, advance (25) ticks at 10, 15 and 20 and ends
    // at 25. The list is fetched anew each round because a callback may add, remove, start or stop
    // timers.
    for (;;)
    {
        Timer* next = nullptr;

        for (auto* t : getTimers())
            if (t->running && t->due <= target && (next == nullptr || t->due < next->due))
                next = t;

        if (next == nullptr)
            break;

        setTime (next->due);
        // Moved on before the callback: a start() inside it sets a new due time, which a later
        // addition would push back by one period.
        next->due += next->period;
        next->fire();
    }

    setTime (target);
}

std::vector<ManualClock::Timer*> ManualClock::getTimers() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return timers;
}

//==============================================================================
ManualClock::Timer::Timer (ManualClock& c, juce::String n, Callback cb)
    : clock (c), name (std::move (n)), callback (std::move (cb))
{
    const std::lock_guard<std::mutex> sl (clock.mutex);
    clock.timers.push_back (this);
}

ManualClock::Timer::~Timer()
{
    const std::lock_guard<std::mutex> sl (clock.mutex);
    clock.timers.erase (std::remove (clock.timers.begin(), clock.timers.end(), this), clock.timers.end());
}

void ManualClock::Timer::start (int periodMs)
{
    // At least 1 ms: with a period of 0 the due time would never pass the target and advance would
    // not end.
    period = juce::jmax (1, periodMs);
    running = true;
    due = clock.getMilliseconds() + period;
}

void ManualClock::Timer::stop()
{
    running = false;
}

void ManualClock::Timer::fire()
{
    ++ticks;

    if (callback != nullptr)
        callback();
}

int ManualClock::getNumWaitsBegun() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return waitsBegun;
}

bool ManualClock::hasSleepersAfter (int count, size_t sleepersNow) const
{
    const std::lock_guard<std::mutex> sl (mutex);
    return waitsBegun > count && ! sleepers.empty() && sleepers.size() >= sleepersNow;
}

bool ManualClock::waitForSleeperAfter (int count, int timeoutMs, size_t sleepersNow,
                                       const std::function<void()>& meanwhile) const
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (hasSleepersAfter (count, sleepersNow))
            return true;

        if (meanwhile != nullptr)
            meanwhile();

        juce::Thread::sleep (1);
    }

    return false;
}
