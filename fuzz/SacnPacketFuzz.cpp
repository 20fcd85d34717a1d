// libFuzzer target: the E1.31 data packet reader must refuse or accept any datagram
// without reading out of bounds, and what it accepts must write back to an equal packet.
#include "Platform/Sacn/SacnDataPacket.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    SacnDataPacket packet;

    if (SacnDataPacket::parse (data, size, packet) != SacnDataPacket::ParseError::none)
        return 0;

    if (packet.slotCount < 0 || packet.slotCount > SacnDataPacket::maxSlots || size != SacnDataPacket::headerSize + (size_t) packet.slotCount)
        std::abort();

    SacnDataPacket::Bytes bytes;
    const auto written = packet.write (bytes);
    SacnDataPacket again;

    if (written != size || SacnDataPacket::parse (bytes.data(), written, again) != SacnDataPacket::ParseError::none)
        std::abort();

    // a name of all 64 bytes comes back cut to 63 on a character boundary
    const bool nameKept = packet.sourceName.getNumBytesAsUTF8() < SacnDataPacket::sourceNameSize
                            ? again.sourceName == packet.sourceName
                            : packet.sourceName.startsWith (again.sourceName);

    if (again.cid != packet.cid || ! nameKept || again.priority != packet.priority
        || again.sequence != packet.sequence || again.options != packet.options || again.universe != packet.universe
        || again.startCode != packet.startCode || again.slotCount != packet.slotCount || again.slots != packet.slots)
        std::abort();

    return 0;
}
