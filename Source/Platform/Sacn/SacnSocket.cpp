/*
 * Wraps one UDP descriptor and the system calls around it. The two factories create and configure
 * the descriptor, and only once that succeeded hand it to the constructor, which owns it until
 * destruction. Beside it sits a pipe: wakeUp writes a byte into it, and receive polls socket and
 * pipe together, so another thread can end the wait. Sending works for the family the socket was
 * opened with, while group membership and receiving are IPv4 only. Failures come back as null,
 * false or -1, not as exceptions.
 */
#include "SacnSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    void makeNonBlocking (int fd)
    {
        // Reads the present flags first so that O_NONBLOCK is added to them. FD_CLOEXEC keeps the
        // descriptor from staying open in a program started with exec.
        fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK);
        fcntl (fd, F_SETFD, FD_CLOEXEC);
    }

    bool setOption (int fd, int level, int name, int value)
    {
        return setsockopt (fd, level, name, &value, sizeof (value)) == 0;
    }

    in_addr toInAddr (const SacnIpAddress& address)
    {
        in_addr a {};
        std::memcpy (&a, address.getBytes().data(), 4);
        return a;
    }
}

SacnSocket::SacnSocket (int h, SacnIpAddress::Family f) : handle (h), family (f)
{
    makeNonBlocking (handle);

    // If no pipe can be made, both ends stay -1: receive then polls the socket alone and wakeUp
    // does nothing.
    if (pipe (wakePipe) == 0)
    {
        makeNonBlocking (wakePipe[0]);
        makeNonBlocking (wakePipe[1]);
    }
}

SacnSocket::~SacnSocket()
{
    close (handle);

    for (auto fd : wakePipe)
        if (fd >= 0)
            close (fd);
}

std::unique_ptr<SacnSocket> SacnSocket::openForSending (SacnIpAddress::Family f)
{
    const int domain = f == SacnIpAddress::Family::ipv6 ? AF_INET6 : AF_INET;
    const int fd = socket (domain, SOCK_DGRAM, 0);

    if (fd < 0)
        return nullptr;

    if (domain == AF_INET)
        setOption (fd, IPPROTO_IP, IP_MULTICAST_LOOP, 1);
    else
        setOption (fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, 1);

    // The family is taken from the domain really opened, so sendTo compares destinations with what
    // the descriptor can carry.
    return std::unique_ptr<SacnSocket> (new SacnSocket (fd, domain == AF_INET6 ? SacnIpAddress::Family::ipv6
                                                                               : SacnIpAddress::Family::ipv4));
}

std::unique_ptr<SacnSocket> SacnSocket::openForReceiving (int port)
{
    const int fd = socket (AF_INET, SOCK_DGRAM, 0);

    if (fd < 0)
        return nullptr;

    // Has to come before bind, which is where the system decides whether the port may be shared.
    setOption (fd, SOL_SOCKET, SO_REUSEADDR, 1);
   #ifdef IP_MULTICAST_ALL
    setOption (fd, IPPROTO_IP, IP_MULTICAST_ALL, 0); // only the groups this socket joined
   #endif

    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons ((uint16_t) port);
    local.sin_addr.s_addr = htonl (INADDR_ANY);

    if (bind (fd, reinterpret_cast<sockaddr*> (&local), sizeof (local)) != 0)
    {
        // No SacnSocket owns the descriptor yet, so it is closed by hand here.
        close (fd);
        return nullptr;
    }

    return std::unique_ptr<SacnSocket> (new SacnSocket (fd, SacnIpAddress::Family::ipv4));
}

bool SacnSocket::joinGroup (const SacnIpAddress& group, int interfaceIndex)
{
    if (family != SacnIpAddress::Family::ipv4 || ! group.isIPv4())
        return false;

    ip_mreqn request {};
    request.imr_multiaddr = toInAddr (group);
    // The interface is chosen by index; the request's local address stays zero.
    request.imr_ifindex = interfaceIndex;
    return setsockopt (handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof (request)) == 0;
}

