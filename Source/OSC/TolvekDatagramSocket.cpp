/*
 * Sends and receives IPv4 datagrams with Linux socket calls, several per call where possible.
 * write() and writeAll() go through resolve(), which may block on a name lookup and keeps the last
 * address found; writeWithoutWaiting() only uses that kept address. Nothing here locks it, so
 * writes on one socket must not overlap, which OscSender's Writer ensures with its mutex and
 * writing flag. A reader waits in waitUntilReadable() and then drains the socket with
 * readAllWaiting().
 */
#include "TolvekDatagramSocket.h"
#include "WakeUpPipe.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/udp.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    int readDefault (int option)
    {
        // A fresh socket still has the system's own buffer sizes. If none can be opened the size
        // stays 0, and the constructor's minimum applies.
        const int scratch = ::socket (AF_INET, SOCK_DGRAM, 0);
        int size = 0;
        socklen_t length = sizeof (size);

        if (scratch >= 0)
        {
            ::getsockopt (scratch, SOL_SOCKET, option, &size, &length);
            ::close (scratch);
        }

        return size;
    }

    int systemDefaultBufferSize (int option)
    {
        // Measured once per process, on first use, and then shared by the sockets created later.
        static const int receive = readDefault (SO_RCVBUF);
        static const int send = readDefault (SO_SNDBUF);
        return option == SO_RCVBUF ? receive : send;
    }
}

TolvekDatagramSocket::TolvekDatagramSocket (bool canBroadcast)
    : socket (canBroadcast)
{
    const int fd = getRawSocketHandle();

    if (fd < 0)
        return;

    // Not handed to child processes: a port must be free again as soon as its socket closes.
    ::fcntl (fd, F_SETFD, ::fcntl (fd, F_GETFD) | FD_CLOEXEC);

    for (int option : { SO_RCVBUF, SO_SNDBUF })
    {
        // Keeps a system default above 65536 and raises a smaller one: 212992 stays, 32768 becomes
        // 65536.
        const int size = juce::jmax (65536, systemDefaultBufferSize (option));
        ::setsockopt (fd, SOL_SOCKET, option, &size, sizeof (size));
    }

    setAddressReuse (true);
}

void TolvekDatagramSocket::setReceiveBufferLimit (int bytes)
{
    const int fd = getRawSocketHandle();
    // The limit is only ever raised. A reported 425984 counts as 212992, so a request for 200000
    // changes nothing, while one for 1000000 is passed on.
    int current = 0;
    socklen_t length = sizeof (current);

    // The system reports twice what was asked (its bookkeeping included).
    if (fd < 0 || ::getsockopt (fd, SOL_SOCKET, SO_RCVBUF, &current, &length) != 0 || current / 2 >= bytes)
        return;

    // The system caps it at its own limit (net.core.rmem_max).
    ::setsockopt (fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof (bytes));
}

bool TolvekDatagramSocket::setAddressReuse (bool enabled)
{
    const int fd = getRawSocketHandle();
    const int flag = enabled ? 1 : 0;
    return fd >= 0 && ::setsockopt (fd, SOL_SOCKET, SO_REUSEADDR, &flag, sizeof (flag)) == 0;
}

bool TolvekDatagramSocket::resolve (const juce::String& host, int port)
{
    if (resolvedPort == port && resolvedPort >= 0 && resolvedHost == host)
        return true;

    // Forgets the old address before trying, so a failed lookup leaves nothing that
    // writeWithoutWaiting() could send to. Failures are not remembered: the next call looks the
    // name up again.
    resolvedPort = -1;

    if (! juce::isPositiveAndBelow (port, 65536))
        return false;

    addrinfo hints {};
    // Restricting the lookup to IPv4 gives the first result the address layout that the copy below
    // expects.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;

    if (::getaddrinfo (host.toRawUTF8(), juce::String (port).toRawUTF8(), &hints, &found) != 0 || found == nullptr)
        return false;

    std::memcpy (&resolvedAddress, found->ai_addr, sizeof (resolvedAddress));
    ::freeaddrinfo (found);
    resolvedHost = host;
    // A port of 0 or more marks the kept address as valid, so it is set only once the address and
    // host are in place.
    resolvedPort = port;
    return true;
}

