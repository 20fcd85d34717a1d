/*
 * Drives a PresetRunner through timed and untimed recalls and checks when it ticks, what it writes
 * and when it stops. The first cases run on the fixture's manual clock: pairs go to
 * startRunningPairs, advance() fires the ticks that fall due, and drain() then applies the values
 * those ticks posted, so a value is read after a drain. The later cases swap the controller's
 * clock for a hooked or a real-time one and bring in a second thread, to meet a tick in the middle
 * of its work. They put the fixture's clock back before their own leaves scope, because the
 * controller outlives it.
 */
#include "PresetFixture.h"

#include "Model/Presets/TtiPresetRunningPair.h"
#include "Program/WorkerTickTimer.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{
    class Runner : public PresetFixture
    {
    protected:
        TypeTagInstance* floatValue() { return destination->getTypeTagInstance (0); }
        TypeTagInstance* intValue()   { return destination->getTypeTagInstance (1); }

        // Appends at the end, and the order counts: of two pairs for the same instance in one
        // batch, the runner keeps the earlier. The pair gets no duration here, as the runner
        // supplies it when the run starts.
        void addPair (PresetRunningPairBase::List& pairs, TypeTagInstance* tti, const juce::var& target)
        {
            pairs.push_back (std::make_unique<TtiPresetRunningPair> ("RP", tti, target, &controller, Node::continuous, 1));
        }

        PresetRunningPairBase::List pairsTo (const juce::var& floatTarget, const juce::var& intTarget)
        {
            PresetRunningPairBase::List pairs;
            addPair (pairs, floatValue(), floatTarget);
            addPair (pairs, intValue(), intTarget);
            return pairs;
        }

        // Takes the list by value because startRunningPairs empties the list it is given. The
        // check afterwards holds the runner to that hand-over: no pair may stay behind with the
        // caller.
        void run (juce::int64 duration, PresetRunningPairBase::List pairs, juce::int64 offset = 0)
        {
            runner().startRunningPairs (duration, 1.0, pairs, offset, false);
            EXPECT_TRUE (pairs.empty());
        }

        // Gives the first timer of that name on the manual clock, or null when none has been made,
        // so a test asserts on it before the first use.
        ManualClock::Timer* runnerTimer()
        {
            for (auto* t : clock.getTimers())
                if (t->getName() == "PresetRunner")
                    return t;

            return nullptr;
        }

        /** Moves the clock on and runs what the pairs posted. */
        void advance (juce::int64 ms)
        {
            // All ticks within ms fire before the single drain, so 495 ms means 15 ticks and then
            // one pass over everything they posted. Without the drain a test would read the value
            // from before the ticks.
            clock.advance (ms);
            drain();
        }
    };
}

TEST_F (Runner, ARecallWithoutDurationSetsEveryTargetAtOnceWithoutATimer)
{
    // Compared by growth and not by an exact number, so the recall may mark the document more than
    // once.
    const int changesBefore = owner.changeCount;
    run (0, pairsTo (0.75, 4));

    EXPECT_FALSE (runner().isRunning());
    EXPECT_FALSE (runner().isTimerRunning());
    EXPECT_EQ (runner().getNumRunningPairs(), 0);
    EXPECT_GT (owner.changeCount, changesBefore);   // every recall marks the document changed

    // Even without a duration the pairs post their values instead of writing them directly. The
    // run is already over at this point, but the values show after the drain.
    drain();
    EXPECT_EQ (valueOf (destination, 0), juce::var (0.75));
    EXPECT_EQ (valueOf (destination, 1), juce::var (4));
}

TEST_F (Runner, ATimedRecallTicksEvery33MsAndEndsAtTheFirstTickPastItsDuration)
{
    // A start time other than zero shows that the runner takes it from the clock: 10000 is
    // expected back below.
    clock.setTime (10000);
    run (1000, pairsTo (10.0, 20));

    EXPECT_TRUE (runner().isRunning());
    EXPECT_EQ (runner().getNumRunningPairs(), 2);
    EXPECT_EQ (runner().getRunStartTime(), 10000);
    EXPECT_EQ (runner().getRunDuration(), 1000);
    ASSERT_NE (runnerTimer(), nullptr);
    EXPECT_EQ (runnerTimer()->getPeriod(), PresetRunner::tickIntervalMs);

    juce::Array<double> seen;

    for (int tick = 1; tick <= 30; ++tick)   // up to 990 ms
    {
        advance (PresetRunner::tickIntervalMs);
        seen.add (static_cast<double> (valueOf (destination, 0)));
    }

    // At 990 ms the fraction is 0.99, so both pairs are still running and the float has not
    // reached 10.
    EXPECT_EQ (runner().getNumRunningPairs(), 2);
    EXPECT_LT (seen.getFirst(), seen.getLast());
    EXPECT_LT (seen.getLast(), 10.0);

    advance (PresetRunner::tickIntervalMs);   // 1023 ms: the first tick at or past the end
    EXPECT_EQ (runner().getNumRunningPairs(), 0);
    EXPECT_FALSE (runner().isRunning());
    // The timer object stays after the run and is merely stopped, which is why it can still be
    // asked for its tick count.
    EXPECT_FALSE (runnerTimer()->isRunning());
    // 30 ticks make 990 ms and 31 make 1023 ms, so a run of 1000 ms takes 31 ticks.
    EXPECT_EQ (runnerTimer()->getNumTicks(), 31);
    EXPECT_EQ (valueOf (destination, 0), juce::var (10.0));
    EXPECT_EQ (valueOf (destination, 1), juce::var (20));
}

