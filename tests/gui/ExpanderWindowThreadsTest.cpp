/*
 * Repeats the hop check for the whole window: sources and type tags change on a worker thread that
 * holds the model lock, and the rows and the shown tuple must stay as they were until
 * settleWindow() runs. The worker is joined before the helper returns, so the checks in between
 * see a finished change that has not been delivered.
 */
#include "ExpanderWindowFixture.h"

#include <thread>

namespace
{
    class ExpanderWindowThreadsTest : public ExpanderWindowFixture
    {
    protected:
        /** The change on a thread of its own, under the model lock, as the controller
            thread makes it. */
        void onControllerThread (const std::function<void()>& change)
        {
            std::thread worker ([&]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                change();
            });
            worker.join();
        }
    };
}

TEST_F (ExpanderWindowThreadsTest, ASourceAddedOnTheControllerThreadGetsItsRowOnlyAfterTheHop)
{
    makeWindow();
    auto* third = makeInstance (makeSignature ("i", x), AddressInstance::sourceSide, x);

    // Index 1 puts the new source between the two present, so the last check covers the order as
    // well as the number of rows.
    onControllerThread ([&] { expander->insertSourceInstance (third, 1); });
    EXPECT_EQ (shownSources(), (juce::Array<AddressInstance*> { first, second })) << "no row made there";
    settleWindow();
    EXPECT_EQ (shownSources(), (juce::Array<AddressInstance*> { first, third, second }));
}

TEST_F (ExpanderWindowThreadsTest, ATypeTagRemovedOnTheControllerThreadClosesTheSourcesOnlyAfterTheHop)
{
    auto& w = makeWindow();
    windowSource (1)->setOpen (true);
    selectSource (0);
    ASSERT_TRUE (showsTuple (tuple));
    auto* tag = first->getTypeTagString()->getTypeTag (2);

    // The tag belongs to the first instance. Its selection is lost, but the open row of the second
    // must survive.
    onControllerThread ([&] { controller.removeTypeTag (tag, true); });
    EXPECT_TRUE (showsTuple (tuple)) << "changed before the hop ran";
    EXPECT_EQ (w.getSourceRoot().getNumSubItems(), 2);
    settleWindow();
    EXPECT_FALSE (w.getBucketPanel().isVisible());
    EXPECT_EQ (controller.getSelector().getSelectedExpanderTuple(), nullptr);
    EXPECT_EQ (shownSources(), (juce::Array<AddressInstance*> { first, second }));
    EXPECT_TRUE (windowSource (1)->isOpen()) << "the rows open before are open again";
}
