#pragma once

#include "TolvekDatagramSocket.h"

#include <atomic>
#include <memory>
#include <mutex>

class Controller;

/** Encodes one outgoing message as one OSC packet of at most 1024 bytes, optionally in a
    bundle with a time tag, and writes it as one datagram to its host and port.

    The packet is encoded on the caller's thread. When the sender's own thread ("OSC
    Sender") is idle, the destination already resolved and the caller allows it (the OSC
    location does while the controller has nothing else waiting), the caller writes the
    datagram itself, without waiting for room in the socket's buffer: a single message
    pays no hand-over to another thread. Otherwise (and the location never allows it on
    the message thread) the packet is queued and the sender's thread
    writes it, so that a slow write (a host name that does not resolve, a full socket
    buffer) never holds up the thread that routes messages, a busy road keeps routing
    while the writes go out, and no window thread ever writes to the network. Packets
    leave in the order they were handed over. They wait in a queue bounded in bytes;
    while it is full further packets are dropped and counted. Destination changes may
    come from any thread and never wait for a write in progress. */
class OscSender
{
public:
    static constexpr int maxPacketSize = 1024;
    /** Room for queued packets: 256 of the largest, thousands of the usual small ones. */
    static constexpr int queueBytes = 256 * 1024;

    OscSender (const juce::String& host, int port, Controller* controller);
    /** Waits for a write in progress; packets still queued are dropped. */
    ~OscSender();

    void setHost (const juce::String& host);
    void setPort (int port);
    void setBundling (bool shouldBundle);

    juce::String getHost() const;
    int getPort() const;
    bool isBundling() const;

    /** Returns false, sending nothing, when the packet does not fit into maxPacketSize.
        With mayWriteHere the caller writes the datagram itself when it can (see above). */
    bool send (const juce::String& addressPattern, const juce::String& typeTags,
               const juce::Array<juce::var>& arguments, juce::uint64 timeTag, bool mayWriteHere = false);

    /** Encodes without sending; the size of the packet, or 0 when it does not fit. */
    static int encode (char* buffer, int capacity, bool bundle, const juce::String& addressPattern,
                       const juce::String& typeTags, const juce::Array<juce::var>& arguments, juce::uint64 timeTag);

    /** Waits until every queued packet has been written; false on time-out. */
    bool waitUntilSent (int timeoutMs);
    /** Packets dropped because the queue was full, since construction. */
    int getDroppedCount() const noexcept { return dropped.load(); }

    const TolvekDatagramSocket* getSocket() const;

private:
    class Writer;

    struct Destination
    {
        juce::String host;
        int port = 0;
        std::shared_ptr<TolvekDatagramSocket> socket;
        bool bundling = true;
    };

    void createSocket();
    Destination getDestination() const;

    // A plain mutex (not the framework's priority-inheriting lock): held only to copy
    // or change these few fields.
    mutable std::mutex lock;
    juce::String host;
    int port;
    std::shared_ptr<TolvekDatagramSocket> socket;
    // Read by every send without the lock; changed under it.
    std::atomic<bool> bundling { true };
    Controller* controller;
    std::atomic<int> dropped { 0 };
    std::unique_ptr<Writer> writer;

    JUCE_DECLARE_NON_COPYABLE (OscSender)
};
