#pragma once

#include <juce_core/juce_core.h>

#include <netinet/in.h>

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

    /** Raises the receive buffer's limit to this many bytes, or to the system's own
        limit when that is lower; never lowers it. */
    void setReceiveBufferLimit (int bytes);

    enum class WaitResult { readable, timedOut, woken, failed };

    /** Waits until a datagram can be read, the time-out passes or the wake-up pipe is
        written to (it is not drained here). */
    WaitResult waitUntilReadable (int timeoutMs, const WakeUpPipe* wakeUp);

    bool bindToPort (int port)                        { return socket.bindToPort (port); }
    bool bindToPort (int port, const juce::String& address) { return socket.bindToPort (port, address); }
    int getBoundPort() const noexcept                 { return socket.getBoundPort(); }
    int getRawSocketHandle() const noexcept           { return socket.getRawSocketHandle(); }
    int waitUntilReady (bool readyForReading, int timeoutMs) { return socket.waitUntilReady (readyForReading, timeoutMs); }
    /** Reads up to maxCount waiting datagrams in one system call without waiting, the
        k-th into buffers + k * bufferBytes, its size into sizes[k]: the number read, 0 when
        none waits, -1 on failure. */
    int readAllWaiting (char* buffers, int bufferBytes, int maxCount, int* sizes);
    int read (void* buffer, int maxBytes, bool blockUntilAllArrived) { return socket.read (buffer, maxBytes, blockUntilAllArrived); }
    /** Writes one datagram to host and port; the bytes sent, or -1. The destination is
        resolved to an IPv4 address at the first write and whenever host or port differ
        from the last ones, and kept. One thread at a time. */
    int write (const juce::String& host, int port, const void* data, int numBytes);

    struct Datagram
    {
        const void* data;
        int size;
    };

    /** Writes each datagram on its own, in order, with as few system calls as the system
        allows (runs of one size through one call, where the system segments them); the
        number written (all, unless the destination cannot be resolved or the socket
        fails). One thread at a time. */
    int writeAll (const juce::String& host, int port, const Datagram* datagrams, int count);

    enum class QuickWrite { written, wouldWait };

    /** Writes one datagram only when that needs no name lookup (host and port are the
        ones resolved last) and no wait for room in the socket's buffer; otherwise writes
        nothing and says so. A failure of the system call counts as written, as for
        write. One thread at a time. */
    QuickWrite writeWithoutWaiting (const juce::String& host, int port, const void* data, int numBytes);

    void shutdown()                                   { socket.shutdown(); }

private:
    bool resolve (const juce::String& host, int port);

    juce::DatagramSocket socket;
    juce::String resolvedHost;
    int resolvedPort = -1;
    sockaddr_in resolvedAddress {};
    bool segmentOffload = true;

    JUCE_DECLARE_NON_COPYABLE (TolvekDatagramSocket)
};
