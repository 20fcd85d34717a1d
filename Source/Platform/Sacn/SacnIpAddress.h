#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** An IPv4 or IPv6 address (IPv6 with its scope), as sACN sources send to and
    receivers hear from. A default-constructed address is invalid. */
class SacnIpAddress
{
public:
    enum class Family { none, ipv4, ipv6 };

    SacnIpAddress() = default;

    /** bytes in network order. */
    static SacnIpAddress fromIPv4 (const std::array<juce::uint8, 4>& bytes);
    static SacnIpAddress fromIPv6 (const std::array<juce::uint8, 16>& bytes, juce::uint32 scopeId = 0);

    /** Dotted IPv4 or textual IPv6; nothing when the text is neither. */
    static std::optional<SacnIpAddress> fromString (const juce::String& text);

    /** 239.255.hi.lo: the multicast group of a universe. */
    static SacnIpAddress multicastGroupOf (juce::uint16 universe);

    Family getFamily() const noexcept    { return family; }
    bool isValid() const noexcept        { return family != Family::none; }
    bool isIPv4() const noexcept         { return family == Family::ipv4; }
    bool isIPv6() const noexcept         { return family == Family::ipv6; }

    /** The first 4 (IPv4) or all 16 (IPv6) bytes are the address, network order. */
    const std::array<juce::uint8, 16>& getBytes() const noexcept { return bytes; }
    juce::uint32 getScopeId() const noexcept { return scopeId; }

    /** The usual text form; empty for an invalid address. */
    juce::String toString() const;

    bool operator== (const SacnIpAddress& other) const noexcept;
    bool operator!= (const SacnIpAddress& other) const noexcept { return ! operator== (other); }

private:
    Family family = Family::none;
    std::array<juce::uint8, 16> bytes {};
    juce::uint32 scopeId = 0;
};
