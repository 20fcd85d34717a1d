#include "AssignAddressToListener.h"

AssignAddressToListener::AssignAddressToListener (Controller* c, Address::Listener* t, Address* a)
    : UndoableOperation (c),
      target (t),
      targetComponent (dynamic_cast<Comp::Component*> (t)),
      address (a),
      previousAddress (t != nullptr ? t->getTargetAddress() : nullptr)
{
    // Without a component to follow, the command could not tell that its target is gone.
    jassert (t == nullptr || targetComponent != nullptr);

    setFunctions ([this] { return assign (address.get()); },
                  [this] { return assign (previousAddress.get()); });
}

AssignAddressToListener::~AssignAddressToListener() = default;

bool AssignAddressToListener::assign (Address* a)
{
    if (targetComponent != nullptr && target->getTargetAddress() != a)
        target->setAddress (a);

    return true;
}
