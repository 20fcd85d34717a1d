/*
 * Changes an address on another thread and checks the strips twice: while the message thread has
 * not yet run its hops, and again after drain() or settle() has run them.
 */
#include "ControllerStripsFixture.h"

namespace
{
    using ControllerStripsThreads = ControllerStrips;
}

// The label row reads the address on the message thread only, in its hops.
TEST_F (ControllerStripsThreads, FlagsAndIdWrittenOnAnotherThreadShowOnlyInTheHop)
{
    show();
    auto* row = labelRowOf (first);
    ASSERT_NE (row, nullptr);
    const auto path = row->getPathLabel().getText();

    onAnotherThread ([this]
    {
        first->setTrigger (false);
        first->setStoreSwitch (false);
        first->setName ("Renamed");
    });

    EXPECT_TRUE (row->getTriggerButton().getToggleState());
    EXPECT_TRUE (row->getStoreButton().getToggleState());
    EXPECT_EQ (row->getPathLabel().getText(), path);

    settle();
    // The row is looked up afresh, so nothing here relies on the component found before the hop.
    row = labelRowOf (first);
    ASSERT_NE (row, nullptr);
    EXPECT_FALSE (row->getTriggerButton().getToggleState());
    EXPECT_FALSE (row->getStoreButton().getToggleState());
    EXPECT_EQ (row->getPathLabel().getText(), "Renamed");
}

// The deletion only makes the items and rows let go; the window's rebuild drops the strip.
TEST_F (ControllerStripsThreads, AnAddressDeletedOnAnotherThreadLeavesItsStripInertUntilTheRebuild)
{
    show();
    ASSERT_NE (stripRowOf (second), nullptr);
    ASSERT_NE (labelRowOf (second), nullptr);
    auto* strip = stripOf (second);
    auto* label = labelOf (second);

    onAnotherThread ([this]
    {
        controller.removeAddress (second);
        delete second;
    });
    // added holds commands that hand out the addresses they made, so it is emptied once one of
    // those addresses is gone.
    added.clear();

    // strip and label were fetched before the deletion. These calls need both items to outlive
    // their address and to answer with null or an empty var.
    EXPECT_EQ (strip->getAddress(), nullptr);
    EXPECT_EQ (strip->getStripState(), nullptr);
    EXPECT_EQ (label->getAddress(), nullptr);
    EXPECT_EQ (strip->getDragSourceDescription(), juce::var());

    drain();
    window->setValueMode (0);
    settle();
    EXPECT_EQ (shownIn (window->addressRoot), (juce::Array<Address*> { first, third }));
    EXPECT_EQ (shownIn (window->labelRoot), (juce::Array<Address*> { first, third }));
}
