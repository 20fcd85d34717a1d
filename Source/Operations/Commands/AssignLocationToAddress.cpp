/*
 * Clears an address's location on perform and binds the remembered one again on undo; an address
 * that is gone is skipped.
 */
#include "AssignLocationToAddress.h"
#include "../../Model/Address.h"

AssignLocationToAddress::AssignLocationToAddress (Controller* c, Location*, Address* a)
    : UndoableOperation (c),
      address (a),
      previousLocation (a != nullptr ? a->getLocation() : nullptr)
{
    setFunctions ([this] { return unbind(); }, [this] { return rebind(); });
}

AssignLocationToAddress::~AssignLocationToAddress() = default;

bool AssignLocationToAddress::unbind()
{
    if (auto* a = address.get())
        a->setLocation (nullptr, false);

    return true;
}

bool AssignLocationToAddress::rebind()
{
    // The old location is held weakly, so if it has been deleted by now the address stays without
    // one.
    if (auto* a = address.get())
        a->setLocation (previousLocation.get(), false);

    return true;
}
