#pragma once

#include "SacnIpAddress.h"

#include <vector>

/** One address of one of the computer's network interfaces. */
struct SacnNetworkInterface
{
    int number = 0;               // running number in the list, from 0
    int osIndex = 0;              // the operating system's interface index
    SacnIpAddress address;
    juce::String friendlyName;
    juce::String addressText;     // empty when the address cannot be written as text
    bool isUp = false;
    bool supportsMulticast = false;
    bool isLoopback = false;

    /** Asks the operating system for every interface address that has a name and a
        valid IPv4 or IPv6 address, in the system's order. Returns false (and leaves
        result as it was) when the system cannot tell. */
    static bool query (std::vector<SacnNetworkInterface>& result);

    /** The IPv4 interfaces that are up and can carry multicast. */
    static std::vector<SacnNetworkInterface> queryMulticastIPv4();
};
