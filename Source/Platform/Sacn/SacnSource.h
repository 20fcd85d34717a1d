#pragma once

#include "SacnDataPacket.h"
#include "SacnTransport.h"
#include "../../Program/Clock.h"

#include <map>
#include <mutex>
#include <vector>

/** An sACN source: one CID and name, any number of universes, each with its own
    priority, levels, sequence numbers and unicast destinations.

    Its own timer thread transmits: a universe goes out once levels were given for it;
    after each change the new data is sent three times (at most one packet per tick,
    about 43 a second), then repeated every keep-alive interval so that receivers never
    time out. Removing a universe, or destroying the source, sends three packets with
    the Stream_Terminated option to every destination that was served. Every call may
    come from any thread and returns without waiting for the network. */
class SacnSource
{
public:
    static constexpr int tickIntervalMs = 23;
    static constexpr int terminationPacketCount = 3;
    static constexpr int packetsPerChange = 3;

    struct Config
    {
        juce::Uuid cid;
        juce::String name { "QEL sACN" };
        int keepAliveIntervalMs = 800;
    };

    struct UniverseConfig
    {
        juce::uint16 universe = 1;
        int priority = 100;
        bool sendPreview = false;
        bool unicastOnly = false;                         // no multicast, only the destinations
        std::vector<SacnIpAddress> unicastDestinations;
    };

    SacnSource (Config config, Clock& clock, std::unique_ptr<SacnTransport> transport);

    /** Terminates every universe that was transmitted; waits for a tick in progress. */
    ~SacnSource();

    const juce::Uuid& getCid() const noexcept          { return config.cid; }
    const juce::String& getName() const noexcept       { return config.name; }

    /** False when the universe or priority is out of range, or the universe is there already. */
    bool addUniverse (const UniverseConfig& universeConfig);

    /** Sends the termination packets, then forgets the universe. */
    void removeUniverse (juce::uint16 universe);

    std::vector<juce::uint16> getUniverses() const;

    /** Refuses priorities outside 0-200 (and unknown universes). */
    bool changePriority (juce::uint16 universe, int priority);

    bool addUnicastDestination (juce::uint16 universe, const SacnIpAddress& destination);

    /** Terminates the stream at that destination, then stops sending to it. */
    void removeUnicastDestination (juce::uint16 universe, const SacnIpAddress& destination);

    /** Takes count levels (at most 512) as slots 1 to count; a change is transmitted
        on the next tick. */
    void updateLevels (juce::uint16 universe, const juce::uint8* levels, int count);

private:
    struct Universe
    {
        UniverseConfig config;
        SacnDataPacket::Bytes scratch {};
        std::array<juce::uint8, SacnDataPacket::maxSlots> levels {};
        int slotCount = 0;
        bool hasLevels = false;
        bool changed = false;
        int repeatsLeft = 0;
        bool hasTransmitted = false;
        juce::int64 lastSentMs = 0;
    };

    enum class Destinations { all, oneUnicast };

    void tick();
    Universe* find (juce::uint16 universe);
    const Universe* find (juce::uint16 universe) const;
    void transmit (Universe& u, juce::uint8 options, Destinations to, const SacnIpAddress* only = nullptr);
    void terminate (Universe& u, Destinations to, const SacnIpAddress* only = nullptr);

    const Config config;
    Clock& clock;
    mutable std::mutex mutex;
    std::unique_ptr<SacnTransport> transport;
    std::vector<std::unique_ptr<Universe>> universes;
    std::map<juce::uint16, juce::uint8> nextSequence;   // kept when a universe is removed and added again
    std::unique_ptr<TickTimer> timer;

    JUCE_DECLARE_NON_COPYABLE (SacnSource)
};
