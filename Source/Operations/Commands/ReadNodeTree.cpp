#include "ReadNodeTree.h"

#include "../ReadModel.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

ReadNodeTree::ReadNodeTree (Controller* c, ViewContextObjectCreator* vcoCreator, const juce::File& f)
    : UndoableOperation (c), file (f), creator (vcoCreator)
{
    ReadModel reader (c, creator);
    auto read = reader.readNodeTreeFile (file, ProjectFormat::namespaceFile);

    // MIDI namespace roots are kept the same way once their class exists.
    if (auto* root = dynamic_cast<NodeRoot*> (read.get()))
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
        const juce::ScopedLock modelLock (getController()->getModelLock());
        held.reset();
    }
}

NodeRoot* ReadNodeTree::getNamespaceRoot() const
{
    return namespaceRoot.get();
}

bool ReadNodeTree::add()
{
    auto* root = namespaceRoot.get();

    if (root == nullptr || held == nullptr)
        return true;

    held.release();   // the model owns it from here
    getController()->addNodeRoot (root, -1);
    return true;
}

bool ReadNodeTree::remove()
{
    auto* root = namespaceRoot.get();

    if (root == nullptr || held != nullptr)
        return true;

    getController()->removeNode (root);
    held.reset (root);
    return true;
}
