/*
 * Passes datagrams from one UDP socket to another on a single thread. stop sets a flag that the
 * loop reads between receives, joins the thread and only then frees the sockets the loop uses.
 */
#include "RawForwarder.h"

#include <algorithm>
#include <sys/socket.h>

namespace
{
    // QEL's sockets ask for at least 64 KiB, never less than the system's default.
    void sizeLikeQel (UdpSocket& socket)
    {
        socket.setReceiveBuffer (std::max (65536, socket.getReceiveBuffer()));
    }
}

RawForwarder::~RawForwarder()
{
    stop();
}

bool RawForwarder::start (int inPort, int outPort, std::string& problem)
{
    if (! UdpSocket::openForwarding (in, out, inPort, outPort, problem))
        return false;

    sizeLikeQel (*in);
    // Without a timeout an idle receive would never come back to look at the flag, and stop would
    // hang in join.
    in->setReceiveTimeout (50);
    stopping = false;
    thread = std::thread ([this] { run(); });
    return true;
}

void RawForwarder::stop()
{
    // Also fine before start or a second time: the thread is then not joinable and the pointers
    // are already empty.
    stopping = true;

    if (thread.joinable())
        thread.join();

    in.reset();
    out.reset();
}

void RawForwarder::run()
{
    char datagram[65536];

    while (! stopping.load (std::memory_order_relaxed))
    {
        const int size = in->receive (datagram, sizeof (datagram));

        if (size > 0)
            out->send (datagram, size);
    }
}
