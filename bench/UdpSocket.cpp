/*
 * Wraps one IPv4 datagram socket, with bind() and connect() fixed to the loopback address. The
 * constructor opens the descriptor and the destructor closes it; if opening failed, bind(),
 * connect() and getPort() report failure. send() passes no address and so needs connect() first,
 * whereas sendTo() brings its own. The receiving calls block until data comes or the time-out set
 * beforehand runs out.
 */
#include "UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
    sockaddr_in loopback (int port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons (static_cast<uint16_t> (port));
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        return address;
    }
}

// Close-on-exec keeps a program started by the bench from inheriting the descriptor and holding
// the port after this object is gone.
UdpSocket::UdpSocket() : fd (::socket (AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}

UdpSocket::~UdpSocket()
{
    if (fd >= 0)
        ::close (fd);
}

bool UdpSocket::bind (int port)
{
    const auto address = loopback (port);
    return fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
}

int UdpSocket::getPort() const
{
    sockaddr_in address {};
    socklen_t length = sizeof (address);

    // After a bind to port 0 this query is what tells which port the system chose.
    if (fd < 0 || ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length) != 0)
        return -1;

    return ntohs (address.sin_port);
}

bool UdpSocket::connect (int port)
{
    const auto address = loopback (port);
    return fd >= 0 && ::connect (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
}

void UdpSocket::setReceiveBuffer (int bytes)
{
    // Forcing needs privileges; the plain request is held to the system's limit.
    if (::setsockopt (fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof (bytes)) != 0)
        ::setsockopt (fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof (bytes));
}

int UdpSocket::getReceiveBuffer() const
{
    // Linux doubles the size it is asked for and reports the doubled figure, so a granted request
    // for 65536 reads back as 131072.
    int bytes = 0;
    socklen_t length = sizeof (bytes);
    ::getsockopt (fd, SOL_SOCKET, SO_RCVBUF, &bytes, &length);
    return bytes;
}

void UdpSocket::setReceiveTimeout (int milliseconds)
{
    // 1500 ms becomes 1 s and 500000 µs. Zero means no time-out at all, so reads would then wait
    // without end.
    timeval t { milliseconds / 1000, (milliseconds % 1000) * 1000 };
    ::setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof (t));
}

int UdpSocket::sendBatch (mmsghdr* messages, int count)
{
    int sent = 0;

    while (sent < count)
    {
        // The system may take only part of a batch. If 40 of 64 go out, the next call starts at
        // message 40 with 24 left.
        const int n = ::sendmmsg (fd, messages + sent, static_cast<unsigned> (count - sent), 0);

        if (n < 0)
        {
            // A refusal reports an earlier datagram to a port nobody held yet.
            if (errno == EINTR || errno == ECONNREFUSED)
                continue;

            // Datagrams already sent are reported rather than the error, so -1 means that none of
            // this batch left.
            return sent > 0 ? sent : -1;
        }

        sent += n;
    }

    return sent;
}

int UdpSocket::receiveBatch (mmsghdr* messages, int count)
{
    for (;;)
    {
        // The flag makes the call block for the first datagram only; it then takes what is already
        // queued, without waiting for the batch to fill.
        const int n = ::recvmmsg (fd, messages, static_cast<unsigned> (count), MSG_WAITFORONE, nullptr);

        if (n >= 0)
            return n;

        if (errno == EINTR)
            continue;

        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

int UdpSocket::send (const void* data, int size)
{
    return static_cast<int> (::send (fd, data, static_cast<size_t> (size), 0));
}

int UdpSocket::receive (void* data, int capacity)
{
    for (;;)
    {
        const auto n = ::recv (fd, data, static_cast<size_t> (capacity), 0);

        if (n >= 0)
            return static_cast<int> (n);

        if (errno == EINTR)
            continue;

        // An expired time-out gives 0, and so does an empty datagram through the return above.
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

int UdpSocket::sendTo (const void* data, int size, const sockaddr* to, int toSize)
{
    return static_cast<int> (::sendto (fd, data, static_cast<size_t> (size), 0, to, static_cast<socklen_t> (toSize)));
}

bool UdpSocket::openForwarding (std::unique_ptr<UdpSocket>& in, std::unique_ptr<UdpSocket>& out, int inPort, int outPort,
                                std::string& problem)
{
    in = std::make_unique<UdpSocket>();
    out = std::make_unique<UdpSocket>();

    if (! in->bind (inPort))
    {
        problem = "cannot bind port " + std::to_string (inPort);
        return false;
    }

    // Connecting a UDP socket only records the destination, so this succeeds even when nobody
    // listens on outPort yet.
    if (! out->connect (outPort))
    {
        problem = "cannot address port " + std::to_string (outPort);
        return false;
    }

    return true;
}

int UdpSocket::findFreePort()
{
    UdpSocket probe;
    // The port is read while the probe still holds it; the probe's destructor then releases it for
    // the caller to bind.
    return probe.bind (0) ? probe.getPort() : -1;
}
