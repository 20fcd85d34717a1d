#pragma once

#include "SacnIpAddress.h"

#include <memory>

/** A non-blocking UDP socket for sACN: the one place that speaks to the operating
    system's socket interface. Sending never blocks; a receive waits at most its
    time-out and can be woken from another thread. */
class SacnSocket
{
public:
    ~SacnSocket();

    /** A socket on an ephemeral port for sending to family's addresses (multicast
        loop-back on, so receivers on this computer hear it). Null on failure. */
    static std::unique_ptr<SacnSocket> openForSending (SacnIpAddress::Family family);

    /** An IPv4 socket bound to port on every address, shared with other programs that
        listen there too. Null on failure. */
    static std::unique_ptr<SacnSocket> openForReceiving (int port);

    bool joinGroup (const SacnIpAddress& group, int interfaceIndex);
    bool leaveGroup (const SacnIpAddress& group, int interfaceIndex);

    /** The interface that multicast sends leave from; 0 lets the routing table choose. */
    bool setMulticastInterface (int interfaceIndex);

    bool sendTo (const SacnIpAddress& destination, int port, const juce::uint8* data, size_t size);

    /** Waits up to timeoutMs for one datagram and returns its size; 0 on time-out or
        wake-up; -1 on error. A datagram longer than capacity is discarded (returns 0). */
    int receive (juce::uint8* buffer, size_t capacity, int timeoutMs, SacnIpAddress& from, int& fromPort);

    /** Ends a receive that is waiting now or the next one. */
    void wakeUp();

private:
    SacnSocket (int handle, SacnIpAddress::Family family);

    const int handle;
    const SacnIpAddress::Family family;
    int wakePipe[2] = { -1, -1 };

    JUCE_DECLARE_NON_COPYABLE (SacnSocket)
};
