#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

#include <memory>

class Address;
class Node;

/** The undoable creation or deletion of a namespace node: a new namespace root (OSC,
    MIDI or DMX), a new child under a node, or the deletion of a node with its subtree.

    perform and undo only post the work to the controller thread, which matches incoming
    messages against the nodes. The posted work shares the command's state, so a command
    whose undo step is dropped while its work still waits in the queue leaves that work
    whole; the state (and a node it holds) goes with the last of them. */
class NodeOperation final : public UndoableOperation
{
public:
    enum NamespaceKind { noNamespace = 0, oscNamespace = 1, midiNamespace = 2, dmxNamespace = 3 };
    enum OperationKind { createNode = 1, deleteNode = 2 };

    /** Creates a namespace root of the kind (1 OSC, 2 MIDI, 3 DMX; others make nothing). */
    NodeOperation (Controller* controller, int namespaceKind);
    /** Kind 2 deletes the node; any other kind creates a child under it. */
    NodeOperation (Controller* controller, int operationKind, Node* node);
    ~NodeOperation() override;

private:
    struct State;

    void defineCreateLambda();
    void defineDeleteLambda();
    void installPosting();
    void post (const Function& work);

    std::shared_ptr<State> state;
    Function createFunction, deleteFunction;

    JUCE_DECLARE_NON_COPYABLE (NodeOperation)
};
