/*
 * Reads a namespace file while the command is being constructed, then moves the resulting root
 * between the command and the model. The held pointer is both owner and state flag: set means out
 * of the model, null means in it or nothing read. Perform and undo test it first, so a repeated
 * call changes nothing.
 */
#include "ReadNodeTree.h"

#include "../ReadModel.h"
#include "../../Model/Namespaces/DmxNodeRoot.h"
#include "../../Model/Namespaces/MidiNodeRoot.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

ReadNodeTree::ReadNodeTree (Controller* c, ViewContextObjectCreator* vcoCreator, const juce::File& f)
    : UndoableOperation (c), file (f), creator (vcoCreator)
{
    ReadModel reader (c, creator);
    auto read = reader.readNodeTreeFile (file, ProjectFormat::namespaceFile);

    auto* root = dynamic_cast<Node*> (read.get());

    // A node that is no namespace root stays in read and is deleted when the constructor ends;
    // both functions then find no root and do nothing.
    if (root != nullptr && (dynamic_cast<NodeRoot*> (root) != nullptr || dynamic_cast<MidiNodeRoot*> (root) != nullptr
                            || dynamic_cast<DmxNodeRoot*> (root) != nullptr))
    {
        namespaceRoot = root;
        held.reset (root);
        read.release();
    }

    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

ReadNodeTree::~ReadNodeTree()
{
    if (held != nullptr)
    {
        // Deleting nodes needs the model lock even when they are outside the model.
        const juce::ScopedLock modelLock (getController()->getModelLock());
        held.reset();
    }
}

Node* ReadNodeTree::getNamespaceRoot() const
{
    return namespaceRoot.get();
}

bool ReadNodeTree::add()
{
    auto* root = namespaceRoot.get();

    if (root == nullptr || held == nullptr)
        return true;

    held.release();   // the model owns it from here
    auto* c = getController();

    if (auto* plain = dynamic_cast<NodeRoot*> (root))
        c->addNodeRoot (plain, -1);
    else if (auto* midi = dynamic_cast<MidiNodeRoot*> (root))
        c->addMidiNodeRoot (midi, -1);
    else if (auto* dmx = dynamic_cast<DmxNodeRoot*> (root))
        c->addDmxNodeRoot (dmx, -1);

    return true;
}

bool ReadNodeTree::remove()
{
    auto* root = namespaceRoot.get();

    if (root == nullptr || held != nullptr)
        return true;

    getController()->removeNode (root);
    // Owned again only after the controller has detached it, so the destructor or a redo can deal
    // with it.
    held.reset (root);
    return true;
}
