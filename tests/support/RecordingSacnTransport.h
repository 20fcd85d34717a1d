/*
 * Stands in for the network: each packet handed to it is parsed and appended to a list under a
 * mutex, multicast and unicast alike. A source can own a forwarder from makeForwarder while the
 * test keeps the recorder itself and reads the list.
 */
#pragma once

#include "Platform/Sacn/SacnDataPacket.h"
#include "Platform/Sacn/SacnTransport.h"

#include <mutex>
#include <vector>

/** A transport that keeps every packet a source sends, parsed, with where it went. */
class RecordingSacnTransport final : public SacnTransport
{
public:
    struct Sent
    {
        bool multicast = false;
        // Stays 0 for unicast, so check multicast before relying on it.
        juce::uint16 group = 0;            // the universe, for multicast
        SacnIpAddress destination;         // for unicast
        size_t size = 0;
        SacnDataPacket::ParseError parseError = SacnDataPacket::ParseError::none;
        SacnDataPacket packet;
    };

    void sendMulticast (juce::uint16 universe, const juce::uint8* data, size_t size) override
    {
        record (true, universe, {}, data, size);
    }

    void sendUnicast (const SacnIpAddress& destination, const juce::uint8* data, size_t size) override
    {
        record (false, 0, destination, data, size);
    }

    std::vector<Sent> getSent() const
    {
        const std::lock_guard<std::mutex> sl (mutex);
        return sent;
    }

    /** A transport for a source that sends into this recorder, which must outlive it. */
    std::unique_ptr<SacnTransport> makeForwarder()
    {
        // The forwarder holds just a reference, so its owner can destroy it without losing the
        // records. Several forwarders may feed one recorder; their packets share one list, in the
        // order they were recorded.
        struct Forwarder final : SacnTransport
        {
            explicit Forwarder (RecordingSacnTransport& r) : recorder (r) {}
            void sendMulticast (juce::uint16 u, const juce::uint8* d, size_t n) override { recorder.sendMulticast (u, d, n); }
            void sendUnicast (const SacnIpAddress& a, const juce::uint8* d, size_t n) override { recorder.sendUnicast (a, d, n); }
            RecordingSacnTransport& recorder;
        };

        return std::make_unique<Forwarder> (*this);
    }

    // Empties the list under the same lock that reads it, so a packet recorded meanwhile turns up
    // in the next call. getSent leaves the list as it is.
    std::vector<Sent> takeSent()
    {
        const std::lock_guard<std::mutex> sl (mutex);
        return std::exchange (sent, {});
    }

private:
    void record (bool multicast, juce::uint16 group, const SacnIpAddress& destination, const juce::uint8* data, size_t size)
    {
        Sent s;
        s.multicast = multicast;
        s.group = group;
        s.destination = destination;
        s.size = size;
        // A packet that fails to parse is recorded too, so check parseError before trusting the
        // fields of packet. Parsing works on the local record and needs no lock.
        s.parseError = SacnDataPacket::parse (data, size, s.packet);

        const std::lock_guard<std::mutex> sl (mutex);
        sent.push_back (std::move (s));
    }

    mutable std::mutex mutex;
    std::vector<Sent> sent;
};
