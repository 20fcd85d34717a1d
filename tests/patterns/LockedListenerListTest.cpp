#include "Patterns/LockedListenerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
    struct Probe
    {
        virtual ~Probe() = default;
        virtual void hit() = 0;
    };

    /** Records its id when called and runs the case's action on the first call. */
    struct Recording : Probe
    {
        int id = 0;
        std::vector<int>* calls = nullptr;
        std::function<void()> onFirstCall;

        void hit() override
        {
            calls->push_back (id);

            if (auto action = std::exchange (onFirstCall, nullptr))
                action();
        }
    };

    struct Edit { enum Kind { none, removeOne, addOne, clearAll, removeThenAddAgain } kind; int caller; int target; };

    /** Four listeners (or numListeners) added in order 0..3, one extra (4) for adds; the
        edit runs inside the first walk; a second walk shows what is left. */
    template <typename List>
    std::vector<int> walkTwice (const Edit& edit, int numListeners = 4)
    {
        List list;
        std::vector<int> calls;
        Recording probes[5];

        for (int i = 0; i < 5; ++i)
        {
            probes[i].id = i;
            probes[i].calls = &calls;
        }

        for (int i = 0; i < numListeners; ++i)
            list.add (&probes[i]);

        auto* target = &probes[edit.target];

        switch (edit.kind)
        {
            case Edit::none:               break;
            case Edit::removeOne:          probes[edit.caller].onFirstCall = [&] { list.remove (target); }; break;
            case Edit::addOne:             probes[edit.caller].onFirstCall = [&] { list.add (target); }; break;
            case Edit::clearAll:           probes[edit.caller].onFirstCall = [&] { list.clear(); }; break;
            case Edit::removeThenAddAgain: probes[edit.caller].onFirstCall = [&] { list.remove (target); list.add (target); }; break;
        }

        list.call ([] (Probe& p) { p.hit(); });
        calls.push_back (-1);
        list.call ([] (Probe& p) { p.hit(); });
        return calls;
    }
}

// The model's objects now walk their listeners without holding a lock; a listener that
// detaches another during a notice must still never be called after its removal, and the
// order must stay what views and entities were written against.
TEST (LockedListenerList, WalksAsJuceListenerListDoesWhileListenersChangeTheList)
{
    struct Case { const char* what; Edit edit; std::vector<int> expected; };
    const Case cases[] = {
        { "no edit: the last added first",        { Edit::none, 0, 0 },               { 3, 2, 1, 0, -1, 3, 2, 1, 0 } },
        { "a listener removes itself",            { Edit::removeOne, 2, 2 },          { 3, 2, 1, 0, -1, 3, 1, 0 } },
        { "one not yet called is removed",        { Edit::removeOne, 3, 1 },          { 3, 2, 0, -1, 3, 2, 0 } },
        { "the next one is removed",              { Edit::removeOne, 2, 1 },          { 3, 2, 0, -1, 3, 2, 0 } },
        { "one already called is removed",        { Edit::removeOne, 1, 3 },          { 3, 2, 1, 0, -1, 2, 1, 0 } },
        { "one added during the walk waits",      { Edit::addOne, 2, 4 },             { 3, 2, 1, 0, -1, 4, 3, 2, 1, 0 } },
        { "the list is cleared",                  { Edit::clearAll, 2, 0 },           { 3, 2, -1 } },
        { "removed and added again moves to last",{ Edit::removeThenAddAgain, 3, 0 }, { 3, 2, 1, -1, 0, 3, 2, 1 } },
    };

    for (const auto& c : cases)
    {
        const auto ours = walkTwice<LockedListenerList<Probe>> (c.edit);
        EXPECT_EQ (ours, c.expected) << c.what;
        EXPECT_EQ (ours, walkTwice<juce::ListenerList<Probe>> (c.edit)) << c.what << ": differs from juce::ListenerList";
    }

    // A list of one is called without a walk: the same rules hold.
    const Case ofOne[] = {
        { "no edit",                      { Edit::none, 0, 0 },               { 0, -1, 0 } },
        { "it removes itself",            { Edit::removeOne, 0, 0 },          { 0, -1 } },
        { "one added during the call waits", { Edit::addOne, 0, 4 },          { 0, -1, 4, 0 } },
        { "the list is cleared",          { Edit::clearAll, 0, 0 },           { 0, -1 } },
        { "removed and added again",      { Edit::removeThenAddAgain, 0, 0 }, { 0, -1, 0 } },
    };

    for (const auto& c : ofOne)
    {
        const auto ours = walkTwice<LockedListenerList<Probe>> (c.edit, 1);
        EXPECT_EQ (ours, c.expected) << "one listener: " << c.what;
        EXPECT_EQ (ours, walkTwice<juce::ListenerList<Probe>> (c.edit, 1)) << "one listener: " << c.what << ": differs from juce::ListenerList";
    }
}

