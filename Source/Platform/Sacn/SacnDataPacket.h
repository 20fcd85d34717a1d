#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** One E1.31 data packet (root, framing and DMP layers) as the fields a source
    writes and a receiver reads, with the writer and the strict reader of its bytes. */
struct SacnDataPacket
{
    static constexpr int port = 5568;
    static constexpr int maxSlots = 512;
    static constexpr size_t headerSize = 126;                    // up to and with the start code
    static constexpr size_t maxSize = headerSize + maxSlots;     // 638
    static constexpr size_t sourceNameSize = 64;                 // with its terminating zero
    static constexpr int maxPriority = 200;
    static constexpr juce::uint16 minUniverse = 1;
    static constexpr juce::uint16 maxUniverse = 63999;

    static constexpr juce::uint8 previewDataOption = 0x80;
    static constexpr juce::uint8 streamTerminatedOption = 0x40;
    static constexpr juce::uint8 forceSynchronisationOption = 0x20;

    static bool isValidUniverse (int universe) noexcept { return universe >= minUniverse && universe <= maxUniverse; }
    static bool isValidPriority (int priority) noexcept { return priority >= 0 && priority <= maxPriority; }

    juce::Uuid cid;
    juce::String sourceName;
    juce::uint8 priority = 100;
    juce::uint16 synchronisationAddress = 0;
    juce::uint8 sequence = 0;
    juce::uint8 options = 0;
    juce::uint16 universe = 1;
    juce::uint8 startCode = 0;
    int slotCount = 0;                               // 0 to 512
    std::array<juce::uint8, maxSlots> slots {};

    bool isPreview() const noexcept           { return (options & previewDataOption) != 0; }
    bool isStreamTerminated() const noexcept  { return (options & streamTerminatedOption) != 0; }

    using Bytes = std::array<juce::uint8, maxSize>;

    /** Writes the packet into bytes and returns its size. The source name is cut to 63
        bytes on a character boundary; the slot count is kept within 0-512. */
    size_t write (Bytes& bytes) const;

    enum class ParseError
    {
        none,
        tooShort,
        tooLong,
        badPreamble,
        badPacketIdentifier,
        badRootFlagsOrLength,
        notDataPacket,             // a well-formed root layer of another kind (synchronisation, discovery)
        badRootVector,
        badFramingFlagsOrLength,
        badFramingVector,
        badSourceName,
        badPriority,
        badUniverse,
        badDmpFlagsOrLength,
        badDmpVector,
        badAddressAndDataType,
        badFirstPropertyAddress,
        badAddressIncrement,
        badPropertyValueCount
    };

    /** Reads a received datagram. Anything but a well-formed data packet whose layer
        lengths match the datagram exactly is refused, and out is then left unspecified. */
    static ParseError parse (const void* data, size_t size, SacnDataPacket& out);

    static const char* describe (ParseError error) noexcept;
};