TEST_F (Runner, ASecondRecallReplacesTheFirstFromWhereTheValuesStand)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        floatValue()->setValue (0.0, false);
    }

    // The known start of 0.0 makes the range checks below valid: at 495 of 1000 ms the value must
    // lie strictly between 0 and 10.
    run (1000, pairsTo (10.0, 20));
    advance (495);   // 15 ticks, about halfway

    const auto reached = static_cast<double> (valueOf (destination, 0));
    ASSERT_GT (reached, 0.0);
    ASSERT_LT (reached, 10.0);

    // The second batch has no pair for the int. A new recall replaces the whole batch, so the
    // int's old pair is dropped as well and one pair remains.
    PresetRunningPairBase::List second;
    addPair (second, floatValue(), -10.0);
    run (1000, std::move (second));

    ASSERT_EQ (runner().getNumRunningPairs(), 1);
    auto* pair = dynamic_cast<TtiPresetRunningPair*> (runner().getRunningPair (0));
    ASSERT_NE (pair, nullptr);
    // The new pair starts from the value reached so far, not from the 0.0 the first one began
    // with, so the value does not jump when the recalls change over.
    EXPECT_EQ (pair->getStartValue(), juce::var (reached));
    EXPECT_EQ (pair->getTarget(), juce::var (-10.0));

    // The second run starts at 495 and ends at 1495; the tick at 1518 is the first past that.
    advance (1023);
    EXPECT_EQ (valueOf (destination, 0), juce::var (-10.0));
    EXPECT_NE (valueOf (destination, 1), juce::var (20));   // the first recall never finished
}

TEST_F (Runner, OfTwoPairsForOneTargetTheEarlierInTheBatchWins)
{
    // The third pair aims at the same instance as the first. It is dropped, which leaves two
    // pairs, and the float ends at 1.0 instead of 2.0.
    PresetRunningPairBase::List pairs;
    addPair (pairs, floatValue(), 1.0);
    addPair (pairs, intValue(), 5);
    addPair (pairs, floatValue(), 2.0);
    run (1000, std::move (pairs));

    ASSERT_EQ (runner().getNumRunningPairs(), 2);
    advance (1023);
    EXPECT_EQ (valueOf (destination, 0), juce::var (1.0));
}

TEST_F (Runner, PairsStartedWithAnOffsetBeginPartWay)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        floatValue()->setValue (0.0, false);
    }

    // The offset counts as time already spent on top of the duration: 400 of 600 + 400 ms gives
    // the fraction 0.4 at the very first step.
    run (600, pairsTo (10.0, 0), 400);
    // No time passes here, so the tick called by hand on the next line steps the pairs with 0 ms
    // elapsed and the offset alone decides the value.
    advance (0);
    runner().tick();
    drain();

    EXPECT_NEAR (static_cast<double> (valueOf (destination, 0)), 10.0 * PresetRunningPairBase::easeAt (0.4), 1.0e-9);
}

TEST_F (Runner, CompletingSetsEveryPairToItsEndAndStopsTheRun)
{
    run (1000, pairsTo (3.0, 30));
    advance (99);

    // Called after three ticks of a 1000 ms run, so both values still have most of their way to go
    // and must jump to their targets.
    runner().completeAll();
    drain();

    EXPECT_FALSE (runner().isRunning());
    EXPECT_FALSE (runnerTimer()->isRunning());
    EXPECT_EQ (runner().getNumRunningPairs(), 0);
    EXPECT_EQ (valueOf (destination, 0), juce::var (3.0));
    EXPECT_EQ (valueOf (destination, 1), juce::var (30));
}

TEST_F (Runner, StoppingLeavesTheValuesWhereTheyStand)
{
    {
        const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
        floatValue()->setValue (0.0, false);
    }

    run (1000, pairsTo (3.0, 30));
    advance (495);
    // Read after the drain in advance(), so no posted value is still waiting that could change it
    // once the run has stopped.
    const auto reached = valueOf (destination, 0);

    runner().stop();
    // Goes well past the old end at 1000 ms: a tick left alive by stop() would move the value and
    // fail the comparison.
    advance (1000);

    EXPECT_FALSE (runner().isRunning());
    EXPECT_EQ (runner().getNumRunningPairs(), 0);
    EXPECT_EQ (valueOf (destination, 0), reached);
}

