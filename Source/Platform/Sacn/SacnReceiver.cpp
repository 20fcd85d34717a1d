/*
 * Remembers each source by its cid and turns accepted packets into handler calls. Data is reported
 * at once, while terminations are queued and reported together with timeouts at the next loss
 * check. No lock guards the sources, so packets and checks must not overlap; only the stopping
 * flag is shared between threads.
 */
#include "SacnReceiver.h"

#include "SacnReceiverFeed.h"

namespace
{
    /** A packet whose sequence number is 0 to 19 behind the last is out of order. */
    bool isInSequence (juce::uint8 last, juce::uint8 next) noexcept
    {
        // The signed byte handles wrap-around: from 250 to 4 is 10 and passes. A repeat (0) and
        // -19 are refused, while -20 passes as a restarted count.
        const auto difference = (juce::int8) (juce::uint8) (next - last);
        return difference > 0 || difference <= -20;
    }
}

SacnReceiver::SacnReceiver (Config c, NotifyHandler& h, Clock& clk)
    : config (c), handler (h), clock (clk)
{
}

SacnReceiver::SacnReceiver (Config c, NotifyHandler& h, Clock& clk, std::shared_ptr<SacnReceiverFeed> f)
    : SacnReceiver (c, h, clk)
{
    feed = std::move (f);

    // Comes last, because the feed may call from its own thread at once.
    if (feed != nullptr)
        feed->addReceiver (*this);
}

SacnReceiver::~SacnReceiver()
{
    // Set before removeReceiver, which may wait for a callback that watches isStopping.
    stopping = true;

    if (feed != nullptr)
        feed->removeReceiver (*this);
}

bool SacnReceiver::handleDatagram (const void* data, size_t size, const SourceAddress& from)
{
    SacnDataPacket packet;

    if (SacnDataPacket::parse (data, size, packet) != SacnDataPacket::ParseError::none)
        return false;

    return handlePacket (packet, from);
}

bool SacnReceiver::handlePacket (const SacnDataPacket& packet, const SourceAddress& from)
{
    if (stopping || packet.universe != config.universe)
        return false;

    const auto now = clock.getMilliseconds();
    auto known = sources.find (packet.cid);

    // A source not yet known may start at any sequence number.
    if (known != sources.end() && ! isInSequence (known->second.lastSequence, packet.sequence))
        return false;

    if (packet.isStreamTerminated())
    {
        if (known != sources.end())
        {
            // Queued before the erase, which destroys the name.
            terminated.push_back ({ packet.cid, known->second.name, true });
            sources.erase (known);
        }

        return false; // its data is not to be used
    }

    auto& source = known != sources.end() ? known->second : sources[packet.cid];
    source.name = packet.sourceName;
    source.lastSequence = packet.sequence;
    source.lastHeardMs = now;

    UniverseData data;
    data.universe = packet.universe;
    data.priority = packet.priority;
    data.preview = packet.isPreview();
    data.startCode = packet.startCode;
    data.slotCount = packet.slotCount;
    // Points into the packet, so a handler that keeps the values must copy them.
    data.values = packet.slots.data();

    handler.HandleUniverseData (this, from, { packet.cid, packet.sourceName }, data);
    return true;
}

void SacnReceiver::checkForLostSources()
{
    if (stopping)
        return;

    auto lost = std::move (terminated);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    terminated.clear();
    const auto now = clock.getMilliseconds();

    for (auto it = sources.begin(); it != sources.end();)
    {
        // Silence of exactly 2500 ms is still tolerated; 2501 ms is a loss.
        if (now - it->second.lastHeardMs > sourceLossTimeoutMs)
        {
            lost.push_back ({ it->first, it->second.name, false });
            it = sources.erase (it);
        }
        else
        {
            ++it;
        }
    }

    if (! lost.empty())
        handler.HandleSourcesLost (this, config.universe, lost);
}
