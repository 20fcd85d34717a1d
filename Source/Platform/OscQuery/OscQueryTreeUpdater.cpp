/*
 * Reconciles the device's node tree with descriptions by path: update, build and removeChild make
 * the changes recursively and emit the device's signals. New subtrees are built detached, attached
 * to their parent and only then announced, while nodes that go are announced before they are
 * detached, so slots can find the node in the tree in both cases. nodeCount starts at 1 for the
 * root, goes up in build and down in removeChild; changing the tree by another route would break
 * the node limit.
 */
#include "OscQueryTreeUpdater.h"

namespace OscQuery
{
    namespace
    {
        // Skips the first character as the leading slash: "/a/b" gives "a" and "b", while "/"
        // gives no parts, which makes find return the root.
        std::vector<std::string> splitPath (const std::string& path)
        {
            std::vector<std::string> parts;
            std::size_t start = 1;
            while (start < path.size())
            {
                auto end = path.find ('/', start);
                if (end == std::string::npos)
                    end = path.size();
                parts.push_back (path.substr (start, end - start));
                start = end + 1;
            }
            return parts;
        }

        void collect (const std::shared_ptr<Node>& node, std::vector<std::shared_ptr<Node>>& out)
        {
            out.push_back (node);
            for (auto& child : node->childrenCopy())
                collect (child, out);
        }
    }

    TreeUpdater::TreeUpdater (Device& d, std::weak_ptr<ParameterObserver> o, Limits l, Warn w)
        : device (d), observer (std::move (o)), limits (l), warn (std::move (w))
    {
    }

    std::shared_ptr<Node> TreeUpdater::find (const std::string& path) const
    {
        auto node = device.getRootNode().shared_from_this();
        for (auto& part : splitPath (path))
        {
            node = node->findChild (part);
            if (node == nullptr)
                return nullptr;
        }
        return node;
    }

    void TreeUpdater::apply (const NodeDescription& description)
    {
        // The path "/" is always found, so the code below handles nodes that need a parent.
        if (auto existing = find (description.fullPath))
        {
            update (*existing, description);
            return;
        }

        // Cuts at the last slash: "/a/b" gives "/a", and "/a" gives an empty string, which stands
        // for the root.
        auto parentPath = description.fullPath.substr (0, description.fullPath.rfind ('/'));
        auto parent = ensurePath (parentPath.empty() ? "/" : parentPath);
        if (parent == nullptr)
            return;

        std::vector<std::shared_ptr<Node>> added;
        if (auto node = build (description, added))
        {
            parent->addChild (node);
            announceAdded (added);
        }
    }

    void TreeUpdater::remove (const std::string& path)
    {
        if (path == "/")
            return;
        auto node = find (path);
        if (node == nullptr)
            return;
        auto parentPath = path.substr (0, path.rfind ('/'));
        if (auto parent = find (parentPath.empty() ? "/" : parentPath))
            removeChild (*parent, node);
    }

    // Gives a snapshot: other threads may add or remove callbacks during the walk or after it.
    std::vector<std::shared_ptr<Parameter>> TreeUpdater::parametersWithCallbacks() const
    {
        std::vector<std::shared_ptr<Node>> nodes;
        collect (device.getRootNode().shared_from_this(), nodes);
        std::vector<std::shared_ptr<Parameter>> result;
        for (auto& node : nodes)
            if (auto parameter = node->getParameter())
                if (parameter->getCallbackCount() > 0)
                    result.push_back (parameter);
        return result;
    }

    void TreeUpdater::update (Node& node, const NodeDescription& description)
    {
        node.setAttributes (description.description, description.accessMode);
        updateParameter (node, description);

        // Removal comes before addition so that dropped nodes make room under limits.maxNodes for
        // new ones. The loop runs over a copy because removeChild changes the child list.
        for (auto& child : node.childrenCopy())
        {
            bool kept = false;
            for (auto& wanted : description.children)
                kept = kept || wanted.name == child->getName();
            if (! kept)
                removeChild (node, child);
        }

        for (auto& wanted : description.children)
        {
            if (auto existing = node.findChild (wanted.name))
            {
                update (*existing, wanted);
                continue;
            }
            std::vector<std::shared_ptr<Node>> added;
            if (auto child = build (wanted, added))
            {
                node.addChild (child);
                announceAdded (added);
            }
        }
    }

