/*
 * Holds both address families in one 16-byte array and converts them to and from text. The family
 * says how many of the bytes count. Text passes through inet_pton into the same byte factories
 * that other callers use, so there is one layout.
 */
#include "SacnIpAddress.h"

#include <arpa/inet.h>

SacnIpAddress SacnIpAddress::fromIPv4 (const std::array<juce::uint8, 4>& b)
{
    SacnIpAddress a;
    a.family = Family::ipv4;
    std::copy (b.begin(), b.end(), a.bytes.begin());
    return a;
}

SacnIpAddress SacnIpAddress::fromIPv6 (const std::array<juce::uint8, 16>& b, juce::uint32 scope)
{
    SacnIpAddress a;
    a.family = Family::ipv6;
    a.bytes = b;
    a.scopeId = scope;
    return a;
}

std::optional<SacnIpAddress> SacnIpAddress::fromString (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();

    std::array<juce::uint8, 4> v4 {};
    if (inet_pton (AF_INET, utf8.c_str(), v4.data()) == 1)
        return fromIPv4 (v4);

    std::array<juce::uint8, 16> v6 {};
    // IPv6 text parsed here gets the default scope 0.
    if (inet_pton (AF_INET6, utf8.c_str(), v6.data()) == 1)
        return fromIPv6 (v6);

    return std::nullopt;
}

SacnIpAddress SacnIpAddress::multicastGroupOf (juce::uint16 universe)
{
    // Universe 258 is 0x0102 and gives 239.255.1.2.
    return fromIPv4 ({ 239, 255, (juce::uint8) (universe >> 8), (juce::uint8) (universe & 0xff) });
}

juce::String SacnIpAddress::toString() const
{
    // The scope is not written, so addresses differing only in scope share one text.
    char text[INET6_ADDRSTRLEN] = {};

    if (family == Family::none
        || inet_ntop (isIPv4() ? AF_INET : AF_INET6, bytes.data(), text, sizeof (text)) == nullptr)
        return {};

    return juce::String (text);
}

bool SacnIpAddress::operator== (const SacnIpAddress& other) const noexcept
{
    if (family != other.family)
        return false;

    // For IPv4 the scope and the unused twelve bytes do not count.
    if (family == Family::ipv4)
        return std::equal (bytes.begin(), bytes.begin() + 4, other.bytes.begin());

    return bytes == other.bytes && scopeId == other.scopeId;
}