TEST_F (Runner, ASpeedChangeRescalesFromTheDurationTheRunStartedWith)
{
    run (1000, pairsTo (3.0, 30));
    advance (495);

    // The pair's duration is the run's duration divided by the speed: 1000 / 2 = 500, then 1000 /
    // 4 = 250. The run's own duration stays at 1000, since each later change divides it anew.
    runner().rescaleForSpeed (2.0);
    EXPECT_EQ (runner().getRunningPair (0)->getDuration(), 500);
    runner().rescaleForSpeed (4.0);
    EXPECT_EQ (runner().getRunningPair (0)->getDuration(), 250);   // not 500 / 2 of the last change
    EXPECT_EQ (runner().getRunDuration(), 1000);
}

//==============================================================================
namespace
{
    /** The manual clock's timers, whose stop can run a hook first: to line another
        thread's work up with the moment a callback stops its own timer. */
    class HookedClock final : public Clock
    {
    public:
        explicit HookedClock (ManualClock& m) : base (m) {}

        class Timer final : public TickTimer
        {
        public:
            // Owns the wrapped timer and keeps a reference to the clock, so the clock must outlive
            // the timers it makes.
            Timer (HookedClock& c, std::unique_ptr<TickTimer> t) : clock (c), inner (std::move (t)) {}
            void start (int periodMs) override { inner->start (periodMs); }
            void stop() override
            {
                // The hook is taken out before it runs, so it fires once, and a stop() reached
                // from inside it or later goes straight through. It runs while the inner timer is
                // still going, which is the moment the test needs.
                if (auto hook = std::exchange (clock.beforeStop, nullptr))
                    hook();

                inner->stop();
            }
            bool isRunning() const override { return inner->isRunning(); }
            int getPeriod() const override  { return inner->getPeriod(); }

        private:
            HookedClock& clock;
            std::unique_ptr<TickTimer> inner;
        };

        juce::int64 getMilliseconds() const override { return base.getMilliseconds(); }

        std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) override
        {
            // The inner timer comes from the manual clock, so the test can still find it by name
            // in that clock's list and fire it, while the runner sees the wrapper.
            return std::make_unique<Timer> (*this, base.createTickTimer (name, std::move (callback)));
        }

        std::unique_ptr<TickTimer> createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback) override
        {
            return createTickTimer (name, std::move (callback));
        }

        void waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target) override { base.waitForChange (wakeUp, target); }

        ManualClock& base;
        std::function<void()> beforeStop;
    };
}

TEST_F (Runner, ARecallArrivingWhileTheLastTickStopsTheTimerIsStillStepped)
{
    // A runner of its own, so that its timer goes before the clock it was made with.
    HookedClock hooked (clock);
    // Must come before the runner is built, so that its timer is made by the hooked clock and its
    // stop() reaches the hook.
    controller.setClock (&hooked);
    PresetRunner ownRunner ("PresetRunner", &controller);

    PresetRunningPairBase::List first;
    addPair (first, intValue(), 5);
    ownRunner.startRunningPairs (100, 1.0, first, 0, false);
    advance (99);   // three ticks; the fourth, at 132, is the last

    // The controller thread brings a new recall just as the last tick stops the timer.
    std::thread controllerThread;
    juce::WaitableEvent recalled;

    hooked.beforeStop = [&]
    {
        controllerThread = std::thread ([&]
        {
            PresetRunningPairBase::List second;
            addPair (second, floatValue(), 9.0);
            // The recall is started with the model lock held, as the lane thread further down does
            // it too.
            const juce::ScopedLock ml (controller.getModelLock());
            ownRunner.startRunningPairs (1000, 1.0, second, 0, false);
            recalled.signal();
        });

        // The wait has a limit because the other thread may need locks held by this very tick. An
        // endless wait would leave each waiting for the other; after 200 ms the tick goes on to
        // stop the timer.
        recalled.wait (200);   // it cannot get in while the tick holds the locks
    };

    clock.setTime (132);
    // The last tick runs on this thread: 132 ms is past the first run's end at 100, so the tick
    // finishes the int pair, stops the timer and thereby runs the hook.
    runnerTimer()->fire();
    // Once the thread is joined the second recall has surely been started, so the checks below do
    // not race with it.
    controllerThread.join();
    drain();

    EXPECT_EQ (valueOf (destination, 1), juce::var (5));
    EXPECT_TRUE (ownRunner.isRunning());
    // This is the point of the case: the new pair needs a running timer, or it would sit in the
    // list without ever being stepped.
    EXPECT_TRUE (ownRunner.isTimerRunning());
    EXPECT_EQ (ownRunner.getNumRunningPairs(), 1);

    // The second run began at 132 and lasts until 1132, so 1100 ms more leaves room for the tick
    // after its end.
    advance (1100);
    EXPECT_EQ (valueOf (destination, 0), juce::var (9.0));
    EXPECT_FALSE (ownRunner.isRunning());

    controller.setClock (&clock);
}

