#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class Address;
class Node;

/** The follow-up of a node move: on perform and again on undo it brings the instances
    of the addresses that used the node before the move up to date
    (Controller::refreshNodeAfterMove). */
class MoveNodePost final : public UndoableOperation
{
public:
    /** Takes over the addresses: the caller's list is left empty. */
    MoveNodePost (Controller* controller, Node* node, juce::Array<Address*>& formerAddresses);
    ~MoveNodePost() override;

private:
    bool refresh();

    juce::WeakReference<Node> node;
    juce::Array<juce::WeakReference<Address>> addresses;
};
