/*
 * Swaps an address between a new root node and the one it had at construction, using the same
 * setNode call both ways; a deleted address is skipped.
 */
#include "AssignNodeRootToAddress.h"
#include "../../Model/Address.h"
#include "../../Model/Node.h"

AssignNodeRootToAddress::AssignNodeRootToAddress (Controller* c, Node* r, Address* a)
    : UndoableOperation (c),
      root (r),
      previousRoot (a != nullptr ? a->getNode() : nullptr),
      address (a)
{
    setFunctions ([this] { return bind(); }, [this] { return rebind(); });
}

AssignNodeRootToAddress::~AssignNodeRootToAddress() = default;

bool AssignNodeRootToAddress::bind()
{
    if (auto* a = address.get())
        a->setNode (root.get(), true);

    return true;
}

bool AssignNodeRootToAddress::rebind()
{
    // A previous root that was deleted reads as null, which unbinds the address.
    if (auto* a = address.get())
        a->setNode (previousRoot.get(), true);

    return true;
}
