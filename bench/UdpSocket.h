#pragma once

#include <memory>
#include <string>
#include <sys/socket.h>

/** A loopback IPv4 UDP socket for the bench's own ends (never handed to child
    processes): batches of datagrams in and out, a receive time-out so that reading
    threads see their stop flag. */
class UdpSocket
{
public:
    UdpSocket();
    ~UdpSocket();

    UdpSocket (const UdpSocket&) = delete;
    UdpSocket& operator= (const UdpSocket&) = delete;

    bool isValid() const noexcept { return fd >= 0; }

    /** Binds to 127.0.0.1; port 0 lets the system choose. */
    bool bind (int port);
    /** The bound port, or -1. */
    int getPort() const;
    /** Sends to 127.0.0.1:port unless told otherwise. */
    bool connect (int port);

    /** Asks for a receive buffer of this size, past the system's limit when allowed. */
    void setReceiveBuffer (int bytes);
    int getReceiveBuffer() const;
    void setReceiveTimeout (int milliseconds);

    /** Sends the datagrams; the number sent, or -1. */
    int sendBatch (mmsghdr* messages, int count);
    /** Waits for at least one datagram (or the time-out) and reads up to count; the
        number read, 0 on time-out, -1 on failure. */
    int receiveBatch (mmsghdr* messages, int count);

    int send (const void* data, int size);
    int receive (void* data, int capacity);
    int sendTo (const void* data, int size, const sockaddr* to, int toSize);

    int getHandle() const noexcept { return fd; }

    /** A forwarder's two ends: in bound to inPort, out sending to outPort; false with
        the reason when either fails. */
    static bool openForwarding (std::unique_ptr<UdpSocket>& in, std::unique_ptr<UdpSocket>& out, int inPort, int outPort,
                                std::string& problem);

    /** A port that was free a moment ago. */
    static int findFreePort();

private:
    int fd = -1;
};