    void TreeUpdater::updateParameter (Node& node, const NodeDescription& description)
    {
        auto current = node.getParameter();
        auto& wanted = description.parameter;

        // Type and type tag are const in Parameter, so the object can be kept, along with its
        // callbacks, only when both match. If an integer parameter turns floating, a new object
        // replaces it and the callbacks stay behind on the old one.
        if (current != nullptr && wanted.has_value() && current->getValueType() == wanted->type
            && current->getTypeTag() == wanted->typeTag)
        {
            current->apply (*wanted);
            return;
        }

        if (current != nullptr)
        {
            // Emitted before the node lets go of the parameter, so slots can still reach it
            // through the node.
            device.onParameterRemoving.emit (*current);
            node.setParameter (nullptr);
        }

        if (wanted.has_value())
        {
            auto parameter = std::make_shared<Parameter> (node.weak_from_this(), node.getOscAddress(), *wanted);
            // Set before the node hands the parameter out, so the observer also hears of a
            // callback added by an onParameterCreated slot.
            parameter->setObserver (observer);
            node.setParameter (parameter);
            device.onParameterCreated.emit (*parameter);
        }
    }

    std::shared_ptr<Node> TreeUpdater::build (const NodeDescription& description, std::vector<std::shared_ptr<Node>>& added)
    {
        // The root counts too: with maxNodes at 3, two nodes fit below it and the next is refused.
        // The flag keeps a large description from repeating the warning for every refused node.
        if (nodeCount >= limits.maxNodes)
        {
            if (! warnedAboutLimit)
                warn ("the mirrored tree holds " + std::to_string (limits.maxNodes) + " nodes; further nodes are left out");
            warnedAboutLimit = true;
            return nullptr;
        }

        auto node = std::make_shared<Node> (description.name, description.fullPath);
        ++nodeCount;
        node->setAttributes (description.description, description.accessMode);
        if (description.parameter.has_value())
        {
            auto parameter = std::make_shared<Parameter> (node, node->getOscAddress(), *description.parameter);
            parameter->setObserver (observer);
            node->setParameter (parameter);
        }
        // Recorded before its children are built, so announceAdded reports a parent ahead of what
        // it holds.
        added.push_back (node);

        // A child refused by the limit is skipped while its parent stays, so a subtree can come
        // out partial.
        for (auto& childDescription : description.children)
            if (auto child = build (childDescription, added))
                node->addChild (child);
        return node;
    }

    void TreeUpdater::announceAdded (const std::vector<std::shared_ptr<Node>>& added)
    {
        for (auto& node : added)
        {
            device.onNodeCreated.emit (*node);
            if (auto parameter = node->getParameter())
                device.onParameterCreated.emit (*parameter);
        }
    }

    void TreeUpdater::removeChild (Node& parent, const std::shared_ptr<Node>& child)
    {
        std::vector<std::shared_ptr<Node>> removed;
        collect (child, removed);
        for (auto& node : removed)
        {
            if (auto parameter = node->getParameter())
                device.onParameterRemoving.emit (*parameter);
            device.onNodeRemoving.emit (*node);
        }
        parent.removeChild (*child);
        // The cap keeps the root counted and the unsigned count from wrapping: 10 nodes less 3
        // removed gives 7, and the result never falls below 1.
        nodeCount -= std::min (nodeCount - 1, removed.size());
        // There is room again, so reaching the limit once more deserves a new warning.
        warnedAboutLimit = false;
    }

    // Attaches and announces each missing level before going deeper, so ancestors already made
    // stay in the tree when the limit stops a later one and null is returned.
    std::shared_ptr<Node> TreeUpdater::ensurePath (const std::string& path)
    {
        auto node = device.getRootNode().shared_from_this();
        std::string address;
        for (auto& part : splitPath (path))
        {
            address += "/" + part;
            auto child = node->findChild (part);
            if (child == nullptr)
            {
                // Carries no parameter or children; a later apply for this path finds the node and
                // fills it in through update.
                NodeDescription container;
                container.name = part;
                container.fullPath = address;
                std::vector<std::shared_ptr<Node>> added;
                child = build (container, added);
                if (child == nullptr)
                    return nullptr;
                node->addChild (child);
                announceAdded (added);
            }
            node = child;
        }
        return node;
    }
}
