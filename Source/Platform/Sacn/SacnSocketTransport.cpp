/*
 * Sends finished packets through one IPv4 socket, opened up front, and one IPv6 socket, opened on
 * demand. Multicast repeats the packet on each interface found at construction; unicast picks the
 * socket by the destination's family. Send results are not passed on to the caller.
 */
#include "SacnSocketTransport.h"

#include "SacnDataPacket.h"

std::unique_ptr<SacnSocketTransport> SacnSocketTransport::open()
{
    auto socket = SacnSocket::openForSending (SacnIpAddress::Family::ipv4);

    if (socket == nullptr)
        return nullptr;

    return std::unique_ptr<SacnSocketTransport> (new SacnSocketTransport (std::move (socket)));
}

SacnSocketTransport::SacnSocketTransport (std::unique_ptr<SacnSocket> socket)
    : ipv4 (std::move (socket)),
      multicastInterfaces (SacnNetworkInterface::queryMulticastIPv4())
{
}

void SacnSocketTransport::sendMulticast (juce::uint16 universe, const juce::uint8* packet, size_t size)
{
    const auto group = SacnIpAddress::multicastGroupOf (universe);

    if (multicastInterfaces.empty())
    {
        ipv4->setMulticastInterface (0);
        ipv4->sendTo (group, SacnDataPacket::port, packet, size);
        return;
    }

    // The outgoing interface is a setting of the shared socket, so it is set before each send. An
    // interface that refuses it is skipped, or the packet would leave by the previous one again.
    for (const auto& netint : multicastInterfaces)
        if (ipv4->setMulticastInterface (netint.osIndex))
            ipv4->sendTo (group, SacnDataPacket::port, packet, size);
}

void SacnSocketTransport::sendUnicast (const SacnIpAddress& destination, const juce::uint8* packet, size_t size)
{
    if (destination.isIPv4())
    {
        ipv4->sendTo (destination, SacnDataPacket::port, packet, size);
        return;
    }

    if (! destination.isIPv6())
        return;

    // One failed attempt is remembered, so later packets do not retry the opening.
    if (ipv6 == nullptr && ! ipv6Failed)
    {
        ipv6 = SacnSocket::openForSending (SacnIpAddress::Family::ipv6);
        ipv6Failed = ipv6 == nullptr;
    }

    if (ipv6 != nullptr)
        ipv6->sendTo (destination, SacnDataPacket::port, packet, size);
}
