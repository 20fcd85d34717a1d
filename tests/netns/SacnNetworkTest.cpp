/*
 * Lets this program's sACN sources and receivers talk to each other within one process, by
 * multicast and unicast, and checks how both are shut down. startSource sends the levels, the
 * receiver calls its handler, and the test waits with a time limit until the handler has recorded
 * or flagged what it expects. Receivers are created before their source starts, so that they hear
 * the first levels. Two tests bring handlers of their own, one that blocks in the callback and one
 * that destroys its receiver there.
 */
#include "NetnsSupport.h"

#include "Platform/Sacn/SacnContext.h"
#include "support/RecordingSacnHandler.h"

#include <thread>

namespace
{
    using Received = std::vector<RecordingSacnHandler::Data>;
    using Lost = std::vector<SacnReceiver::LostSource>;

    const auto localhost = *SacnIpAddress::fromString ("127.0.0.1");

    // Sends exactly as many slots as levels has, without padding, so { 10, 20, 30 } goes out as
    // three slots.
    std::unique_ptr<SacnSource> startSource (SacnContext& context, juce::uint16 universe, std::initializer_list<int> levels,
                                             bool unicastOnly = false, std::vector<SacnIpAddress> destinations = {})
    {
        auto source = context.createSource ({});
        if (source == nullptr)
            return nullptr;

        SacnSource::UniverseConfig config;
        config.universe = universe;
        config.unicastOnly = unicastOnly;
        config.unicastDestinations = std::move (destinations);
        source->addUniverse (config);

        // The range constructor narrows each int to a byte, so the levels have to lie within 0 to
        // 255.
        std::vector<juce::uint8> buffer (levels.begin(), levels.end());
        source->updateLevels (universe, buffer.data(), (int) buffer.size());
        return source;
    }

    // Compares whole vectors, so { 1, 2 } does not match { 1, 2, 0 }. The cid keeps out other
    // senders on the universe, and searching all records finds a match behind earlier packets too.
    bool heardLevels (const Received& r, const juce::Uuid& cid, const std::vector<juce::uint8>& levels)
    {
        return std::any_of (r.begin(), r.end(), [&] (auto& d) { return d.source.cid == cid && d.levels == levels; });
    }
}

TEST (SacnNetwork, OurSourceReachesOurReceiverByMulticastAndTerminates)
{
    QEL_REQUIRE_NETNS();
    auto context = SacnContext::acquire();
    RecordingSacnHandler handler;
    auto receiver = context->createReceiver ({ 9 }, handler);
    ASSERT_NE (receiver, nullptr);

    auto source = startSource (*context, 9, { 10, 20, 30 });
    ASSERT_NE (source, nullptr);
    // Copied here because it is compared again after the source has been destroyed.
    const auto cid = source->getCid();

    ASSERT_TRUE (handler.waitUntil ([&] (const Received& r, const Lost&) { return heardLevels (r, cid, { 10, 20, 30 }); }));
    const auto first = handler.getReceived().front();
    EXPECT_EQ (first.source.name, "QEL sACN");
    EXPECT_EQ (first.data.priority, 100);

    source.reset();
    ASSERT_TRUE (handler.waitUntil ([&] (const Received&, const Lost& lost)
                                    { return ! lost.empty() && lost[0].cid == cid; }, 1000))
        << "a stopped source is lost at once, not after the 2.5 s time-out";
    // Tells a loss announced by the source from one concluded from its silence.
    EXPECT_TRUE (handler.getLost()[0].terminated);
}

TEST (SacnNetwork, UnicastOnlySourceReachesAReceiverOnLoopback)
{
    QEL_REQUIRE_NETNS();
    auto context = SacnContext::acquire();
    RecordingSacnHandler handler;
    auto receiver = context->createReceiver ({ 10 }, handler);
    ASSERT_NE (receiver, nullptr);

    auto source = startSource (*context, 10, { 1, 2 }, true, { localhost });
    ASSERT_TRUE (handler.waitUntil ([&] (const Received& r, const Lost&) { return heardLevels (r, source->getCid(), { 1, 2 }); }));
    // A packet sent to the loopback address also carries that address as its sender.
    EXPECT_EQ (handler.getReceived().front().from.ip, localhost);
}

