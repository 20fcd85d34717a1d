/*
 * One detached thread reads the socket, parses each datagram and hands it to the receivers of its
 * universe, and between reads it runs the loss checks. Other threads may register and unregister
 * receivers meanwhile; the mutex guards the list, the busy mark and the group bookkeeping, but is
 * not held during callbacks. A universe's groups are joined with its first receiver and left with
 * its last.
 */
#include "SacnReceiveThread.h"

#include "SacnNetworkInterface.h"
#include "SacnSocket.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

struct SacnReceiveThread::State
{
    static constexpr int waitMs = 100;
    static constexpr juce::uint32 lossCheckIntervalMs = 100;

    std::unique_ptr<SacnSocket> socket;
    std::atomic<bool> exiting { false };
    std::thread::id threadId;
    std::promise<void> finished;

    std::mutex mutex;
    std::condition_variable idle;
    std::vector<SacnReceiver*> receivers;
    // The receiver whose callback is running, or null; removeReceiver waits on it.
    SacnReceiver* busy = nullptr;
    // Holds only the interface indices whose join succeeded, so that leaving mirrors joining.
    std::map<juce::uint16, std::vector<int>> joinedInterfaces;   // per universe in use
    std::map<juce::uint16, int> receiversOfUniverse;

    bool isRegistered (SacnReceiver* r) const
    {
        return std::find (receivers.begin(), receivers.end(), r) != receivers.end();
    }

    /** Calls fn on each receiver that matches, marking it busy meanwhile. */
    template <typename Filter, typename Function>
    void forEachReceiver (Filter filter, Function fn)
    {
        // The copy lets a callback add or remove receivers without upsetting this loop.
        std::vector<SacnReceiver*> snapshot;

        {
            const std::lock_guard<std::mutex> sl (mutex);

            for (auto* r : receivers)
                if (filter (*r))
                    snapshot.push_back (r);
        }

        for (auto* r : snapshot)
        {
            {
                const std::lock_guard<std::mutex> sl (mutex);

                // r may have been removed and destroyed since the snapshot, so only its address is
                // compared. Checking and marking busy under one lock means that a removal is
                // either seen here or finds the mark and waits.
                if (! isRegistered (r))
                    continue;

                busy = r;
            }

            fn (*r);

            {
                const std::lock_guard<std::mutex> sl (mutex);
                // The callback may have destroyed r, so it is not touched after fn.
                busy = nullptr;
            }

            idle.notify_all();
        }
    }

    void run()
    {
        juce::Thread::setCurrentThreadName ("sACN Receive");
        // Larger than the 638-byte maximum, so an oversized datagram still reads as too long
        // instead of being cut to a valid size.
        std::vector<juce::uint8> buffer (2048);
        auto lastCheck = juce::Time::getMillisecondCounter();
        SacnDataPacket packet;

        while (! exiting)
        {
            SacnReceiver::SourceAddress from;
            const auto size = socket->receive (buffer.data(), buffer.size(), waitMs, from.ip, from.port);

            if (size > 0 && SacnDataPacket::parse (buffer.data(), (size_t) size, packet) == SacnDataPacket::ParseError::none)
                forEachReceiver ([&] (const SacnReceiver& r) { return r.getUniverse() == packet.universe; },
                                 [&] (SacnReceiver& r) { r.handlePacket (packet, from); });

            const auto now = juce::Time::getMillisecondCounter();

            // Unsigned subtraction survives the counter's wrap: from 4294967290 to 5 is 11 ms.
            if (now - lastCheck >= lossCheckIntervalMs)
            {
                lastCheck = now;
                forEachReceiver ([] (const SacnReceiver&) { return true; },
                                 [] (SacnReceiver& r) { r.checkForLostSources(); });
            }

            if (size < 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (waitMs)); // a broken socket must not spin
        }
    }
};

std::shared_ptr<SacnReceiveThread> SacnReceiveThread::start()
{
    auto state = std::make_shared<State>();
    state->socket = SacnSocket::openForReceiving (SacnDataPacket::port);

    if (state->socket == nullptr)
        return nullptr;

    // The thread keeps the state alive, so that it may outlive this object when the
    // last reference is dropped on the thread itself.
    std::thread worker ([state]
    {
        state->run();
        // Set after the last callback, so whoever waits for it knows that none will follow.
        state->finished.set_value();
    });

    // Set before the object exists, so no receiver can be registered and compare it earlier.
    state->threadId = worker.get_id();
    worker.detach();
    return std::shared_ptr<SacnReceiveThread> (new SacnReceiveThread (std::move (state)));
}

SacnReceiveThread::SacnReceiveThread (std::shared_ptr<State> s) : state (std::move (s)) {}

SacnReceiveThread::~SacnReceiveThread()
{
    auto finished = state->finished.get_future();
    // Set before the wake-up, so that the woken loop sees it.
    state->exiting = true;
    state->socket->wakeUp();

    // On the receive thread itself this wait would never end, because the promise is fulfilled
    // only after run returns.
    if (std::this_thread::get_id() != state->threadId)
        finished.wait();
}

void SacnReceiveThread::addReceiver (SacnReceiver& receiver)
{
    const std::lock_guard<std::mutex> sl (state->mutex);
    state->receivers.push_back (&receiver);

    const auto universe = receiver.getUniverse();

    // With two receivers of one universe the count goes 0, 1, 2 and only the first joins; on
    // removal only the step from 1 to 0 leaves.
    if (state->receiversOfUniverse[universe]++ > 0)
        return;

    const auto group = SacnIpAddress::multicastGroupOf (universe);
    auto& joined = state->joinedInterfaces[universe];

    for (const auto& netint : SacnNetworkInterface::queryMulticastIPv4())
        if (state->socket->joinGroup (group, netint.osIndex))
            joined.push_back (netint.osIndex);

    // When no listed interface could join, index 0 is tried and recorded like the others, so it is
    // left the same way.
    if (joined.empty() && state->socket->joinGroup (group, 0))
        joined.push_back (0);
}

void SacnReceiveThread::removeReceiver (SacnReceiver& receiver)
{
    std::unique_lock<std::mutex> sl (state->mutex);
    auto& list = state->receivers;
    const auto it = std::find (list.begin(), list.end(), &receiver);

    // An unknown receiver returns before the count is touched, so removing twice does no harm to
    // it.
    if (it == list.end())
        return;

    // Erased before the wait below, so the thread cannot mark this receiver busy again.
    list.erase (it);
    const auto universe = receiver.getUniverse();

    if (--state->receiversOfUniverse[universe] == 0)
    {
        const auto group = SacnIpAddress::multicastGroupOf (universe);

        for (auto index : state->joinedInterfaces[universe])
            state->socket->leaveGroup (group, index);

        state->joinedInterfaces.erase (universe);
        state->receiversOfUniverse.erase (universe);
    }

    // Waiting releases the mutex, which the receive thread needs to clear busy. On that thread the
    // wait is skipped, since a callback that destroys its own receiver would wait for itself.
    if (std::this_thread::get_id() != state->threadId)
        state->idle.wait (sl, [&] { return state->busy != &receiver; });
}
