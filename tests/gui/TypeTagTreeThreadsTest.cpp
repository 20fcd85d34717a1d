/*
 * Checks that type tag strings and tags changed on a worker thread leave the tree's items and row
 * labels as they were until drain() runs on the test thread. The worker makes its change under the
 * controller's model lock and is joined before the test goes on, so the stale state can be read in
 * between. One test adds and removes strings and tags, the other edits a single tag whose row is
 * already showing.
 */
#include "TypeTagTreeFixture.h"

#include "support/MessageLoop.h"

#include <thread>

namespace
{
    class TypeTagTreeThreadsTest : public TypeTagTreeFixture
    {
    protected:
        /** The change made on another thread, under the model lock, as the controller
            thread makes it. */
        void onControllerThread (const std::function<void()>& change)
        {
            // Capturing by reference works because join() keeps the caller's frame alive until the
            // worker ends.
            std::thread worker ([&]
            {
                const juce::ScopedLock sl (controller.getModelLock());
                change();
            });
            worker.join();
        }
    };
}

TEST_F (TypeTagTreeThreadsTest, StringsAndTagsChangedOnTheControllerThreadReachTheTreeAfterDrain)
{
    showTwoStrings();
    stringItem (0)->setOpen (true);
    ASSERT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2" }));

    auto* added = new TypeTagString ("Sig3", &controller, true);
    onControllerThread ([&] { controller.addTypeTagString (added, node); });
    EXPECT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2" }));   // no component touched there
    drain();
    EXPECT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2", "Sig3" }));
    EXPECT_EQ (controller.getSelector().getSelectedTypeTagString(), sig1);

    auto* tag = new TypeTag (0, "z", &controller);
    onControllerThread ([&] { controller.addTypeTag (tag, sig1); });
    EXPECT_EQ (namesUnder (stringItem (0)), (juce::StringArray { "Sig1_a", "Sig1_b" }));
    drain();
    // A row's text joins the string's name and the tag's, so "z" under Sig1 reads "Sig1_z".
    EXPECT_EQ (namesUnder (stringItem (0)), (juce::StringArray { "Sig1_a", "Sig1_b", "Sig1_z" }));

    onControllerThread ([&] { controller.removeTypeTag (tag, true); });
    drain();
    drain();
    EXPECT_EQ (namesUnder (stringItem (0)), (juce::StringArray { "Sig1_a", "Sig1_b" }));
    EXPECT_TRUE (stringItem (0)->isOpen());   // the openness saved at the removal is back

    onControllerThread ([&] { controller.removeTypeTagString (added, true); });
    // Still three, since the item of the removed Sig3 stays until the drain.
    EXPECT_EQ (root().getNumSubItems(), 3);
    drain();
    EXPECT_EQ (namesUnder(), (juce::StringArray { "Sig1", "Sig2" }));
}

TEST_F (TypeTagTreeThreadsTest, ATagChangedOnAnotherThreadShowsInItsRowOnlyAfterDrain)
{
    showTwoStrings();
    auto* tag = sig1->getTypeTag (0);
    stringItem (0)->setOpen (true);
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return rowOf<TTTComponent> (tagItem (0, 0)) != nullptr; }, 2000));
    auto* row = rowOf<TTTComponent> (tagItem (0, 0));
    ASSERT_EQ (row->getRangeLabel().getText(), "none");

    onControllerThread ([&]
    {
        tag->setRangeTo (4.0);
        tag->setUseRanges (true);
        tag->setType ("i");
        tag->setName ("renamed");
    });
    EXPECT_EQ (row->getRangeLabel().getText(), "none");
    EXPECT_EQ (row->getTypeLabel().getText(), "f");

    // The row pointer taken before the change is read again below, so the refresh has to keep this
    // component.
    drain();
    // The 0.0 is the tag's existing start, as only the end was set.
    EXPECT_EQ (row->getRangeLabel().getText(), "From 0.0 to 4.0");
    EXPECT_EQ (row->getTypeLabel().getText(), "i");
    EXPECT_EQ (row->getNameLabel().getText(), "renamed");
}
