/*
 * Changes the model on a second thread and checks that the rows on the test thread keep showing
 * the old state until settle() delivers the change. Each test builds bucket rows, writes under the
 * model lock through onEngineThread(), asserts the stale display and then the fresh one. The
 * helper joins before it returns, so the stale check cannot race with the write.
 */
#include "ExpanderTreesFixture.h"

#include <thread>

namespace
{
    class ExpanderTreesThreadsTest : public ExpanderTreesFixture
    {
    protected:
        /** Runs the work on a thread of its own, as the controller thread would. */
        static void onEngineThread (const std::function<void()>& work)
        {
            std::thread engine (work);
            engine.join();
        }
    };
}

TEST_F (ExpanderTreesThreadsTest, BucketValuesWrittenElsewhereReachTheRowOnlyThroughTheHop)
{
    showBuckets (1);
    auto* row = bucketRow (0);
    ASSERT_NE (row, nullptr);
    auto* bucket = tuple->getBucket (0);

    onEngineThread ([&]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        bucket->setFirstComparison (ExpanderBucket::equal);
        bucket->setSecondComparison (ExpanderBucket::less);
    });

    EXPECT_EQ (row->getLowerCombo().getSelectedId(), 3) << "shown before the hop ran";
    EXPECT_TRUE (row->getUpperCombo().isEnabled());
    settle();
    EXPECT_EQ (row->getLowerCombo().getSelectedId(), 2);
    EXPECT_EQ (row->getUpperCombo().getSelectedId(), 1);
    // With equal as first comparison the row disables its second combo, although that combo still
    // follows the model to less, id 1.
    EXPECT_FALSE (row->getUpperCombo().isEnabled());
}

TEST_F (ExpanderTreesThreadsTest, ATupleReboundElsewhereReachesTogglesAndBucketRowsOnlyThroughTheHop)
{
    showBuckets (2);
    ASSERT_EQ (toggles(), "100");

    onEngineThread ([&]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // The tuple moves to tag 1 of the same instance, so the toggles go from 100 to 010 and the
        // type from f to s.
        tuple->setAddressInstance (first, first->getTypeTagInstance (1), true);
    });

    EXPECT_EQ (toggles(), "100");
    EXPECT_EQ (bucketRow (0)->getArgumentType(), "f");
    settle();
    EXPECT_EQ (toggles(), "010");

    // Both rows must follow, because the argument type comes from the tuple they share.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (bucketRow (i)->getArgumentType(), "s");
        EXPECT_TRUE (bucketRow (i)->getTextEditor().isVisible());
    }
}

TEST_F (ExpanderTreesThreadsTest, ABucketRenamedElsewhereShowsItsNameAfterTheHop)
{
    showBuckets (1);
    auto* bucket = tuple->getBucket (0);

    onEngineThread ([&]
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        bucket->setName ("High");
    });

    EXPECT_NE (bucketRow (0)->getNameText(), "High");
    settle();
    EXPECT_EQ (bucketRow (0)->getNameText(), "High");
}
