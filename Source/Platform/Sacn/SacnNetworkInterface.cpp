/*
 * Turns the system's interface list into one record for each usable address, so an interface with
 * several addresses appears several times. The multicast query then filters those records.
 */
#include "SacnNetworkInterface.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace
{
    // Leaves result untouched and returns false for a null address or another family, such as
    // link-layer entries.
    bool addressOf (const sockaddr* sa, SacnIpAddress& result)
    {
        if (sa == nullptr)
            return false;

        if (sa->sa_family == AF_INET)
        {
            const auto* in = reinterpret_cast<const sockaddr_in*> (sa);
            std::array<juce::uint8, 4> bytes {};
            // The bytes are already in network order, so they are copied without swapping.
            std::memcpy (bytes.data(), &in->sin_addr, 4);
            result = SacnIpAddress::fromIPv4 (bytes);
            return true;
        }

        if (sa->sa_family == AF_INET6)
        {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*> (sa);
            std::array<juce::uint8, 16> bytes {};
            std::memcpy (bytes.data(), &in6->sin6_addr, 16);
            result = SacnIpAddress::fromIPv6 (bytes, in6->sin6_scope_id);
            return true;
        }

        return false;
    }
}

bool SacnNetworkInterface::query (std::vector<SacnNetworkInterface>& result)
{
    ifaddrs* list = nullptr;

    if (getifaddrs (&list) != 0)
        return false;

    // Collected aside, so that result changes only on success.
    std::vector<SacnNetworkInterface> found;

    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        SacnNetworkInterface netint;

        if (entry->ifa_name == nullptr || entry->ifa_name[0] == 0 || ! addressOf (entry->ifa_addr, netint.address))
            continue;

        // Skipped entries take no number, so number is also the position in the list.
        netint.number = (int) found.size();
        // if_nametoindex gives 0 on failure; queryMulticastIPv4 drops such entries.
        netint.osIndex = (int) if_nametoindex (entry->ifa_name);
        netint.friendlyName = juce::String::fromUTF8 (entry->ifa_name);
        netint.addressText = netint.address.toString();
        netint.isUp = (entry->ifa_flags & IFF_UP) != 0;
        netint.supportsMulticast = (entry->ifa_flags & IFF_MULTICAST) != 0;
        netint.isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        found.push_back (netint);
    }

    freeifaddrs (list);
    result = std::move (found);
    return true;
}

std::vector<SacnNetworkInterface> SacnNetworkInterface::queryMulticastIPv4()
{
    std::vector<SacnNetworkInterface> all, usable;
    // A failed query leaves all empty, and the caller then gets an empty list.
    query (all);

    for (const auto& netint : all)
        if (netint.address.isIPv4() && netint.isUp && netint.supportsMulticast && netint.osIndex > 0)
            usable.push_back (netint);

    return usable;
}
