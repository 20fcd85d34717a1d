#pragma once

#include <juce_core/juce_core.h>

/** The other end of an OSC location in tests: a socket on a free loopback port that
    sends datagrams and waits for the ones sent to it. */
class UdpPeer
{
public:
    UdpPeer() { socket.bindToPort (0, "127.0.0.1"); }

    int getPort() const { return socket.getBoundPort(); }

    void send (int port, const juce::MemoryBlock& datagram)
    {
        socket.write ("127.0.0.1", port, datagram.getData(), static_cast<int> (datagram.getSize()));
    }

    /** The next datagram, or an empty block when none comes within the time-out. */
    juce::MemoryBlock receive (int timeoutMs = 2000)
    {
        if (socket.waitUntilReady (true, timeoutMs) != 1)
            return {};

        char buffer[65536];
        const int size = socket.read (buffer, sizeof (buffer), false);
        return size > 0 ? juce::MemoryBlock (buffer, static_cast<size_t> (size)) : juce::MemoryBlock();
    }

private:
    juce::DatagramSocket socket;
};
