#pragma once

#include "OscSendReporter.h"

#include <memory>
#include <mutex>

class OscListener;
class OscSender;

/** The endpoint of one OSC-over-UDP peer: it sends to an outgoing host and port through
    its own OscSender and receives on its incoming port through its own OscListener.

    Locks: `sendLock` guards the sender while a message is handed to it, and while the
    sender is reconfigured, replaced or deleted, so that no send meets a vanishing
    sender; it is held only around sender calls, which never wait for the network. The
    location lock guards the listener pointer and the OscLocation::Listener list; it is
    held while the Values are applied and their listeners told, but never while a
    listener thread is stopped (that thread may be telling the location its port). */
class OscLocation : public Location
{
public:
    /** Observers of the OSC settings; called under the location lock, so they only post
        work elsewhere. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void outgoingIpChanged (OscLocation*, const juce::String& /*host*/) {}
        virtual void outgoingPortChanged (OscLocation*, int /*port*/) {}
        virtual void incomingPortChanged (OscLocation*, int /*port*/) {}
        virtual void bundlingChanged (OscLocation*, bool) {}
    };

    /** Opens at once (unless openAtOnce is false: then at open()): the sender exists and
        the listener thread starts binding. An incoming port of 0 lets the system choose
        one, which is then written back. */
    OscLocation (const juce::String& rootOscAddress, const juce::var& outgoingHost, const juce::var& outgoingPort,
                 const juce::var& incomingPort, const juce::var& bundling, const juce::String& name, Controller* controller,
                 bool openAtOnce = true);
    /** Values whose sources the location's host and ports share from the start. */
    struct SharedSettings
    {
        juce::Value outgoingHost, outgoingPort, incomingPort;
    };

    /** Opens with host and ports that are the given Values' (settings written on either
        side are the other's), so the listener never meets a Value changing its source. */
    OscLocation (const juce::String& rootOscAddress, const SharedSettings& shared, const juce::var& bundling,
                 const juce::String& name, Controller* controller);
    /** Asks for the same incoming port; the listener falls back to a free one and reports it. */
    OscLocation (const OscLocation& other);
    ~OscLocation() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    /** Closes the endpoint: the sender and then the listener are deleted. */
    void markDeleted() override;
    /** Opens it again with the current settings, when its deletion closed it. */
    void unmarkDeleted() override;

    /** Posts a monitor record (while the outgoing monitor lists messages), then hands
        the message to the sender. A message too large for one packet is not sent and is
        reported, as are messages dropped because the sender's queue is full (each at
        most one report a second). A closed location sends nothing. */
    void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                      const juce::Array<juce::var>& arguments, Location* source,
                      juce::uint64 timeTag, AddressInstance* sender) override;
    int getLocationType() const override { return osc; }
    /** Signals the listener thread to stop and wakes it; does not wait. */
    void shutdown() override;

    void setOutgoingIp (const juce::String& host);
    void setOutgoingPort (int port);
    void setIncomingPort (int port);

    juce::Value& getOutgoingIpValue() noexcept   { return outgoingHost; }
    juce::Value& getOutgoingPortValue() noexcept { return outgoingPort; }
    juce::Value& getIncomingPortValue() noexcept { return incomingPort; }
    juce::Value& getBundleValue() noexcept       { return bundling; }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Location::addListener;
    using Location::removeListener;

    void valueChanged (juce::Value& value) override;

    //==============================================================================
    /** Opens the endpoint of a location made closed, with its current settings (a read
        location opens once its tree is the open model and the old one has let its ports
        go). Nothing for an open or deleted location. */
    void open();
    /** Whether the endpoint is open (it has a sender and a listener). */
    bool isOpen() const;
    /** Waits until the listener has tried the incoming port it was last given; the port
        it holds then, -1 when closed, not bound or on time-out. */
    int waitUntilListening (int timeoutMs) const;
    /** The messages the listener keeps for reuse (OscListener::getMessagePoolSize); -1
        when closed. */
    int getInputMessagePoolSize() const;
    /** Messages dropped since the endpoint opened: read while the controller queue was
        full (input), and handed to the sender while its queue was full (output); -1
        for a closed side. */
    struct DroppedCounts
    {
        juce::int64 input = -1, output = -1;
    };
    DroppedCounts getDroppedCounts() const;
    /** Waits until every message handed to the sender has been written; false on
        time-out or when closed. */
    bool waitUntilSent (int timeoutMs) const;

    /** The interval between two reports of messages too large to send, and between two
        reports of messages dropped. */
    static constexpr int oversizeReportIntervalMs = OscSendReporter::reportIntervalMs;

private:
    void callOscListeners (const std::function<void (Listener&)>& callback);
    juce::Array<juce::Value*> getOwnValues();

    juce::ListenerList<Listener> oscListeners;
    mutable juce::CriticalSection lock;
    mutable std::mutex sendLock;   // plain, not priority-inheriting: taken for every message sent

    juce::Value outgoingHost, outgoingPort, incomingPort, bundling;
    std::unique_ptr<OscSender> sender;
    std::unique_ptr<OscListener> listener;

    OscSendReporter reporter;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscLocation)
    OscLocation& operator= (const OscLocation&) = delete;
};
