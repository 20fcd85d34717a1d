#pragma once

#include "TolvekDatagramSocket.h"

#include <memory>

class Controller;

/** Encodes one outgoing message as one OSC packet of at most 1024 bytes, optionally in a
    bundle with a time tag, and writes it as one datagram to its host and port. Sends and
    destination changes may come from different threads; they never overlap. */
class OscSender
{
public:
    static constexpr int maxPacketSize = 1024;

    OscSender (const juce::String& host, int port, Controller* controller);
    ~OscSender();

    void setHost (const juce::String& host);
    void setPort (int port);
    void setBundling (bool shouldBundle);

    juce::String getHost() const;
    int getPort() const;
    bool isBundling() const;

    /** Returns false, sending nothing, when the packet does not fit into maxPacketSize. */
    bool send (const juce::String& addressPattern, const juce::String& typeTags,
               const juce::Array<juce::var>& arguments, juce::uint64 timeTag);

    /** Encodes without sending; the size of the packet, or 0 when it does not fit. */
    static int encode (char* buffer, int capacity, bool bundle, const juce::String& addressPattern,
                       const juce::String& typeTags, const juce::Array<juce::var>& arguments, juce::uint64 timeTag);

    const TolvekDatagramSocket* getSocket() const noexcept { return socket.get(); }

private:
    void createSocket();

    mutable juce::CriticalSection lock;
    juce::String host;
    int port;
    std::unique_ptr<TolvekDatagramSocket> socket;
    bool bundling = true;
    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE (OscSender)
};
