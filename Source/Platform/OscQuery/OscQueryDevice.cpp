/*
 * Ties a protocol to the node tree and signals it fills: attached once the members exist, and
 * stopped before any of them is destroyed.
 */
#include "OscQueryDevice.h"

#include "OscQueryMirrorProtocol.h"

namespace OscQuery
{
    Device::Device (std::unique_ptr<MirrorProtocol> p, std::string n)
        : name (std::move (n)), root (std::make_shared<Node> ("", "/")), protocol (std::move (p))
    {
        if (protocol == nullptr)
            throw Error ("a device needs a protocol");
        protocol->attach (*this);
    }

    Device::~Device()
    {
        // Called from another thread, this waits for the network thread to end, so no handler can
        // touch the tree or signals during their destruction.
        protocol->stop();
        protocol.reset();
    }
}
