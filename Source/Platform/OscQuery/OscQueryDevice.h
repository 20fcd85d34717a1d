#pragma once

#include "OscQueryNode.h"
#include "OscQuerySignal.h"

#include <memory>
#include <string>

namespace OscQuery
{
    class MirrorProtocol;

    /** A mirrored device: owns its protocol and the node tree the protocol fills. The
        signals fire on the protocol's network thread. Destroy a device on any thread but
        that one (never from one of its own signals or callbacks). */
    class Device
    {
    public:
        Device (std::unique_ptr<MirrorProtocol> protocol, std::string name);
        ~Device();

        Device (const Device&) = delete;
        Device& operator= (const Device&) = delete;

        const std::string& getName() const { return name; }
        MirrorProtocol& getProtocol() const { return *protocol; }
        Node& getRootNode() const { return *root; }

        /** After a node (and each node below a new one) is added, in tree order. */
        Signal<Node&> onNodeCreated;
        /** Before a node (and each node below it) leaves the tree. */
        Signal<Node&> onNodeRemoving;
        Signal<Parameter&> onParameterCreated;
        Signal<Parameter&> onParameterRemoving;
        /** A known parameter received a value (stored in the parameter before this). */
        Signal<Parameter&> onMessage;
        /** A value arrived for a path the mirrored tree does not have. */
        Signal<const std::string&, const Value&> onUnhandledMessage;

    private:
        const std::string name;
        std::shared_ptr<Node> root;
        std::unique_ptr<MirrorProtocol> protocol;
    };
}