// A listener may register with the same list from another thread (a view hopping, an
// engine thread attaching) while a walk is inside it: the walk holds no lock then.
TEST (LockedListenerList, HoldsNoLockWhileAListenerRuns)
{
    LockedListenerList<Probe> list;
    std::vector<int> calls;
    Recording first, late;
    first.calls = late.calls = &calls;
    late.id = 1;

    std::thread other;
    std::promise<void> added;
    auto addedThere = added.get_future();

    first.onFirstCall = [&]
    {
        other = std::thread ([&] { list.add (&late); list.remove (&late); list.add (&late); added.set_value(); });
        EXPECT_EQ (addedThere.wait_for (std::chrono::seconds (20)), std::future_status::ready)
            << "another thread could not change the list during a call";
    };

    list.add (&first);
    list.call ([] (Probe& p) { p.hit(); });
    other.join();

    EXPECT_EQ (calls, std::vector<int> { 0 }) << "one added during the walk is not called by it";
    EXPECT_TRUE (list.contains (&late));
}

// A listener removes itself in its destructor; once remove returns, no other thread may
// still be inside it, or the walk would call into a freed object. Several threads may be
// inside the only listener of a list at once, more than it has slots to mark their calls.
TEST (LockedListenerList, RemoveWaitsForACallInProgressOnAnotherThread)
{
    struct Blocking : Probe
    {
        std::atomic<int> inside { 0 }, returned { 0 };
        std::promise<void> release;
        std::shared_future<void> released { release.get_future().share() };

        void hit() override
        {
            inside.fetch_add (1);
            released.wait();
            returned.fetch_add (1);
        }
    };

    for (const int numCallers : { 1, 3 })
    {
        Blocking blocking;
        LockedListenerList<Probe> list;
        list.add (&blocking);

        std::vector<std::thread> walkers;

        for (int i = 0; i < numCallers; ++i)
            walkers.emplace_back ([&] { list.call ([] (Probe& p) { p.hit(); }); });

        while (blocking.inside.load() < numCallers)
            std::this_thread::yield();

        auto removal = std::async (std::launch::async, [&] { list.remove (&blocking); return blocking.returned.load(); });
        EXPECT_EQ (removal.wait_for (std::chrono::milliseconds (50)), std::future_status::timeout)
            << numCallers << " callers: remove returned while the listener was still being called";

        blocking.release.set_value();
        EXPECT_EQ (removal.get(), numCallers) << "remove returned before every call did";

        for (auto& w : walkers)
            w.join();

        EXPECT_FALSE (list.contains (&blocking));
    }
}

// A walk is left however its callback ends: one left linked after a throw would make a
// later removal on another thread wait for a call that is over.
TEST (LockedListenerList, AListenerThatThrowsLeavesTheWalk)
{
    struct Throwing : Probe
    {
        void hit() override { throw std::runtime_error ("listener failed"); }
    };

    for (const bool alone : { false, true })
    {
        Throwing throwing;
        std::vector<int> calls;
        Recording other;
        other.calls = &calls;

        LockedListenerList<Probe> list;

        if (! alone)
            list.add (&other);

        list.add (&throwing);

        EXPECT_THROW (list.call ([] (Probe& p) { p.hit(); }), std::runtime_error);
        EXPECT_TRUE (calls.empty()) << "the walk went on after the throw";

        auto removal = std::async (std::launch::async, [&] { list.remove (&throwing); });
        EXPECT_EQ (removal.wait_for (std::chrono::seconds (20)), std::future_status::ready)
            << (alone ? "alone: " : "") << "the removal waited for a walk that had ended";

        list.call ([] (Probe& p) { p.hit(); });
        EXPECT_EQ (calls, alone ? std::vector<int>() : std::vector<int> { 0 });
    }
}

// Walks on several threads while others add and remove their listeners: every call a
// listener gets comes before its removal returned, and the list's own words are never
// raced on (this test also runs under ThreadSanitizer).
TEST (LockedListenerList, WalksOnSeveralThreadsWhileOthersAddAndRemove)
{
    struct Counting : Probe
    {
        std::atomic<bool> removed { false };
        std::atomic<int> callsAfterRemoval { 0 }, calls { 0 };

        void hit() override
        {
            calls.fetch_add (1, std::memory_order_relaxed);

            if (removed.load (std::memory_order_acquire))
                callsAfterRemoval.fetch_add (1, std::memory_order_relaxed);
        }
    };

    // With a listener that stays, and without (the list then holds none, one or two).
    for (const bool withPermanent : { true, false })
    {
        LockedListenerList<Probe> list;
        Counting permanent;

        if (withPermanent)
            list.add (&permanent);

        constexpr int walkers = 3, walksEach = 20000, changers = 2, changesEach = 2000;
        std::vector<std::thread> threads;
        Counting changing[changers];

        for (int w = 0; w < walkers; ++w)
            threads.emplace_back ([&]
            {
                for (int i = 0; i < walksEach; ++i)
                    list.call ([] (Probe& p) { p.hit(); });
            });

        for (auto& c : changing)
            threads.emplace_back ([&list, &c]
            {
                for (int i = 0; i < changesEach; ++i)
                {
                    c.removed.store (false, std::memory_order_release);
                    list.add (&c);
                    list.remove (&c);
                    c.removed.store (true, std::memory_order_release);
                }
            });

        for (auto& t : threads)
            t.join();

        if (withPermanent)
            EXPECT_EQ (permanent.calls.load(), walkers * walksEach) << "a walk missed a listener that stayed";

        for (auto& c : changing)
            EXPECT_EQ (c.callsAfterRemoval.load(), 0) << "a listener was called after its removal returned";
    }
}