int TolvekDatagramSocket::write (const juce::String& host, int port, const void* data, int numBytes)
{
    const int fd = getRawSocketHandle();

    if (fd < 0 || numBytes < 0 || ! resolve (host, port))
        return -1;

    return static_cast<int> (::sendto (fd, data, static_cast<size_t> (numBytes), 0,
                                       reinterpret_cast<const sockaddr*> (&resolvedAddress), sizeof (resolvedAddress)));
}

// Returns how many datagrams were dealt with, including those the system refused, so it is no
// proof of delivery. It is 0 when the host cannot be resolved, and then the whole batch is lost.
int TolvekDatagramSocket::writeAll (const juce::String& host, int port, const Datagram* datagrams, int count)
{
    const int fd = getRawSocketHandle();

    if (fd < 0 || count <= 0 || ! resolve (host, port))
        return 0;

    // Consecutive datagrams of one size leave in one system call and one trip through
    // the stack, which cuts them into the same datagrams again (UDP segmentation
    // offload); the others one per header. Where the system refuses the offload, it is
    // given up for this socket and the datagrams go one by one.
    constexpr int maxAtOnce = 64, maxSegments = 64, maxSegmentedBytes = 60000;
    constexpr size_t controlSize = CMSG_SPACE (sizeof (std::uint16_t));
    mmsghdr headers[maxAtOnce];
    iovec pieces[maxAtOnce];
    int runLengths[maxAtOnce];
    alignas (cmsghdr) char controls[maxAtOnce][controlSize];
    int written = 0;

    while (written < count)
    {
        const int n = juce::jmin (maxAtOnce, count - written);
        int numHeaders = 0;

        for (int i = 0; i < n;)
        {
            const auto& first = datagrams[written + i];
            const int size = juce::jmax (0, first.size);
            int run = 1;

            // Sizes 100, 100, 100, 40, 40 give runs of 3 and 2, hence two headers. The byte limit
            // ends a run of 1024-byte datagrams at 58 (59392 bytes), as a 59th would make 60416.
            if (segmentOffload && size > 0)
                while (i + run < n && run < maxSegments && (run + 1) * size <= maxSegmentedBytes
                       && datagrams[written + i + run].size == size)
                    ++run;

            for (int k = 0; k < run; ++k)
            {
                const auto& d = datagrams[written + i + k];
                pieces[i + k] = { const_cast<void*> (d.data), static_cast<size_t> (juce::jmax (0, d.size)) };
            }

            auto& h = headers[numHeaders];
            h = {};
            h.msg_hdr.msg_name = &resolvedAddress;
            h.msg_hdr.msg_namelen = sizeof (resolvedAddress);
            h.msg_hdr.msg_iov = &pieces[i];
            h.msg_hdr.msg_iovlen = static_cast<size_t> (run);

            if (run > 1)
            {
                // The control message tells the system the segment size at which to cut the joined
                // pieces back into datagrams.
                h.msg_hdr.msg_control = controls[numHeaders];
                h.msg_hdr.msg_controllen = controlSize;
                auto* c = CMSG_FIRSTHDR (&h.msg_hdr);
                c->cmsg_level = SOL_UDP;
                c->cmsg_type = UDP_SEGMENT;
                c->cmsg_len = CMSG_LEN (sizeof (std::uint16_t));
                const auto segment = static_cast<std::uint16_t> (size);
                std::memcpy (CMSG_DATA (c), &segment, sizeof (segment));
            }

            runLengths[numHeaders++] = run;
            i += run;
        }

        // The result counts headers, not datagrams: with runs of 3 and 2, a result of 1 moves
        // written on by 3, and the next round begins with the run of 2.
        const int sent = ::sendmmsg (fd, headers, static_cast<unsigned> (numHeaders), 0);

        if (sent < 0 && errno == EINTR)
            continue;

        // sendmmsg fails as a whole only when its first header fails, so the offload is blamed
        // only if that header was a run of several.
        if (sent < 0 && runLengths[0] > 1 && (errno == EIO || errno == EINVAL || errno == ENOPROTOOPT || errno == EOPNOTSUPP))
        {
            segmentOffload = false;   // these go again, one by one
            continue;
        }

        // A header the system refuses is lost, as a failed write is; the rest go on.
        for (int h = 0; h < juce::jmax (1, sent); ++h)
            written += runLengths[h];
    }

    return written;
}

