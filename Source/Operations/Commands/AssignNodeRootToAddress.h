#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class Address;
class Node;

/** Binds an address to a namespace root (none unbinds it), undoably: the address's
    instances are made again for the new node; undo binds the node it had when the
    command was made. */
class AssignNodeRootToAddress final : public UndoableOperation
{
public:
    AssignNodeRootToAddress (Controller* controller, Node* root, Address* address);
    ~AssignNodeRootToAddress() override;

private:
    bool bind();
    bool rebind();

    juce::WeakReference<Node> root, previousRoot;
    juce::WeakReference<Address> address;
};
