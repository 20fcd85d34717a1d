#pragma once

#include "OscSendReporter.h"

#include <memory>

class OscSender;

/** The endpoint of an OSCQuery address: it sends the address's outgoing values as OSC
    over UDP, always inside a bundle, to the OSC port of the remote server. It only
    sends: values from the server arrive through the address's mirror connection, which
    routes them with this location as their source.

    Its outgoing host is also the server's host (the address builds its WebSocket URL
    from it); a change of host or port tells the location listeners
    (locationSettingsChanged), so that the address queries the server again.

    Locks: `sendLock` guards the sender while a message is handed to it and while it is
    reconfigured, made or deleted; it is never held while the network is touched. The
    location lock is held while a Value change is applied and told. */
class OscQueryLocation : public Location
{
public:
    /** Open at once: the sender is made from the host text and the port as an int. */
    OscQueryLocation (const juce::String& rootOscAddress, const juce::var& outgoingHost, const juce::var& outgoingPort,
                      const juce::String& name, Controller* controller);
    OscQueryLocation (const OscQueryLocation& other);
    ~OscQueryLocation() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    /** Closes the endpoint: the sender is deleted. */
    void markDeleted() override;
    /** Opens it again with the current host and port. */
    void unmarkDeleted() override;

    /** Posts a monitor record (while the outgoing monitor lists messages), then hands the
        message to the sender. A message too large for one packet is not sent and is
        reported (at most one report a second). A closed location sends nothing. */
    void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, Location* source,
                      juce::uint64 timeTag, AddressInstance* sender) override;
    int getLocationType() const override { return oscQuery; }
    void shutdown() override {}

    void setOutgoingIp (const juce::String& host);
    void setOutgoingPort (int port);
    juce::Value& getOutgoingIpValue() noexcept   { return outgoingHost; }
    juce::Value& getOutgoingPortValue() noexcept { return outgoingPort; }

    void valueChanged (juce::Value& value) override;

    //==============================================================================
    /** Whether the endpoint is open (it has a sender). */
    bool isOpen() const;
    /** Waits until every message handed to the sender has been written; false on
        time-out or when closed. */
    bool waitUntilSent (int timeoutMs) const;
    /** The sender's socket, null when closed (tests compare sockets across changes). */
    const void* getSocketIdentity() const;

    static constexpr int oversizeReportIntervalMs = OscSendReporter::reportIntervalMs;

private:
    void open();

    mutable juce::CriticalSection lock;
    mutable juce::CriticalSection sendLock;

    juce::Value outgoingHost, outgoingPort;
    std::unique_ptr<OscSender> sender;

    OscSendReporter reporter;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscQueryLocation)
    OscQueryLocation& operator= (const OscQueryLocation&) = delete;
};
