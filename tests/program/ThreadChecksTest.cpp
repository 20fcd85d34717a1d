/*
 * Checks the thread rules from both sides: the two queries are asked on the test's own thread and
 * on a second one, then rules are broken on purpose and the reported failures are read back.
 * Failures reach one replaceable handler, which a ScopedCapture takes over while it lives.
 */
#include "support/EngineFixture.h"
#include "support/LockHolder.h"

#include "Model/AddressInstance.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/Threading/ThreadChecks.h"

#include <thread>

namespace
{
    template <typename Call>
    auto onOtherThread (Call&& call)
    {
        // The result needs a default value, because the thread assigns it later. Joining before
        // the return keeps the captured references alive and makes the write visible here.
        decltype (call()) result {};
        std::thread ([&] { result = call(); }).join();
        return result;
    }
}

TEST (ThreadChecks, TellTheMessageThread)
{
    EXPECT_TRUE (ThreadChecks::isMessageThread());
    EXPECT_FALSE (onOtherThread ([] { return ThreadChecks::isMessageThread(); }));
}

class ThreadChecksOnTheEngine : public EngineFixture {};

TEST_F (ThreadChecksOnTheEngine, TellWhetherThisThreadHoldsTheModelLock)
{
    auto held = [this] { return ThreadChecks::isModelLockHeld (&controller); };

    EXPECT_FALSE (held());
    // With no controller there is no lock to ask about, and the check counts as kept.
    EXPECT_TRUE (ThreadChecks::isModelLockHeld (nullptr));

    {
        const juce::ScopedLock outer (controller.getModelLock());
        const juce::ScopedLock inner (controller.getModelLock());
        EXPECT_TRUE (held());
        // The same lambda answers false on a second thread while this one holds the lock twice:
        // ownership counts, not whether the lock is taken.
        EXPECT_FALSE (onOtherThread (held));
    }

    EXPECT_FALSE (held());

    LockHolder other (controller.getModelLock());
    EXPECT_FALSE (held());
}

// Breaking a rule on purpose: the check fires, into the capture, and the run goes on.
TEST_F (ThreadChecksOnTheEngine, FireWhenARuleIsBroken)
{
   #if ! QEL_THREAD_CHECKS
    GTEST_SKIP() << "built without QEL_THREAD_CHECKS";
   #endif

    auto& commands = controller.getCommandManager();
    const ThreadChecks::ScopedCapture capture;

    commands.commit();   // on the message thread: keeps the rule
    EXPECT_TRUE (capture.getFailures().empty());

    std::thread ([&] { commands.commit(); }).join();

    // The router's delivery scope without the model lock.
    AddressInstance instance ("AI", &controller);
    std::thread ([&] { const AddressInstance::DeliveryScope scope (instance); }).join();

    // Each thread was joined before the next began, so the order is fixed: the commit first, the
    // delivery scope second.
    const auto failures = capture.getFailures();
    ASSERT_EQ (failures.size(), 2u);
    EXPECT_EQ (failures[0].rule, "on the message thread");
    EXPECT_TRUE (failures[0].file.endsWith ("CommandManager.cpp")) << failures[0].file;
    EXPECT_EQ (failures[1].rule, "model lock held by this thread");
    EXPECT_TRUE (failures[1].file.endsWith ("AddressInstance.cpp")) << failures[1].file;
}

TEST (ThreadChecks, ACaptureGivesTheFormerHandlerBack)
{
    int calls = 0;
    const auto original = ThreadChecks::setHandler ([&] (const ThreadChecks::Failure&) { ++calls; });

    {
        const ThreadChecks::ScopedCapture capture;
        ThreadChecks::fail ("a rule", __FILE__, __LINE__);
        EXPECT_EQ (capture.getFailures().size(), 1u);
    }

    // The failure inside the capture never reached the counter, so this one makes the count 1.
    ThreadChecks::fail ("a rule", __FILE__, __LINE__);
    EXPECT_EQ (calls, 1);
    // The counting handler refers to a local variable and must not outlive this test.
    ThreadChecks::setHandler (original);
}
