#pragma once

#include "../QelMessage.h"

class Controller;
class Node;

/** Saves the namespace that contains a node. Posted to the controller queue, it runs
    after the controller work queued before it (node operations among them) and hands the
    save to the message thread: there the namespace's top node is written under the model
    lock (view-context objects belong to the message thread), and the file after the lock
    is released. A failed write is posted to the event console as an error. */
class WriteNodeTree final : public QelMessage
{
public:
    WriteNodeTree (Controller* controller, const juce::File& file, Node* node);

    bool execute() override;
    void invalidate() override {}


private:
    /** Builds and writes the file now; writes nothing when the node has gone. */
    static bool save (Controller* controller, const juce::File& file, const juce::WeakReference<Node>& node);

    Controller* controller;
    juce::File file;
    juce::WeakReference<Node> node;
};
