#pragma once

#include "Model/Node.h"

/** Told of the node row selected in a pick tree; keeps the last node weakly. Message
    thread. */
class Node_SelectionListener
{
public:
    virtual ~Node_SelectionListener() = default;

    /** Stores the node (may be null) and reacts to it. */
    void nodeSelected (Node* node);
    Node* getLastNode() const { return lastNode.get(); }

protected:
    virtual void reactToNode (Node* node) = 0;

private:
    juce::WeakReference<Node> lastNode;
};
