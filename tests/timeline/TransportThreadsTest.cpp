#include "support/NullBroadcaster.h"
#include "support/TransportRecorder.h"

#include "Model/TimelineLanes/GlobalTransport.h"
#include "Program/Controller.h"
#include "Program/Clock.h"
#include "Program/ModelChecker.h"
#include "Program/WorkerTickTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{
    /** The system clock, whose tick timers say when a tick begins. */
    class SignallingClock final : public Clock
    {
    public:
        juce::int64 getMilliseconds() const override { return Clock::getSystemClock().getMilliseconds(); }

        std::unique_ptr<TickTimer> createTickTimer (const juce::String& name, TickTimer::Callback callback) override
        {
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

    /** The transport on real threads: its worker timer against the test's own threads. */
    class TransportThreads : public ::testing::Test
    {
    protected:
        TransportThreads() { controller.setClock (&clock); }

        SignallingClock clock;
        NullBroadcaster broadcaster;
        ModelChecker checker;
        Controller controller { nullptr, &checker, &broadcaster, Controller::Threading::manual };
    };

    double millisecondsNow() { return juce::Time::getMillisecondCounterHiRes(); }
}

TEST_F (TransportThreads, DeletingItUnderTheModelLockEndsATickWaitingForThatLock)
{
    auto transport = std::make_unique<GlobalTransport> ("GlobalTransport", &controller);
    transport->setLoopEnabled (false);
    transport->getTotalDurationValue().setValue (1);
    transport->getLoopEndValue().setValue (1);

    // A range of 1 ms: the first tick is past the end and wants the model lock to stop.
    transport->play();
    const juce::ScopedLock modelLock (controller.getModelLock());
    clock.tickBegan.reset();
    ASSERT_TRUE (clock.tickBegan.wait (2000));

    // Were the tick to wait for the lock this thread holds, the deletion would never end.
    juce::WaitableEvent deleted;
    std::thread watchdog ([&]
    {
        if (! deleted.wait (10000))
        {
            std::cerr << "the transport's deletion waits for its tick, which waits for the model lock\n";
            std::abort();
        }
    });

    transport.reset();
    deleted.signal();
    watchdog.join();
}

TEST_F (TransportThreads, APlayRacingTheStopAtTheEndIsNeverLost)
{
    GlobalTransport transport ("GlobalTransport", &controller);
    TransportRecorder recorder (&transport);
    transport.setLoopEnabled (false);
    transport.getTotalDurationValue().setValue (40);

    // The timer thread stops at the end of the range while this thread keeps starting
    // playback again; whenever the transport says it plays, ticks must follow.
    std::atomic<bool> keepPlaying { true };
    std::thread player ([&]
    {
        while (keepPlaying)
        {
            transport.play();
            std::this_thread::yield();
        }
    });

    const double end = millisecondsNow() + 1000.0;
    double lastProgress = millisecondsNow();
    size_t lastCount = 0;
    bool stalled = false;

    while (millisecondsNow() < end && ! stalled)
    {
        const auto count = recorder.getNumTicks();

        if (count != lastCount || ! transport.isPlaying())
        {
            lastCount = count;
            lastProgress = millisecondsNow();
        }

        stalled = millisecondsNow() - lastProgress > 500.0;
        std::this_thread::yield();
    }

    keepPlaying = false;
    player.join();
    transport.stop();

    EXPECT_FALSE (stalled) << "playing without ticks";
    EXPECT_GT (recorder.getNumTicks(), 10u);
}
