#pragma once

#include "SacnDataPacket.h"
#include "SacnIpAddress.h"
#include "../../Program/Clock.h"

#include <atomic>
#include <map>
#include <vector>

class SacnReceiverFeed;

/** Receives one sACN universe and reports each source's data as it comes (no merging).

    A packet is handed on only when it is a well-formed data packet of this universe and
    in sequence for its source (a packet whose sequence number is 0 to 19 behind the last
    one is dropped). A source is lost when it sends Stream_Terminated, or when nothing
    came from it for 2.5 s; then its sequence state is forgotten, so a source that starts
    again is heard at once.

    A receiver made with a feed (the receive thread, see SacnContext) is fed by it and its
    callbacks run on its thread. One made without is fed by hand (handleDatagram,
    checkForLostSources) on one thread at a time. Its state belongs to the feeding
    thread: getNumSources is for that thread too. */
class SacnReceiver
{
public:
    static constexpr int sourceLossTimeoutMs = 2500;

    struct Config
    {
        juce::uint16 universe = 1;
    };

    struct SourceAddress
    {
        SacnIpAddress ip;
        int port = 0;
    };

    struct RemoteSource
    {
        juce::Uuid cid;
        juce::String name;
    };

    struct UniverseData
    {
        juce::uint16 universe = 0;
        juce::uint8 priority = 0;
        bool preview = false;
        juce::uint8 startCode = 0;
        int slotCount = 0;                          // slots 1 to slotCount are in values
        const juce::uint8* values = nullptr;         // valid during the call only
    };

    struct LostSource
    {
        juce::Uuid cid;
        juce::String name;
        bool terminated = false;                    // false: timed out
    };

    /** Callbacks of a receiver, on the thread that feeds it. receiver is null when a
        caller feeds a handler directly. A callback that waits for a lock should give up
        once receiver->isStopping() is true: destroying a receiver waits for its callback
        in progress. */
    class NotifyHandler
    {
    public:
        virtual ~NotifyHandler() = default;

        virtual void HandleUniverseData (const SacnReceiver* receiver, const SourceAddress& sourceAddress,
                                         const RemoteSource& source, const UniverseData& data) = 0;

        virtual void HandleSourcesLost (const SacnReceiver* receiver, juce::uint16 universe,
                                        const std::vector<LostSource>& lostSources)
        {
            juce::ignoreUnused (receiver, universe, lostSources);
        }
    };

    /** Without a feed: fed by hand. */
    SacnReceiver (Config config, NotifyHandler& handler, Clock& clock);

    /** Registered with a feed, which calls it from now on. */
    SacnReceiver (Config config, NotifyHandler& handler, Clock& clock, std::shared_ptr<SacnReceiverFeed> feed);

    /** Stops the deliveries; waits for a callback in progress unless it is called from
        that callback. */
    ~SacnReceiver();

    juce::uint16 getUniverse() const noexcept { return config.universe; }
    bool isStopping() const noexcept          { return stopping.load(); }
    int getNumSources() const noexcept        { return (int) sources.size(); }

    /** Parses and handles one datagram; false when it was dropped. */
    bool handleDatagram (const void* data, size_t size, const SourceAddress& from);

    /** Handles a parsed data packet; false when it was dropped. */
    bool handlePacket (const SacnDataPacket& packet, const SourceAddress& from);

    /** Reports sources that terminated or timed out since the last check. */
    void checkForLostSources();

private:
    struct Source
    {
        juce::String name;
        juce::uint8 lastSequence = 0;
        juce::int64 lastHeardMs = 0;
    };

    const Config config;
    NotifyHandler& handler;
    Clock& clock;
    std::atomic<bool> stopping { false };
    std::map<juce::Uuid, Source> sources;
    std::vector<LostSource> terminated;
    std::shared_ptr<SacnReceiverFeed> feed;

    JUCE_DECLARE_NON_COPYABLE (SacnReceiver)
};