TolvekDatagramSocket::QuickWrite TolvekDatagramSocket::writeWithoutWaiting (const juce::String& host, int port,
                                                                            const void* data, int numBytes)
{
    const int fd = getRawSocketHandle();

    // A lookup could block, so an address not yet resolved for this host and port is left to a
    // caller that may wait.
    if (fd < 0 || numBytes < 0 || resolvedPort < 0 || resolvedPort != port || resolvedHost != host)
        return QuickWrite::wouldWait;

    for (;;)
    {
        const auto n = ::sendto (fd, data, static_cast<size_t> (numBytes), MSG_DONTWAIT,
                                 reinterpret_cast<const sockaddr*> (&resolvedAddress), sizeof (resolvedAddress));

        // Errors other than a full buffer or an interruption also count as written: the datagram
        // is lost, and queueing it again would only repeat the failure.
        if (n >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return QuickWrite::written;

        if (errno != EINTR)
            return QuickWrite::wouldWait;
    }
}

// Needs room for the smaller of maxCount and 64 datagrams in buffers, bufferBytes apart, and as
// many entries in sizes. Returns 0 when nothing is waiting and -1 on failure.
int TolvekDatagramSocket::readAllWaiting (char* buffers, int bufferBytes, int maxCount, int* sizes)
{
    constexpr int maxAtOnce = 64;
    const int fd = getRawSocketHandle();

    if (fd < 0 || buffers == nullptr || bufferBytes < 0 || maxCount <= 0)
        return -1;

    const int count = juce::jmin (maxCount, maxAtOnce);
    mmsghdr headers[maxAtOnce];
    iovec pieces[maxAtOnce];

    for (int i = 0; i < count; ++i)
    {
        // A datagram longer than bufferBytes is cut to that length, and its reported size is the
        // cut one.
        pieces[i] = { buffers + static_cast<size_t> (i) * static_cast<size_t> (bufferBytes), static_cast<size_t> (bufferBytes) };
        headers[i] = {};
        headers[i].msg_hdr.msg_iov = &pieces[i];
        headers[i].msg_hdr.msg_iovlen = 1;
    }

    for (;;)
    {
        const int n = ::recvmmsg (fd, headers, static_cast<unsigned> (count), MSG_DONTWAIT, nullptr);

        if (n >= 0)
        {
            for (int i = 0; i < n; ++i)
                sizes[i] = static_cast<int> (headers[i].msg_len);

            return n;
        }

        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;

        if (errno != EINTR)
            return -1;
    }
}

TolvekDatagramSocket::WaitResult TolvekDatagramSocket::waitUntilReadable (int timeoutMs, const WakeUpPipe* wakeUp)
{
    const int fd = getRawSocketHandle();

    if (fd < 0)
        return WaitResult::failed;

    // poll() ignores a negative handle, so waiting without a wake-up pipe needs no separate path.
    pollfd entries[2] = { { fd, POLLIN, 0 }, { wakeUp != nullptr ? wakeUp->getReadHandle() : -1, POLLIN, 0 } };
    const int ready = ::poll (entries, 2, timeoutMs);

    // An interrupting signal is reported as a time-out, so the caller can simply wait again.
    if (ready < 0)
        return errno == EINTR ? WaitResult::timedOut : WaitResult::failed;

    if (ready == 0)
        return WaitResult::timedOut;

    // Tested before the socket, so steady traffic cannot hide a wake-up. The pipe is not emptied
    // here.
    if ((entries[1].revents & POLLIN) != 0)
        return WaitResult::woken;

    if ((entries[0].revents & POLLIN) != 0)
        return WaitResult::readable;

    // Reached when poll() reports only error conditions, such as a closed handle.
    return WaitResult::failed;
}
