/*
 * Checks how work reaches a view through the controller's queue: a post, a receiver's value with
 * its code, and a flag each leave an entry there, which processGuiQueue then runs. The tests
 * compare counts before and after that call, and delete a view or a flag while its entry is
 * pending to show that the work is dropped. The last test calls runOrPost from both kinds of
 * thread.
 */
#include "support/EngineFixture.h"

#include "GUI/ViewHop.h"

#include <thread>

namespace
{
    using ViewHopTest = EngineFixture;

    struct CountingView : public juce::Component
    {
        int updates = 0;
    };

    struct CountingReceiver : public ReceiverChangeMessage::Receiver
    {
        void receiveChange (juce::var& value, int code) override { received.add (value.toString() + "/" + juce::String (code)); }
        juce::StringArray received;
    };
}

TEST_F (ViewHopTest, PostedWorkRunsOnlyWhileTheViewExists)
{
    auto view = std::make_unique<CountingView>();
    ViewHop::post (controller, juce::Component::SafePointer<CountingView> (view.get()), [] (CountingView& v) { ++v.updates; });
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (view->updates, 1);

    int ranAfterDeletion = 0;
    // The work counts in a local, not in the view, so the count can still be read once the view is
    // deleted.
    ViewHop::post (controller, juce::Component::SafePointer<CountingView> (view.get()),
                   [&] (CountingView&) { ++ranAfterDeletion; });
    view.reset();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (ranAfterDeletion, 0);
}

TEST_F (ViewHopTest, AReceiverHopsWithItsValueAndCode)
{
    CountingReceiver receiver;
    ViewHop::post (controller, &receiver, juce::var (0.5), 7);
    EXPECT_TRUE (receiver.received.isEmpty());

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (receiver.received, juce::StringArray ("0.5/7"));
}

TEST_F (ViewHopTest, AFlagCoalescesAndDiesWithItsView)
{
    int updates = 0;
    auto flag = std::make_unique<ViewHop::Flag> (controller, [&] { ++updates; });

    for (int i = 0; i < 100; ++i)
        flag->set();

    // A hundred sets share one pending entry, so the callback runs once for them all.
    EXPECT_EQ (controller.getGuiQueueSize(), 1);
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (updates, 1);

    flag->set();
    flag.reset();
    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (updates, 1);
}

// A callback that may come on either thread: on the message thread its work runs at
// once; from another thread it waits for the queue, for a post and for a flag alike.
TEST_F (ViewHopTest, RunOrPostRunsNowOnlyOnTheMessageThread)
{
    auto view = std::make_unique<CountingView>();
    const juce::Component::SafePointer<CountingView> pointer (view.get());
    int flagged = 0;
    ViewHop::Flag flag (controller, [&] { ++flagged; });
    const auto both = [&]
    {
        ViewHop::runOrPost (&controller, pointer, [] (CountingView& v) { ++v.updates; });
        ViewHop::runOrPost (flag);
    };

    both();
    EXPECT_EQ (view->updates, 1);
    EXPECT_EQ (flagged, 1);
    EXPECT_EQ (controller.getGuiQueueSize(), 0);

    // The join ends the worker before the counts are read; the two entries are one for the post
    // and one for the flag.
    std::thread (both).join();
    EXPECT_EQ (view->updates, 1);
    EXPECT_EQ (flagged, 1);
    EXPECT_EQ (controller.getGuiQueueSize(), 2);

    controller.processGuiQueue (1.0e9);
    EXPECT_EQ (view->updates, 2);
    EXPECT_EQ (flagged, 2);

    // With a null controller and a null view nothing is queued, and the work has no view to count
    // on.
    ViewHop::runOrPost (nullptr, juce::Component::SafePointer<CountingView>(), [] (CountingView& v) { ++v.updates; });
    EXPECT_EQ (controller.getGuiQueueSize(), 0);
}