//==============================================================================
namespace
{
    /** The system clock, whose tick timers say when a tick begins. */
    class SignallingClock final : public Clock
    {
    public:
        juce::int64 getMilliseconds() const override { return Clock::getSystemClock().getMilliseconds(); }

        std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) override
        {
            // Signals before the real callback, so a waiting thread wakes while the tick is just
            // starting and can collide with it. The lambda captures this, so the clock must
            // outlive its timers.
            return std::make_unique<WorkerTickTimer> (name, [this, callback] { tickBegan.signal(); callback(); });
        }

        std::unique_ptr<TickTimer> createMessageThreadTimer (const juce::String& name, TickTimer::Callback callback) override
        {
            return Clock::getSystemClock().createMessageThreadTimer (name, std::move (callback));
        }

        void waitForChange (juce::WaitableEvent& wakeUp, juce::int64 target) override
        {
            Clock::getSystemClock().waitForChange (wakeUp, target);
        }

        juce::WaitableEvent tickBegan;
    };

    /** Fails the process when the work does not end in time: a deadlock would hang the suite. */
    void mustEndWithin (int ms, const char* what, const std::function<void()>& work)
    {
        juce::WaitableEvent ended;
        // The work runs on the calling thread and the watchdog on its own. A deadlocked caller
        // cannot report anything, so the watchdog ends the process. If the work is done before the
        // wait begins, the signal is kept and the wait returns at once.
        std::thread watchdog ([&]
        {
            if (! ended.wait (ms))
            {
                std::cerr << what << "\n";
                std::abort();
            }
        });

        work();
        ended.signal();
        watchdog.join();
    }
}

TEST_F (Runner, CompletingFromAnotherThreadDuringTicksNeverDeadlocks)
{
    // Declared before the runner and so destroyed after it, as a timer made by this clock signals
    // an event inside it.
    SignallingClock realTime;
    PresetRunner ownRunner ("PresetRunner", &controller);
    controller.setClock (&realTime);

    mustEndWithin (20000, "completeAll waits for a tick that waits for it", [&]
    {
        // The state lane passes keyframes on its own thread, holding the model lock,
        // while the runner's timer thread ticks.
        std::thread lane ([&]
        {
            // Whether completeAll meets a tick halfway is a matter of timing, so the collision
            // gets 40 chances.
            for (int i = 0; i < 40; ++i)
            {
                PresetRunningPairBase::List pairs;
                addPair (pairs, floatValue(), static_cast<double> (i));
                addPair (pairs, intValue(), i);

                {
                    const juce::ScopedLock ml (controller.getModelLock());
                    ownRunner.startRunningPairs (1000, 1.0, pairs, 0, false);
                }

                // Clears the signal of an earlier tick, so the wait ends with a fresh one. The
                // model lock is free during the wait, which lets ticks go through until the lane
                // takes it again for completeAll.
                realTime.tickBegan.reset();
                realTime.tickBegan.wait (200);

                const juce::ScopedLock ml (controller.getModelLock());
                ownRunner.completeAll();
            }
        });

        lane.join();
    });

    EXPECT_FALSE (ownRunner.isRunning());
    EXPECT_EQ (ownRunner.getNumRunningPairs(), 0);
    controller.setClock (&clock);
    // Nothing drains in this case, so the values the pairs posted are dropped here.
    controller.clearQueues();
}

TEST_F (Runner, DeletingItUnderTheModelLockEndsATickWaitingForThatLock)
{
    SignallingClock realTime;
    controller.setClock (&realTime);
    auto ownRunner = std::make_unique<PresetRunner> ("PresetRunner", &controller);

    PresetRunningPairBase::List pairs;
    addPair (pairs, floatValue(), 1.0);
    // Ten seconds keep the run going on its own, so that ticks still come when the runner is
    // deleted.
    ownRunner->startRunningPairs (10000, 1.0, pairs, 0, false);

    // Held to the end of the test, through the deletion too. The deletion runs on this same
    // thread, so a tick on the timer thread cannot get the lock by waiting for it.
    const juce::ScopedLock ml (controller.getModelLock());
    realTime.tickBegan.reset();
    ASSERT_TRUE (realTime.tickBegan.wait (2000));   // a tick is under way and wants the lock we hold

    mustEndWithin (10000, "the runner's deletion waits for its tick, which waits for the model lock",
                   [&] { ownRunner.reset(); });

    controller.setClock (&clock);
    controller.clearQueues();
}
