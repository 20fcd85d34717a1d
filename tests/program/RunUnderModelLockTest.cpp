/*
 * Checks when work handed to runUnderModelLockOrPost runs on the spot and when it is left to a
 * queue. The call returns true once the work has run and false if it was posted, and the tests
 * then drain the queues to let posted work run. countingWork() writes its results into the
 * fixture, so a test can compare the run count before and after a step and ask at the end whether
 * the lock was held throughout.
 */
#include "support/EngineFixture.h"
#include "support/LockHolder.h"

#include "Program/Threading/RunUnderModelLock.h"
#include "Program/Threading/ThreadChecks.h"

#include <thread>

namespace
{
    class RunUnderModelLock : public EngineFixture
    {
    protected:
        /** Work that counts its runs and notes whether the model lock was held. */
        std::function<void()> countingWork()
        {
            // The closure points at the fixture, so posted work has to be drained before the test
            // ends.
            return [this]
            {
                ++runs;
                // Latches: one run without the lock keeps this false for the rest of the test.
                heldEveryTime = heldEveryTime && ThreadChecks::isModelLockHeld (&controller);
            };
        }

        int runs = 0;
        bool heldEveryTime = true;
    };
}

TEST_F (RunUnderModelLock, RunsAtOnceWhenTheLockIsFreeOrAlreadyHeldHere)
{
    EXPECT_TRUE (runUnderModelLockOrPost (controller, LaterOn::messageThread, countingWork()));

    {
        // The lock is re-entrant, so this thread can take it again and the work need not be
        // posted.
        const juce::ScopedLock sl (controller.getModelLock());
        juce::CriticalSection inner;
        EXPECT_TRUE (runUnderModelLockOrPost (controller, LaterOn::controllerThread, countingWork(), &inner));
    }

    EXPECT_EQ (runs, 2);
    EXPECT_TRUE (heldEveryTime);
    EXPECT_EQ (controller.getGuiQueueSize() + controller.getControllerQueueSize(), 0);
}

// Busy on another thread: the work runs once, later, on the thread it was posted to.
TEST_F (RunUnderModelLock, RunsExactlyOnceLaterWhenAnotherThreadHoldsALock)
{
    struct Case { const char* name; LaterOn later; bool modelLockBusy; };

    for (const auto& c : { Case { "message thread, model lock busy", LaterOn::messageThread, true },
                           Case { "controller thread, model lock busy", LaterOn::controllerThread, true },
                           Case { "message thread, inner lock busy", LaterOn::messageThread, false } })
    {
        runs = 0;
        juce::CriticalSection inner;

        {
            LockHolder holder (c.modelLockBusy ? controller.getModelLock() : inner);
            EXPECT_FALSE (runUnderModelLockOrPost (controller, c.later, countingWork(), &inner)) << c.name;
        }

        EXPECT_EQ (runs, 0) << c.name;

        // Only the queue it was posted to runs it.
        if (c.later == LaterOn::messageThread)
            controller.drainControllerQueues();
        else
            controller.processGuiQueue (1.0e9);

        EXPECT_EQ (runs, 0) << c.name;

        // The second drain would raise the count to 2 if the work were still queued after its
        // first run.
        drain();
        drain();
        EXPECT_EQ (runs, 1) << c.name;
    }

    EXPECT_TRUE (heldEveryTime);
}

TEST_F (RunUnderModelLock, PostedWorkRunsUnderTheModelLockOnTheMessageThread)
{
    bool onMessageThread = false;
    std::thread ([&]
    {
        postUnderModelLock (controller, LaterOn::messageThread, [&]
        {
            onMessageThread = ThreadChecks::isMessageThread();
            countingWork()();
        });
    }).join();

    // Still 0 after the join: postUnderModelLock queues the work even though this test holds no
    // lock.
    EXPECT_EQ (runs, 0);
    drain();
    EXPECT_EQ (runs, 1);
    EXPECT_TRUE (onMessageThread);
    EXPECT_TRUE (heldEveryTime);
}