bool SacnSocket::leaveGroup (const SacnIpAddress& group, int interfaceIndex)
{
    if (family != SacnIpAddress::Family::ipv4 || ! group.isIPv4())
        return false;

    ip_mreqn request {};
    request.imr_multiaddr = toInAddr (group);
    request.imr_ifindex = interfaceIndex;
    return setsockopt (handle, IPPROTO_IP, IP_DROP_MEMBERSHIP, &request, sizeof (request)) == 0;
}

bool SacnSocket::setMulticastInterface (int interfaceIndex)
{
    if (family != SacnIpAddress::Family::ipv4)
        return false;

    ip_mreqn request {};
    request.imr_ifindex = interfaceIndex;
    return setsockopt (handle, IPPROTO_IP, IP_MULTICAST_IF, &request, sizeof (request)) == 0;
}

bool SacnSocket::sendTo (const SacnIpAddress& destination, int port, const juce::uint8* data, size_t size)
{
    if (destination.getFamily() != family)
        return false;

    if (family == SacnIpAddress::Family::ipv4)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons ((uint16_t) port);
        to.sin_addr = toInAddr (destination);
        // A datagram is queued whole or not at all. When the send buffer is full, MSG_DONTWAIT
        // makes the call fail, and the packet is dropped instead of delaying the caller.
        return sendto (handle, data, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*> (&to), sizeof (to)) == (ssize_t) size;
    }

    sockaddr_in6 to {};
    to.sin6_family = AF_INET6;
    to.sin6_port = htons ((uint16_t) port);
    std::memcpy (&to.sin6_addr, destination.getBytes().data(), 16);
    // A link-local address is ambiguous without the scope, which names the interface to use.
    to.sin6_scope_id = destination.getScopeId();
    return sendto (handle, data, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*> (&to), sizeof (to)) == (ssize_t) size;
}

int SacnSocket::receive (juce::uint8* buffer, size_t capacity, int timeoutMs, SacnIpAddress& from, int& fromPort)
{
    pollfd fds[2] = { { handle, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
    const auto ready = poll (fds, wakePipe[0] >= 0 ? 2 : 1, timeoutMs);

    // A signal that interrupts the wait counts as a time-out, not as an error.
    if (ready < 0)
        return errno == EINTR ? 0 : -1;

    // Emptying the pipe folds several wake-ups into one; its non-blocking read end is what ends
    // the loop. A datagram that arrived together with the wake-up is still read below.
    if (wakePipe[0] >= 0 && (fds[1].revents & POLLIN) != 0)
    {
        char drain[64];
        while (read (wakePipe[0], drain, sizeof (drain)) > 0) {}
    }

    if ((fds[0].revents & POLLIN) == 0)
        return 0;

    sockaddr_in sender {};
    socklen_t senderSize = sizeof (sender);
    // MSG_TRUNC makes the result the datagram's true length, even where the buffer was shorter.
    // With a capacity of 600, a datagram of 700 bytes gives n = 700 and is dropped below.
    const auto n = recvfrom (handle, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC,
                             reinterpret_cast<sockaddr*> (&sender), &senderSize);

    // Poll can report a datagram that is gone by the time it is read; that counts as nothing
    // received.
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;

    if ((size_t) n > capacity)
        return 0;

    std::array<juce::uint8, 4> bytes {};
    std::memcpy (bytes.data(), &sender.sin_addr, 4);
    from = SacnIpAddress::fromIPv4 (bytes);
    fromPort = ntohs (sender.sin_port);
    return (int) n;
}

void SacnSocket::wakeUp()
{
    if (wakePipe[1] >= 0)
    {
        const char byte = 1;
        // The write fails when the pipe is full, but then the bytes waiting in it already wake the
        // poll.
        [[maybe_unused]] const auto written = write (wakePipe[1], &byte, 1);
    }
}
