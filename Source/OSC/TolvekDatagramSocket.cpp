#include "TolvekDatagramSocket.h"
#include "WakeUpPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    int readDefault (int option)
    {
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
        const int size = juce::jmax (65536, systemDefaultBufferSize (option));
        ::setsockopt (fd, SOL_SOCKET, option, &size, sizeof (size));
    }

    setAddressReuse (true);
}

bool TolvekDatagramSocket::setAddressReuse (bool enabled)
{
    const int fd = getRawSocketHandle();
    const int flag = enabled ? 1 : 0;
    return fd >= 0 && ::setsockopt (fd, SOL_SOCKET, SO_REUSEADDR, &flag, sizeof (flag)) == 0;
}

TolvekDatagramSocket::WaitResult TolvekDatagramSocket::waitUntilReadable (int timeoutMs, const WakeUpPipe* wakeUp)
{
    const int fd = getRawSocketHandle();

    if (fd < 0)
        return WaitResult::failed;

    pollfd entries[2] = { { fd, POLLIN, 0 }, { wakeUp != nullptr ? wakeUp->getReadHandle() : -1, POLLIN, 0 } };
    const int ready = ::poll (entries, 2, timeoutMs);

    if (ready < 0)
        return errno == EINTR ? WaitResult::timedOut : WaitResult::failed;

    if (ready == 0)
        return WaitResult::timedOut;

    if ((entries[1].revents & POLLIN) != 0)
        return WaitResult::woken;

    if ((entries[0].revents & POLLIN) != 0)
        return WaitResult::readable;

    return WaitResult::failed;
}
