#pragma once

#include "../QelMessage.h"

class Controller;
class Node;

/** Saves the namespace that contains a node: posted to the controller queue, it takes
    the top node of the namespace and builds its document there under the model lock,
    then hands the file write to the message thread, so that no file is written under
    the model lock. A failed write is posted to the event console as an error. */
class WriteNodeTree final : public QelMessage
{
public:
    WriteNodeTree (Controller* controller, const juce::File& file, Node* node);

    /** Writes nothing when the node has gone meanwhile. */
    bool execute() override;
    void invalidate() override {}

    /** The top node of the node's namespace: climbs while the parent list belongs to a node. */
    static Node* findTopNode (Node* node);

private:
    Controller* controller;
    juce::File file;
    juce::WeakReference<Node> node;
};
