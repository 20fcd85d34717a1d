#pragma once

#include "SacnNetworkInterface.h"
#include "SacnReceiver.h"
#include "SacnSource.h"

#include <memory>
#include <mutex>

class SacnReceiveThread;

/** The sACN layer set up for the process: shared by everyone who acquired it and torn
    down when the last holder lets go, so one user leaving never stops the others.
    Setting up and tearing down are serialised by one process-wide lock.

    It makes sources (each with its own socket and timer thread) and receivers (all fed
    by the one receive thread, started with the first receiver and kept while the
    context lives). While a SacnOfflineNetwork exists, it opens no socket and makes
    sources and receivers bound to that network instead. */
class SacnContext
{
public:
    static std::shared_ptr<SacnContext> acquire();

    /** Whether a context exists now (someone holds it). */
    static bool isSetUp();

    ~SacnContext();

    /** Null when no socket can be opened. */
    std::unique_ptr<SacnSource> createSource (const SacnSource::Config& config, Clock& clock = Clock::getSystemClock());

    /** Null when port 5568 cannot be opened. */
    std::unique_ptr<SacnReceiver> createReceiver (const SacnReceiver::Config& config, SacnReceiver::NotifyHandler& handler,
                                                  Clock& clock = Clock::getSystemClock());

    /** The computer's interface addresses; false when the system cannot tell. */
    static bool getNetworkInterfaces (std::vector<SacnNetworkInterface>& result);

private:
    SacnContext() = default;

    std::mutex mutex;
    std::shared_ptr<SacnReceiveThread> receiveThread;

    JUCE_DECLARE_NON_COPYABLE (SacnContext)
};
