#pragma once

#include <juce_core/juce_core.h>

#include <osc/OscOutboundPacketStream.h>

#include <functional>
#include <vector>

/** OSC datagrams for tests, written with oscpack (an encoder independent of ours). */
namespace OscPackets
{
    using Writer = std::function<void (osc::OutboundPacketStream&)>;

    inline juce::MemoryBlock write (const Writer& writer)
    {
        std::vector<char> buffer (16384);
        osc::OutboundPacketStream stream (buffer.data(), buffer.size());
        writer (stream);
        return { stream.Data(), stream.Size() };
    }

    /** A message with the arguments its writer adds. */
    inline Writer message (const char* address, const Writer& arguments = {})
    {
        return [=] (osc::OutboundPacketStream& s)
        {
            s << osc::BeginMessage (address);

            if (arguments)
                arguments (s);

            s << osc::EndMessage;
        };
    }

    inline Writer bundle (juce::uint64 timeTag, std::vector<Writer> elements)
    {
        return [=] (osc::OutboundPacketStream& s)
        {
            s << osc::BeginBundle (timeTag);

            for (auto& e : elements)
                e (s);

            s << osc::EndBundle;
        };
    }

    /** A datagram from raw bytes (for packets no encoder writes). */
    inline juce::MemoryBlock bytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (int v : values)
        {
            const auto byte = static_cast<char> (v);
            block.append (&byte, 1);
        }

        return block;
    }
}
