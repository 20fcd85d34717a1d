/*
 * Changes the model on another thread and checks that both trees keep their old strips until the
 * message thread has run the queued hop. Each case compares the trees right after the change and
 * again after drain() and settleEditor().
 */
#include "ControllerWindowFixture.h"

#include "Operations/Commands/AddAddress.h"

namespace
{
    using ControllerWindowThreads = ControllerWindowFixture;
}

// The controller thread's notices only set the window's flag: the trees change in the hop.
TEST_F (ControllerWindowThreads, AnAddressAddedOrAStripHiddenOnAnotherThreadShowsOnlyAfterTheHop)
{
    struct Case { const char* what; bool showAll; std::function<void()> change; std::function<juce::Array<Address*>()> after; };
    // Still null when the table is built and filled in by the second case, so the expected list
    // comes from a function called after the change.
    Address* made = nullptr;

    const Case cases[] = {
        { "strip hidden", false,
          [&]
          {
              // Setting the state is one step and sending the notice another; the window learns of
              // the change through the entity.
              ControllerTVItem::findOrMakeStripState (second, entity, &controller)->setVisible (false);
              entity->sendViewStateChanged (second);
          },
          [&] { return juce::Array<Address*> { first, third }; } },
        { "address added", true,
          [&]
          {
              added.push_back (std::make_unique<AddAddress> (&controller, 1));
              added.back()->perform();
              made = added.back()->getAddress();
          },
          [&] { return juce::Array<Address*> { first, second, third, made }; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setShowAll (c.showAll);
        showEditor();
        const auto before = stripsShown();
        // Holds in the second case too: second is still hidden from the first, but showAll is true
        // by then.
        ASSERT_EQ (before, (juce::Array<Address*> { first, second, third }));

        onAnotherThread (c.change);
        EXPECT_EQ (stripsShown(), before);
        EXPECT_EQ (labelsShown(), before);

        drain();
        settleEditor();
        EXPECT_EQ (stripsShown(), c.after());
        EXPECT_EQ (labelsShown(), c.after());
    }
}