TEST (SacnNetwork, ReceiversOfOneUniverseAreFedIndependently)
{
    QEL_REQUIRE_NETNS();
    auto context = SacnContext::acquire();
    RecordingSacnHandler first, second;
    auto a = context->createReceiver ({ 11 }, first);
    auto b = context->createReceiver ({ 11 }, second);
    auto source = startSource (*context, 11, { 5 });
    const auto cid = source->getCid();

    // Both have to hear the source before one receiver goes. Otherwise the last check could not
    // tell a receiver that lost its feed from one that never had it.
    for (auto* h : { &first, &second })
        ASSERT_TRUE (h->waitUntil ([&] (const Received& r, const Lost&) { return heardLevels (r, cid, { 5 }); }));

    a.reset(); // the group stays joined for the other receiver
    // Level 6 has not been sent before, so a match proves that a packet arrived after the first
    // receiver was destroyed.
    const std::vector<juce::uint8> next { 6 };
    source->updateLevels (11, next.data(), 1);
    EXPECT_TRUE (second.waitUntil ([&] (const Received& r, const Lost&) { return heardLevels (r, cid, next); }));
}

TEST (SacnNetwork, DestroyingAReceiverDoesNotDeadlockWithACallbackWaitingForALock)
{
    QEL_REQUIRE_NETNS();

    // The callback wants a lock that the destroying thread holds, as the model lock is
    // held around edits that replace a receiver.
    struct LockingHandler : SacnReceiver::NotifyHandler
    {
        // A timed mutex, because the callback has to wake up between attempts to ask whether its
        // receiver is stopping. With a plain lock() neither side would go on: the test thread
        // holds the mutex while it waits for this callback.
        std::timed_mutex& lock;
        // Written in the callback and read by the waiting test thread, hence atomic.
        std::atomic<bool> entered { false }, gaveUp { false };
        explicit LockingHandler (std::timed_mutex& m) : lock (m) {}

        void HandleUniverseData (const SacnReceiver* receiver, const SacnReceiver::SourceAddress&,
                                 const SacnReceiver::RemoteSource&, const SacnReceiver::UniverseData&) override
        {
            entered = true;

            while (! lock.try_lock_for (std::chrono::milliseconds (5)))
            {
                // Asked after each failed attempt of 5 ms, so the callback gives up soon after the
                // destruction has begun.
                if (receiver->isStopping())
                {
                    gaveUp = true;
                    return;
                }
            }

            // Reached only with the mutex taken. The return above leaves it alone, since unlocking
            // a mutex that the thread does not own is undefined.
            lock.unlock();
        }
    };

    auto context = SacnContext::acquire();
    std::timed_mutex modelLock;
    LockingHandler handler (modelLock);
    auto receiver = context->createReceiver ({ 12 }, handler);

    // Locked before the source starts, so the first callback is certain to find the mutex taken.
    const std::unique_lock<std::timed_mutex> held (modelLock);
    auto source = startSource (*context, 12, { 1 });

    const auto deadline = juce::Time::getMillisecondCounter() + 3000;
    while (! handler.entered && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));

    // Without a callback in progress the reset below would prove nothing, so the test ends here.
    ASSERT_TRUE (handler.entered);
    receiver.reset(); // waits for the callback, which gives up
    EXPECT_TRUE (handler.gaveUp);
}

TEST (SacnNetwork, AReceiverMayBeDestroyedFromItsOwnCallback)
{
    QEL_REQUIRE_NETNS();

    struct SelfDestroying : SacnReceiver::NotifyHandler
    {
        // The handler owns the very receiver that calls it.
        std::unique_ptr<SacnReceiver> receiver;
        std::atomic<bool> done { false };

        void HandleUniverseData (const SacnReceiver*, const SacnReceiver::SourceAddress&,
                                 const SacnReceiver::RemoteSource&, const SacnReceiver::UniverseData&) override
        {
            if (receiver != nullptr)
            {
                // unique_ptr::reset() empties the pointer before it deletes, so a further callback
                // would find null and do nothing. The receiver passed as an argument is gone after
                // this line as well.
                receiver.reset();
                // Set only once the destructor has returned. A destructor that waited for its own
                // callback to finish would never get here, and done would stay false.
                done = true;
            }
        }
    };

    auto context = SacnContext::acquire();
    SelfDestroying handler;
    // Stored before the source starts, because a callback that finds the pointer empty does
    // nothing.
    handler.receiver = context->createReceiver ({ 13 }, handler);
    auto source = startSource (*context, 13, { 1 });

    const auto deadline = juce::Time::getMillisecondCounter() + 3000;
    while (! handler.done && juce::Time::getMillisecondCounter() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));

    EXPECT_TRUE (handler.done);
}

TEST (SacnNetwork, InterfaceListShowsLoopback)
{
    QEL_REQUIRE_NETNS();
    std::vector<SacnNetworkInterface> list;
    ASSERT_TRUE (SacnContext::getNetworkInterfaces (list));
    // Linux names its loopback interface "lo" and numbers interfaces from 1, so an index of 0
    // would mean that none was filled in.
    EXPECT_TRUE (std::any_of (list.begin(), list.end(), [] (auto& n)
                              { return n.friendlyName == "lo" && n.addressText == "127.0.0.1" && n.osIndex > 0; }));
}
