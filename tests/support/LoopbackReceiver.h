#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

/** A UDP socket on a free loopback port with room for a long burst in its receive
    buffer; each read waits at most 2 s. Plain sockets, so that it also serves tests
    built without the engine. */
class LoopbackReceiver
{
public:
    LoopbackReceiver()
    {
        fd = ::socket (AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int bytes = 8 * 1024 * 1024;

        if (::setsockopt (fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof (bytes)) != 0)
            ::setsockopt (fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof (bytes));

        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address));
        socklen_t length = sizeof (address);
        ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length);
        port = ntohs (address.sin_port);
        const timeval wait { 2, 0 };
        ::setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof (wait));
    }

    ~LoopbackReceiver() { ::close (fd); }

    LoopbackReceiver (const LoopbackReceiver&) = delete;
    LoopbackReceiver& operator= (const LoopbackReceiver&) = delete;

    /** The next datagram into the buffer: its size, or -1 when none comes for 2 s. */
    ssize_t receiveDatagram (void* buffer, size_t size) { return ::recv (fd, buffer, size, 0); }

    int port = 0;

private:
    int fd = -1;
};
