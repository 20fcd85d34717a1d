/*
 * Checks that a TriggerMessage makes its address instance send, and that it sends nothing once the
 * instance is removed. Messages are either executed directly or posted to the controller and run
 * by draining its queues, and takeSent() on the location shows what went out. Two tests edit the
 * address's instances from a second thread that holds the model lock.
 */
#include "support/ModelFixture.h"

#include "Operations/TriggerMessage.h"

#include <thread>

namespace
{
    class TriggerMessageTest : public ModelFixture
    {
    protected:
        TriggerMessageTest()
        {
            ai = makeInstance (makeSignature ("f"), 1);
            ai->getTypeTagInstance (0)->setMessageValue (0.5);
            // Empties what building the instance may have sent, so that a test starts with nothing
            // recorded.
            location->takeSent();
        }

        AddressInstance* ai = nullptr;
    };
}

TEST_F (TriggerMessageTest, ExecutingMakesTheInstanceSendWithItsTimeTag)
{
    QelMessage::Ptr message (new TriggerMessage (ai, 42));

    EXPECT_TRUE (message->execute());

    auto sent = location->takeSent();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].timeTag, 42u);
    EXPECT_EQ (sent[0].address, "/x/y");
    EXPECT_EQ (sent[0].arguments, juce::Array<juce::var> { 0.5 });
}

TEST_F (TriggerMessageTest, InstanceDeletedBeforeTheMessageRunsSendsNothing)
{
    struct Case { const char* what; std::function<void()> remove; };
    std::unique_ptr<AddressInstance> removed;
    // The lambdas capture by reference, so each acts on the instance made in its round. The first
    // keeps the instance alive in removed, the second destroys it; the message must drop its
    // pointer either way.
    const Case cases[] = {
        { "marked deleted", [&] { address->removeAddressInstance (ai); removed.reset (ai); } },
        { "destroyed",      [&] { address->getAddressInstanceList()->removeChild (ai, true, true); } },
    };

    for (const auto& c : cases)
    {
        ai = makeInstance (y->getTypeTagString (0), 1);
        auto* trigger = new TriggerMessage (ai, 1);
        controller.postMessage (trigger);

        c.remove();
        // Read before the queues are drained, since running the message may release it.
        EXPECT_EQ (trigger->getInstance(), nullptr) << c.what;
        controller.drainControllerQueues();

        EXPECT_TRUE (location->takeSent().empty()) << c.what;
    }
}

TEST_F (TriggerMessageTest, DeletionOnAnotherThreadIsSeenByTheMessage)
{
    QelMessage::Ptr message (new TriggerMessage (ai, 1));

    std::thread editor ([this]
    {
        const juce::ScopedLock sl (controller.getModelLock());
        address->getAddressInstanceList()->removeChild (ai, true, true);
    });
    editor.join();

    EXPECT_FALSE (message->execute());
    EXPECT_TRUE (location->takeSent().empty());
}

TEST_F (TriggerMessageTest, MessageDroppedUnexecutedLeavesTheInstanceUnwatched)
{
    {
        QelMessage::Ptr message (new TriggerMessage (ai, 1));
    }

    // Deleting the instance afterwards must not call the released message.
    address->getAddressInstanceList()->removeChild (ai, true, true);
    SUCCEED();
}

TEST_F (TriggerMessageTest, TriggersRunSafelyWhileAnotherThreadEditsUnderTheModelLock)
{
    std::atomic<bool> stop { false };

    std::thread editor ([&]
    {
        while (! stop)
        {
            const juce::ScopedLock sl (controller.getModelLock());
            // Both edits happen under one hold of the lock, so whoever takes it next finds the
            // instance back in place.
            address->removeAddressInstance (ai);
            address->addAddressInstance (ai);
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        controller.postMessage (new TriggerMessage (ai, 1));
        controller.drainControllerQueues();
    }

    stop = true;
    editor.join();

    // How many triggers got through depends on timing, as a message posted before a removal loses
    // its instance, so the sender is checked and not the count.
    for (auto& sent : location->takeSent())
        EXPECT_EQ (sent.sender, ai);

    EXPECT_EQ (controller.getControllerQueueSize(), 0);
}
