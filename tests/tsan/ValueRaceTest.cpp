// Built with ThreadSanitizer: any race between a writer's notification and listener
// registration on another thread fails the run.
#include "Patterns/ScopedLockingValueSource.h"
#include "Patterns/ValueListeners.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    // Values that share one locking source are written, read, attached to, detached and re-pointed
    // from several threads at once. This listener gives the tests their evidence, as it counts the
    // calls and keeps the last value told. Its fields are atomic because a call can arrive on the
    // writer's thread while the listener belongs to another.
    struct CountingListener : juce::Value::Listener
    {
        void valueChanged (juce::Value& v) override
        {
            lastSeen = static_cast<int> (v.getValue());
            ++calls;
        }

        std::atomic<int> calls { 0 };
        // No test stores a negative number, so -1 means that nothing has been told yet.
        std::atomic<int> lastSeen { -1 };
    };
}

TEST (ValueRace, WriterAndAttachingThreadNeverRace)
{
    auto model = ScopedLockingValueSource::makeValue (0);
    std::atomic<bool> stop { false };

    std::thread writer ([&]
    {
        // Counting from 1 makes each store differ from the one before it, the first from the
        // initial 0.
        for (int i = 1; i < 20000; ++i)
            model.setValue (i);

        stop = true;
    });

    // Views attach their own Values (sharing the model's source) and detach them again.
    CountingListener listener;
    int rounds = 0;

    while (! stop)
    {
        juce::Value view;
        ValueListeners::referTo (view, model);
        ValueListeners::attach (view, &listener);
        // The listener now hangs on two Values of one source, so a single store may reach it
        // twice; this test therefore checks no call count.
        ValueListeners::attach (model, &listener);
        ValueListeners::detach (model, &listener);
        ValueListeners::detach (view, &listener);
        ++rounds;
    }

    writer.join();
    // With no round at all, nothing would have run beside the writer and the test would show
    // nothing.
    EXPECT_GT (rounds, 0);
}

TEST (ValueRace, ReferringAwayFromASourceHeldByNoOneElseReleasesItsLockFirst)
{
    auto shared = ScopedLockingValueSource::makeValue (1);
    auto alone = ScopedLockingValueSource::makeValue (2);

    // Only alone holds the source with the 2, so this call drops its last reference. A lock
    // belonging to that source must not still be held when the source goes.
    ValueListeners::referTo (alone, shared);

    EXPECT_TRUE (alone.refersToSameSourceAs (shared));
    EXPECT_EQ (static_cast<int> (alone.getValue()), 1);
}

// Views swap the source their Value follows while other views swap the other way; with
// the two sources' locks taken in either order they could wait for each other for ever.
TEST (ValueRace, ReferringBetweenTwoSourcesInBothDirectionsTakesTheirLocksInOneOrder)
{
    auto a = ScopedLockingValueSource::makeValue (1);
    auto b = ScopedLockingValueSource::makeValue (2);

    auto swapBetween = [] (juce::Value& from, juce::Value& to)
    {
        CountingListener listener;
        juce::Value view;
        ValueListeners::referTo (view, from);
        ValueListeners::attach (view, &listener);

        // The view starts on from, so even steps go to the other source and odd ones come back:
        // each step is a real change between 1 and 2.
        for (int i = 0; i < 2000; ++i)
            ValueListeners::referTo (view, i % 2 == 0 ? to : from);

        ValueListeners::detach (view, &listener);
        return listener.calls.load();
    };

    int forward = 0, backward = 0;
    std::thread one ([&] { forward = swapBetween (a, b); });
    std::thread other ([&] { backward = swapBetween (b, a); });
    one.join();
    other.join();

    // 2000 switches give one call each; a call on attaching would make it 2001.
    EXPECT_EQ (forward, 2000);
    EXPECT_EQ (backward, 2000);
}

TEST (ValueRace, ConcurrentWritersAndReadersSeeWholeValues)
{
    auto value = ScopedLockingValueSource::makeValue (juce::String ("start"));
    // The texts differ in both letter and length, so a mixture of them equals neither.
    const juce::String texts[] = { juce::String::repeatedString ("a", 300), juce::String::repeatedString ("b", 500) };
    std::atomic<bool> torn { false };

    auto write = [&] (const juce::String& text)
    {
        for (int i = 0; i < 5000; ++i)
            value.setValue (text);
    };

    auto read = [&]
    {
        for (int i = 0; i < 10000; ++i)
        {
            const auto text = value.toString();

            // A reader may run before the first store, so the initial text is valid too.
            if (text != "start" && text != texts[0] && text != texts[1])
                torn = true;
        }
    };

    std::thread w1 (write, texts[0]), w2 (write, texts[1]), r1 (read), r2 (read);
    w1.join(); w2.join(); r1.join(); r2.join();
    EXPECT_FALSE (torn);
}

TEST (ValueRace, ListenerWritingTheSameValueDoesNotBlock)
{
    auto value = ScopedLockingValueSource::makeValue (0);

    struct Rewriter : juce::Value::Listener
    {
        // Writes from inside the notification. If storing an equal value notified again, this
        // would call itself without end.
        void valueChanged (juce::Value& v) override { v.setValue (v.getValue()); ++calls; }
        int calls = 0;
    } rewriter;

    ValueListeners::attach (value, &rewriter);
    std::thread other ([&] { value.setValue (7); });
    other.join();
    ValueListeners::detach (value, &rewriter);

    // The change from 0 to 7 tells once, and the rewritten 7 adds no call. The plain int is
    // readable here because the join comes first.
    EXPECT_EQ (rewriter.calls, 1);
    EXPECT_EQ (static_cast<int> (value.getValue()), 7);
}

// An owner stores without the notification lock while only it listens; a view that starts
// listening meanwhile either reads the last value after attaching or is told of it.
TEST (ValueRace, AViewAttachingWhileTheOwnerStoresUnseenMissesNoValue)
{
    constexpr int last = 2000;

    for (int round = 0; round < 20; ++round)
    {
        auto owned = ScopedLockingValueSource::makeValue (0);
        // The cast holds because makeValue created this source; owned keeps it alive for the whole
        // round.
        auto& source = static_cast<ScopedLockingValueSource&> (owned.getValueSource());
        CountingListener owner;
        ValueListeners::attach (owned, &owner);
        std::atomic<bool> started { false };

        std::thread writer ([&]
        {
            for (int i = 1; i <= last; ++i)
            {
                source.setValueTellingOthers (i, 1);
                started = true;
            }
        });

        // Waits for the first store, so that the view never attaches before the writer has begun.
        while (! started)
            std::this_thread::yield();

        juce::Value view;
        CountingListener listener;
        ValueListeners::referTo (view, owned);
        ValueListeners::attach (view, &listener);
        // The read must follow the attaching. Reading 1999 first, with 2000 stored before the
        // listener was attached, would leave the last value neither read nor told.
        const int readAfterAttaching = static_cast<int> (view.getValue());
        writer.join();

        // Either way is enough: a read of 2000 with nothing told, or an earlier read such as 700
        // followed by a call with 2000.
        EXPECT_TRUE (readAfterAttaching == last || listener.lastSeen == last)
            << "round " << round << ": read " << readAfterAttaching << ", told " << listener.lastSeen.load();

        // The listener is destroyed before the view, so it has to be detached first.
        ValueListeners::detach (view, &listener);
        ValueListeners::detach (owned, &owner);
    }
}
