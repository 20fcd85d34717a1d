/*
 * Ties a picker row to a node held weakly: once the node is gone, getNode returns null and the
 * unique name, read under the model lock, is empty.
 */
#include "NodePickNode.h"

#include "Model/Node.h"
#include "Node_Pick_NodeComponent.h"

NodePickNode::NodePickNode (Node* n, Controller* c) : PickBase (c), node (n) {}

Node* NodePickNode::getNode() const { return node.get(); }

juce::String NodePickNode::getUniqueName() const
{
    const juce::ScopedLock sl (controller->getModelLock());
    auto* n = node.get();
    return n != nullptr ? n->getName() : juce::String();
}

std::unique_ptr<juce::Component> NodePickNode::createItemComponent()
{
    return std::make_unique<Node_Pick_NodeComponent> (this, node.get(), controller);
}
