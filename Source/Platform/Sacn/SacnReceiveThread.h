#pragma once

#include "SacnReceiver.h"
#include "SacnReceiverFeed.h"

#include <memory>

/** The process's sACN input: one UDP socket on port 5568 and one thread ("sACN Receive")
    that reads it and feeds every registered receiver of the packet's universe, and
    about ten times a second lets each receiver look for lost sources. The socket joins
    a universe's multicast group on every IPv4 multicast interface while at least one
    receiver of that universe is registered; unicast to port 5568 arrives as well.

    Receivers register and unregister themselves (SacnReceiver's constructor and
    destructor); unregistering waits for a callback in progress on that receiver unless
    it is made from the receive thread itself. */
class SacnReceiveThread final : public SacnReceiverFeed
{
public:
    /** Null when the socket cannot be opened. */
    static std::shared_ptr<SacnReceiveThread> start();

    /** Stops and joins the thread (or lets it finish on its own when the last
        reference goes on the thread itself). */
    ~SacnReceiveThread() override;

    void addReceiver (SacnReceiver& receiver) override;
    void removeReceiver (SacnReceiver& receiver) override;

private:
    struct State;

    explicit SacnReceiveThread (std::shared_ptr<State> state);

    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE (SacnReceiveThread)
};
