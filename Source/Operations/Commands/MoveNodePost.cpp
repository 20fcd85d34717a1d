/*
 * Keeps weak references to a moved node and its former addresses, and has the controller refresh
 * the node with those still alive. Do and undo run the same refresh.
 */
#include "MoveNodePost.h"
#include "../../Model/Address.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

MoveNodePost::MoveNodePost (Controller* c, Node* n, juce::Array<Address*>& formerAddresses)
    : UndoableOperation (c),
      node (n)
{
    for (auto* a : formerAddresses)
        addresses.add (a);

    // The caller's array is emptied: its entries now live on here as weak references.
    formerAddresses.clear();
    setFunctions ([this] { return refresh(); }, [this] { return refresh(); });
}

MoveNodePost::~MoveNodePost() = default;

bool MoveNodePost::refresh()
{
    // Addresses deleted for good since the move are left out.
    juce::Array<Address*> live;

    for (auto& a : addresses)
        if (auto* address = a.get())
            live.add (address);

    if (auto* c = getController())
        c->refreshNodeAfterMove (node.get(), live);

    return true;
}
