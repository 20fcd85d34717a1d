/*
 * Stores the selected node before reacting to it, so reactToNode can already read it through
 * getLastNode.
 */
#include "Node_SelectionListener.h"

void Node_SelectionListener::nodeSelected (Node* node)
{
    lastNode = node;
    reactToNode (node);
}
