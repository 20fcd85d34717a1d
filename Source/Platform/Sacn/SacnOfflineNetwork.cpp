/*
 * Keeps one registry that the network, its transports and its feed share. A source counts for as
 * long as its transport lives, and a receiver is listed between its add and remove calls. One
 * mutex guards both the list and the count.
 */
#include "SacnOfflineNetwork.h"

#include "SacnReceiverFeed.h"

#include <algorithm>
#include <atomic>

namespace
{
    // Atomic, so any thread may read it, but reading it does not keep the network alive.
    std::atomic<SacnOfflineNetwork*> currentNetwork { nullptr };
}

struct SacnOfflineNetwork::Registry final : public SacnReceiverFeed
{
    void addReceiver (SacnReceiver& r) override
    {
        const std::lock_guard<std::mutex> sl (mutex);
        receivers.push_back (&r);
    }

    void removeReceiver (SacnReceiver& r) override
    {
        const std::lock_guard<std::mutex> sl (mutex);
        // Keeps the order of the remaining receivers, so the list stays oldest first.
        receivers.erase (std::remove (receivers.begin(), receivers.end(), &r), receivers.end());
    }

    mutable std::mutex mutex;
    std::vector<SacnReceiver*> receivers;
    int sources = 0;
};

/** Counts itself among the network's sources while it forwards to the sink. */
struct SacnOfflineNetwork::CountedTransport final : public SacnTransport
{
    CountedTransport (SacnTransport& s, std::shared_ptr<Registry> r)
        : sink (s), registry (std::move (r))
    {
        const std::lock_guard<std::mutex> sl (registry->mutex);
        ++registry->sources;
    }

    ~CountedTransport() override
    {
        const std::lock_guard<std::mutex> sl (registry->mutex);
        --registry->sources;
    }

    void sendMulticast (juce::uint16 universe, const juce::uint8* packet, size_t size) override
    {
        // The registry's mutex is not held here, so the sink may call getNumSources without a
        // deadlock.
        sink.sendMulticast (universe, packet, size);
    }

    void sendUnicast (const SacnIpAddress& destination, const juce::uint8* packet, size_t size) override
    {
        sink.sendUnicast (destination, packet, size);
    }

    // Not owned; the sink must outlive this transport.
    SacnTransport& sink;
    // Keeps the mutex and count alive until the destructor has used them.
    std::shared_ptr<Registry> registry;
};

SacnOfflineNetwork::SacnOfflineNetwork (SacnTransport& s)
    : sink (s), registry (std::make_shared<Registry>())
{
    [[maybe_unused]] auto* previous = currentNetwork.exchange (this);
    // Checked in debug builds only, where a second network at the same time stops here.
    jassert (previous == nullptr);
}

SacnOfflineNetwork::~SacnOfflineNetwork()
{
    currentNetwork = nullptr;
}

SacnOfflineNetwork* SacnOfflineNetwork::getCurrent()
{
    return currentNetwork.load();
}

std::vector<SacnReceiver*> SacnOfflineNetwork::getReceivers() const
{
    const std::lock_guard<std::mutex> sl (registry->mutex);
    // A copy made under the lock; its pointers are good only while those receivers live.
    return registry->receivers;
}

int SacnOfflineNetwork::getNumSources() const
{
    const std::lock_guard<std::mutex> sl (registry->mutex);
    return registry->sources;
}

std::unique_ptr<SacnTransport> SacnOfflineNetwork::openTransport()
{
    return std::make_unique<CountedTransport> (sink, registry);
}

std::shared_ptr<SacnReceiverFeed> SacnOfflineNetwork::getFeed() const
{
    return registry;
}
