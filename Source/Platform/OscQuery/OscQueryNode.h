#pragma once

#include "OscQueryParameter.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace OscQuery
{
    /** One node of a mirrored namespace. Nodes are shared: a node taken from
        childrenCopy stays valid after the mirror removed it. Readable from any thread;
        only the mirror changes the tree, on its network thread. */
    class Node : public std::enable_shared_from_this<Node>
    {
    public:
        Node (std::string name, std::string oscAddress);

        const std::string& getName() const { return name; }
        /** The full OSC address, "/" for the root. */
        const std::string& getOscAddress() const { return oscAddress; }

        std::string getDescription() const;
        std::optional<AccessMode> getAccessMode() const;

        std::shared_ptr<Parameter> getParameter() const;
        std::vector<std::shared_ptr<Node>> childrenCopy() const;
        std::shared_ptr<Node> findChild (const std::string& childName) const;

    private:
        friend class TreeUpdater;

        void setAttributes (std::string newDescription, std::optional<AccessMode> newAccess);
        void setParameter (std::shared_ptr<Parameter> newParameter);
        void addChild (std::shared_ptr<Node> child);
        void removeChild (const Node& child);

        const std::string name;
        const std::string oscAddress;

        mutable std::mutex mutex;
        std::string description;
        std::optional<AccessMode> accessMode;
        std::shared_ptr<Parameter> parameter;
        std::vector<std::shared_ptr<Node>> children;
    };

    /** The access mode of a node, none when the server gives none. */
    inline std::optional<AccessMode> getAccessMode (const Node& node) { return node.getAccessMode(); }
}
