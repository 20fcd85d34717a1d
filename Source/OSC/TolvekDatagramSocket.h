#pragma once

#include <juce_core/juce_core.h>

class WakeUpPipe;

/** The system's IPv4 UDP socket: the framework's datagram socket with address reuse on
    and send and receive buffers of at least 64 KiB (never smaller than the system's
    default), so that bursts of incoming datagrams are not dropped by the kernel. */
class TolvekDatagramSocket final
{
public:
    explicit TolvekDatagramSocket (bool canBroadcast);

    /** Turns address reuse on or off; a listener turns it off so that a port in use fails to bind. */
    bool setAddressReuse (bool enabled);

    enum class WaitResult { readable, timedOut, woken, failed };

    /** Waits until a datagram can be read, the time-out passes or the wake-up pipe is
        written to (it is not drained here). */
    WaitResult waitUntilReadable (int timeoutMs, const WakeUpPipe* wakeUp);

    bool bindToPort (int port)                        { return socket.bindToPort (port); }
    bool bindToPort (int port, const juce::String& address) { return socket.bindToPort (port, address); }
    int getBoundPort() const noexcept                 { return socket.getBoundPort(); }
    int getRawSocketHandle() const noexcept           { return socket.getRawSocketHandle(); }
    int waitUntilReady (bool readyForReading, int timeoutMs) { return socket.waitUntilReady (readyForReading, timeoutMs); }
    int read (void* buffer, int maxBytes, bool blockUntilAllArrived) { return socket.read (buffer, maxBytes, blockUntilAllArrived); }
    int write (const juce::String& host, int port, const void* data, int numBytes) { return socket.write (host, port, data, numBytes); }
    void shutdown()                                   { socket.shutdown(); }

private:
    juce::DatagramSocket socket;

    JUCE_DECLARE_NON_COPYABLE (TolvekDatagramSocket)
};
