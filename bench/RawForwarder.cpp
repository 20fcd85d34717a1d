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
    in = std::make_unique<UdpSocket>();
    out = std::make_unique<UdpSocket>();

    if (! in->bind (inPort))
    {
        problem = "cannot bind port " + std::to_string (inPort);
        return false;
    }

    if (! out->connect (outPort))
    {
        problem = "cannot address port " + std::to_string (outPort);
        return false;
    }

    sizeLikeQel (*in);
    in->setReceiveTimeout (50);
    stopping = false;
    thread = std::thread ([this] { run(); });
    return true;
}

void RawForwarder::stop()
{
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
