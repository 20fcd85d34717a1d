/*
 * Shares one context through a weak pointer, so its holders alone decide how long it lives. The
 * process-wide lock guards that pointer and the teardown, while the member mutex guards the start
 * of the receive thread. Whether a source or receiver is bound to the offline network or the real
 * one is settled when it is created.
 */
#include "SacnContext.h"

#include "SacnOfflineNetwork.h"
#include "SacnReceiveThread.h"
#include "SacnSocketTransport.h"

namespace
{
    std::mutex& setUpLock()
    {
        // A local static is built on first use, which is thread-safe and independent of the order
        // of static initialisation.
        static std::mutex lock;
        return lock;
    }

    std::weak_ptr<SacnContext>& current()
    {
        static std::weak_ptr<SacnContext> context;
        return context;
    }
}

std::shared_ptr<SacnContext> SacnContext::acquire()
{
    const std::lock_guard<std::mutex> sl (setUpLock());

    if (auto existing = current().lock())
        return existing;

    // make_shared cannot reach the private constructor.
    std::shared_ptr<SacnContext> context (new SacnContext());
    current() = context;
    return context;
}

bool SacnContext::isSetUp()
{
    const std::lock_guard<std::mutex> sl (setUpLock());
    return ! current().expired();
}

SacnContext::~SacnContext()
{
    const std::lock_guard<std::mutex> sl (setUpLock());
    receiveThread.reset(); // stops the thread unless receivers still hold it
}

std::unique_ptr<SacnSource> SacnContext::createSource (const SacnSource::Config& config, Clock& clock)
{
    auto* offline = SacnOfflineNetwork::getCurrent();
    std::unique_ptr<SacnTransport> transport;

    if (offline != nullptr)
        transport = offline->openTransport();
    else
        transport = SacnSocketTransport::open();

    if (transport == nullptr)
        return nullptr;

    return std::make_unique<SacnSource> (config, clock, std::move (transport));
}

std::unique_ptr<SacnReceiver> SacnContext::createReceiver (const SacnReceiver::Config& config,
                                                           SacnReceiver::NotifyHandler& handler, Clock& clock)
{
    // Checked first, so that an invalid universe does not start the receive thread.
    if (! SacnDataPacket::isValidUniverse (config.universe))
        return nullptr;

    if (auto* offline = SacnOfflineNetwork::getCurrent())
        return std::make_unique<SacnReceiver> (config, handler, clock, offline->getFeed());

    std::shared_ptr<SacnReceiverFeed> thread;

    {
        const std::lock_guard<std::mutex> sl (mutex);

        // When start gives null the member stays null, and the next receiver tries again.
        if (receiveThread == nullptr)
            receiveThread = SacnReceiveThread::start();

        // The copy lets the receiver be built outside the lock and keeps the thread alive for as
        // long as the receiver holds it.
        thread = receiveThread;
    }

    if (thread == nullptr)
        return nullptr;

    return std::make_unique<SacnReceiver> (config, handler, clock, std::move (thread));
}

bool SacnContext::getNetworkInterfaces (std::vector<SacnNetworkInterface>& result)
{
    return SacnNetworkInterface::query (result);
}
