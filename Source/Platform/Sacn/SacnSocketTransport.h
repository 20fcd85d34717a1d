#pragma once

#include "SacnNetworkInterface.h"
#include "SacnSocket.h"
#include "SacnTransport.h"

/** Sends over UDP: multicast to 239.255.hi.lo:5568 on every IPv4 interface that is up
    and carries multicast (as found when the transport was made), unicast to port 5568
    of the destination over IPv4 or IPv6. Calls are serialised by the caller. */
class SacnSocketTransport final : public SacnTransport
{
public:
    /** Null when no IPv4 socket can be opened. */
    static std::unique_ptr<SacnSocketTransport> open();

    void sendMulticast (juce::uint16 universe, const juce::uint8* packet, size_t size) override;
    void sendUnicast (const SacnIpAddress& destination, const juce::uint8* packet, size_t size) override;

private:
    explicit SacnSocketTransport (std::unique_ptr<SacnSocket> ipv4Socket);

    std::unique_ptr<SacnSocket> ipv4;
    std::unique_ptr<SacnSocket> ipv6;       // opened for the first IPv6 destination
    bool ipv6Failed = false;
    std::vector<SacnNetworkInterface> multicastInterfaces;
};
