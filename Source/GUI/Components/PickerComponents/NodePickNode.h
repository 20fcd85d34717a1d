/*
 * Declares a leaf row for one node.
 */
#pragma once

#include "PickBase.h"

class Node;

/** One namespace root offered by the namespace-root picker. */
class NodePickNode : public PickBase
{
public:
    NodePickNode (Node* node, Controller* controller);

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override;
    std::unique_ptr<juce::Component> createItemComponent() override;

    Node* getNode() const;

private:
    /* Does not keep the node alive, so callers of getNode must be ready for null after its
       deletion. */
    juce::WeakReference<Node> node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NodePickNode)
};
