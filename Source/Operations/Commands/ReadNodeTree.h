#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

#include <memory>

class Node;
class NodeRoot;
class ViewContextObjectCreator;

/** Adds a namespace read from a namespace file to the model's "Nodes", as an undoable
    command of the namespace window (message thread), through the controller's add
    operation of its kind (plain, MIDI or DMX). The file is read when the command is made;
    its references resolve against the open model. A file that cannot be read, or that
    holds no namespace root, makes a command that does nothing. The command owns the
    namespace while it is not in the model: before the first perform and after undo. */
class ReadNodeTree final : public UndoableOperation
{
public:
    ReadNodeTree (Controller* controller, ViewContextObjectCreator* creator, const juce::File& file);
    ~ReadNodeTree() override;

    /** The namespace root that the command adds, or null when it read none. */
    Node* getNamespaceRoot() const;

private:
    bool add();
    bool remove();

    juce::File file;
    ViewContextObjectCreator* creator;
    juce::WeakReference<Node> namespaceRoot;
    std::unique_ptr<Node> held;
};
