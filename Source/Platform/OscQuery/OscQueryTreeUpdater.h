#pragma once

#include "OscQueryDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OscQuery
{
    /** Brings a device's tree in line with descriptions read from the server and fires
        the device's node and parameter signals for what it adds and removes. Runs on the
        mirror's network thread only. */
    class TreeUpdater
    {
    public:
        using Warn = std::function<void (const std::string&)>;

        TreeUpdater (Device& device, std::weak_ptr<ParameterObserver> observer, Limits limits, Warn warn);

        /** Makes the node at description.fullPath match the description: attributes,
            parameter and children (children the description lacks are removed). Missing
            ancestors are added as plain containers. */
        void apply (const NodeDescription& description);

        /** Removes the node at path and everything below it; the root stays. */
        void remove (const std::string& path);

        std::shared_ptr<Node> find (const std::string& path) const;

        /** Every parameter in the tree that has value callbacks. */
        std::vector<std::shared_ptr<Parameter>> parametersWithCallbacks() const;

        std::size_t getNodeCount() const { return nodeCount; }

    private:
        void update (Node& node, const NodeDescription& description);
        void updateParameter (Node& node, const NodeDescription& description);
        std::shared_ptr<Node> build (const NodeDescription& description, std::vector<std::shared_ptr<Node>>& added);
        void announceAdded (const std::vector<std::shared_ptr<Node>>& added);
        void removeChild (Node& parent, const std::shared_ptr<Node>& child);
        std::shared_ptr<Node> ensurePath (const std::string& path);

        Device& device;
        std::weak_ptr<ParameterObserver> observer;
        Limits limits;
        Warn warn;
        std::size_t nodeCount = 1;
        bool warnedAboutLimit = false;
    };
}
