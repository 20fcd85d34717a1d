#pragma once

#include "SacnIpAddress.h"

/** Where an sACN source's packets go: the multicast group of a universe, or one
    unicast destination. Both calls must return at once (no blocking I/O). */
class SacnTransport
{
public:
    virtual ~SacnTransport() = default;

    virtual void sendMulticast (juce::uint16 universe, const juce::uint8* packet, size_t size) = 0;
    virtual void sendUnicast (const SacnIpAddress& destination, const juce::uint8* packet, size_t size) = 0;
};
