/*
 * Edits a router from a second thread and checks that its window follows only when the queued GUI
 * work runs on the test's thread. One test floods the lists with changes and expects them to be
 * merged; the other deletes the router while the window's picker is open. Both check the stale
 * window first, then drain and check the result.
 */
#include "RouterWindowFixture.h"

#include <functional>
#include <thread>

namespace
{
    class RouterWindowThreadsTest : public RouterWindowFixture
    {
    protected:
        /** As the controller thread edits the model: under the model lock. */
        void onControllerThread (const std::function<void()>& change)
        {
            std::thread writer ([this, &change]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                change();
            });
            // Once this returns the change is complete and the lock is free again. A caller that
            // already held the model lock would block the writer and wait here for ever.
            writer.join();
        }
    };
}

TEST_F (RouterWindowThreadsTest, LocationsAddedAndRemovedOnTheControllerThreadShowOnlyAfterTheHop)
{
    assign (AssignLocation::source, osc);
    auto& w = makeWindow();
    drain();

    onControllerThread ([&]
    {
        // The 100 pairs cancel out, so only the two insertions after the loop may show: 100 * 2 +
        // 2 = 202 changes in all.
        for (int i = 0; i < 100; ++i)
        {
            router->insertDestinationLocation (midi, true, -1);
            router->removeDestinationLocation (midi);
        }

        // Position 0 puts this location ahead of osc, so the list checked after the hop also
        // proves that the order was kept.
        router->insertSourceLocation (other, true, 0);
        router->insertDestinationLocation (midi, true, -1);
    });

    // 202 notices make one hop for the lists; the rows' port watches may add theirs while
    // the OSC sockets bind on their own threads.
    EXPECT_LT (controller.getGuiQueueSize(), 10) << "a flood of notices is one hop, not one each";
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { osc }));
    EXPECT_TRUE (w.getShownLocations (Side::destinationSide).isEmpty());
    drain();
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { other, osc }));
    EXPECT_EQ (w.getShownLocations (Side::destinationSide), (juce::Array<Location*> { midi }));

    onControllerThread ([&] { router->removeSourceLocation (osc); });
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { other, osc }));
    drain();
    EXPECT_EQ (w.getShownLocations (Side::sourceSide), (juce::Array<Location*> { other }));
}

TEST_F (RouterWindowThreadsTest, ARouterRemovedOnTheControllerThreadWhileItsPickerIsOpenLosesTheWindowInTheHop)
{
    assign (AssignLocation::source, osc);
    const juce::Component::SafePointer<RouterWindow> w (hostedWindow());
    ASSERT_NE (w.getComponent(), nullptr);
    const auto ended = dialogs.resultCodes().size();
    w->getAddButton (Side::sourceSide).triggerClick();
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return w->getPicker() != nullptr; }, 2000));
    ASSERT_TRUE (dialogShowing (*w->getPicker()));

    onControllerThread ([&]
    {
        // Removal and deletion share one hold of the lock, so code that takes it finds the router
        // either in the model or gone, never in between.
        controller.removeMappingEntity (router);
        delete router;
    });
    // The object is deleted, so listed, which follows this pointer, can no longer be called in
    // this test.
    router = nullptr;

    ASSERT_NE (w.getComponent(), nullptr) << "no component deleted off the message thread";
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        // The window has already let go of the router although it is itself still there; only the
        // drain below removes it.
        EXPECT_EQ (w->getMappingEntity(), nullptr);
    }

    drain();
    EXPECT_EQ (w.getComponent(), nullptr);
    ASSERT_TRUE (dialogs.waitUntilEnded (ended + 1));
    EXPECT_EQ (dialogs.resultCodes().back(), PickerDialog::dismissed);
    drain();
}
