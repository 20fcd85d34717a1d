/*
 * Tests the timer, clock and sleeper, partly in real time and partly on a clock that moves only
 * when told. The real-time tests poll through waitFor and leave slack for scheduling; the
 * ManualClock tests can name exact times. Several tests call start, stop or interrupt from a
 * callback or from another thread, where the order of calls decides the outcome.
 */
#include "support/ManualClock.h"

#include "Program/Sleeper.h"
#include "Program/SystemClock.h"
#include "Program/WorkerTickTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    // Polls in real time and tests the condition before the deadline, so a condition that already
    // holds succeeds whatever the timeout.
    bool waitFor (const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() > end)
                return false;

            std::this_thread::yield();
        }

        return true;
    }
}

TEST (WorkerTickTimer, TicksOnAFixedGridUntilStopped)
{
    std::atomic<int> ticks { 0 };
    WorkerTickTimer timer ("test", [&] { ++ticks; });
    EXPECT_FALSE (timer.isRunning());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    timer.start (5);
    EXPECT_TRUE (timer.isRunning());
    EXPECT_EQ (timer.getPeriod(), 5);
    ASSERT_TRUE (waitFor ([&] { return ticks >= 10; }));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    // Ten ticks span nine periods, 9 x 5 = 45 ms, so a smaller figure would mean that ticks came
    // early.
    EXPECT_GE (elapsed, 45.0);

    timer.stop();
    const int atStop = ticks;
    std::this_thread::sleep_for (std::chrono::milliseconds (30));
    // One more tick is allowed for a callback still under way when the count was read.
    EXPECT_LE (ticks - atStop, 1);
}

TEST (WorkerTickTimer, StopAndStartFromItsOwnCallback)
{
    std::atomic<int> ticks { 0 };
    WorkerTickTimer* self = nullptr;
    WorkerTickTimer timer ("test", [&]
    {
        if (++ticks == 3)
        {
            self->stop();
            self->start (2); // the last call wins
        }
        else if (ticks == 6)
        {
            self->stop();
        }
    });
    // Set before the first start, so the callback never sees a null pointer.
    self = &timer;

    timer.start (2);
    ASSERT_TRUE (waitFor ([&] { return ticks >= 6; }));
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_EQ (ticks, 6);
    EXPECT_FALSE (timer.isRunning());
}

TEST (WorkerTickTimer, AStartRacingAStopInTheCallbackIsNeverLost)
{
    // The callback stops the timer while another thread starts it again: in every round
    // either the start came last (the timer runs) or the stop did (it does not).
    for (int round = 0; round < 50; ++round)
    {
        std::atomic<int> ticks { 0 };
        WorkerTickTimer* self = nullptr;
        std::atomic<bool> inCallback { false };
        WorkerTickTimer timer ("race", [&] { inCallback = true; ++ticks; self->stop(); });
        self = &timer;

        timer.start (1);
        ASSERT_TRUE (waitFor ([&] { return inCallback.load(); }));
        // The callback raises inCallback before it calls stop(), so this start can land on either
        // side of that stop.
        timer.start (1);
        const int before = ticks;
        ASSERT_TRUE (waitFor ([&] { return ticks > before || ! timer.isRunning(); }));

        // A timer that says it runs must still deliver a tick; otherwise the start was lost.
        if (timer.isRunning())
            EXPECT_TRUE (waitFor ([&] { return ticks > before; }));
    }
}

TEST (ManualClock, TimersTickAtTheirDueTimesAndMayRestartThemselves)
{
    ManualClock clock (1000);
    std::vector<juce::int64> tickTimes;
    std::unique_ptr<TickTimer> timer;
    timer = clock.createTickTimer ("t", [&]
    {
        tickTimes.push_back (clock.getMilliseconds());

        if (tickTimes.size() == 2)
            timer->start (50);
    });

    timer->start (33);
    clock.advance (200);
    // From 1000 the 33 ms period gives 1033 and 1066. The restart there counts from 1066, giving
    // 1116 and 1166; the next tick, at 1216, lies beyond the 1200 reached.
    EXPECT_EQ (tickTimes, (std::vector<juce::int64> { 1033, 1066, 1116, 1166 }));
    EXPECT_EQ (clock.getMilliseconds(), 1200);

    timer->stop();
    clock.advance (1000);
    EXPECT_EQ (tickTimes.size(), 4u);
}

TEST (Sleeper, WakesWhenTheClockArrivesOrWhenInterrupted)
{
    ManualClock clock;
    Sleeper sleeper (clock);
    std::atomic<int> result { -1 };

    std::thread worker ([&] { result = sleeper.sleepUntil (100) ? 1 : 0; });
    clock.advance (50);
    // Holds even if the worker has not yet begun to sleep.
    EXPECT_EQ (result, -1);
    clock.advance (50);
    worker.join();
    EXPECT_EQ (result, 1);

    std::thread second ([&] { result = sleeper.sleepUntil (10000) ? 1 : 0; });
    // May come before the second thread sleeps; the interrupt is then kept for that sleep, so the
    // join cannot hang.
    sleeper.interrupt();
    second.join();
    EXPECT_EQ (result, 0);

    // An interrupt made while nobody sleeps ends the next sleep at once.
    sleeper.interrupt();
    EXPECT_FALSE (sleeper.sleepUntil (10000));
    // True shows that the sleep before used up the interrupt, and that a target already reached
    // needs no waiting.
    EXPECT_TRUE (sleeper.sleepUntil (0));
}

TEST (Sleeper, SystemClockSleepsRoughlyUntilTheTarget)
{
    auto& clock = Clock::getSystemClock();
    Sleeper sleeper (clock);
    const auto target = clock.getMilliseconds() + 20;
    EXPECT_TRUE (sleeper.sleepUntil (target));
    EXPECT_GE (clock.getMilliseconds(), target);
}
