/*
 * Guards the changeable state of one tree node with that node's own mutex, while the name and
 * address are fixed at construction. Getters hand out copies taken under the lock, so a reader
 * never holds a reference into state that the updater is changing. The private setters, reached
 * through the friend declaration, lock the same mutex for each single change.
 */
#include "OscQueryNode.h"

#include <algorithm>

namespace OscQuery
{
    Node::Node (std::string n, std::string address) : name (std::move (n)), oscAddress (std::move (address)) {}

    std::string Node::getDescription() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return description;
    }

    std::optional<AccessMode> Node::getAccessMode() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return accessMode;
    }

    std::shared_ptr<Parameter> Node::getParameter() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return parameter;
    }

    std::vector<std::shared_ptr<Node>> Node::childrenCopy() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return children;
    }

    std::shared_ptr<Node> Node::findChild (const std::string& childName) const
    {
        std::lock_guard<std::mutex> lock (mutex);
        // The child's name is read without the child's mutex, which is fine because it is const.
        for (auto& child : children)
            if (child->name == childName)
                return child;
        return nullptr;
    }

    void Node::setAttributes (std::string newDescription, std::optional<AccessMode> newAccess)
    {
        std::lock_guard<std::mutex> lock (mutex);
        description = std::move (newDescription);
        accessMode = newAccess;
    }

    void Node::setParameter (std::shared_ptr<Parameter> newParameter)
    {
        std::lock_guard<std::mutex> lock (mutex);
        parameter = std::move (newParameter);
    }

    void Node::addChild (std::shared_ptr<Node> child)
    {
        std::lock_guard<std::mutex> lock (mutex);
        children.push_back (std::move (child));
    }

    void Node::removeChild (const Node& child)
    {
        std::lock_guard<std::mutex> lock (mutex);
        // Matches by identity, not by name, and does nothing when the node is not a child here.
        // Only this list's reference is dropped.
        children.erase (std::remove_if (children.begin(), children.end(), [&] (auto& c) { return c.get() == &child; }),
                        children.end());
    }
}
