/*
 * Makes an OSC or DMX address, gives it a free node root of the matching namespace, and moves it
 * under its parent and back out. The held pointer owns the child outside the model, and the weak
 * reference finds it again for remove.
 */
#include "AddAddressChild.h"
#include "../../Model/Address.h"
#include "../../Model/Addresses/DmxAddress.h"
#include "../../Model/Addresses/OscAddress.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"

AddAddressChild::AddAddressChild (Controller* c, Address* p, int addressType)
    : UndoableOperation (c), parent (p)
{
    auto* checker = c->getModelChecker();

    if (addressType == Address::oscAddress)
    {
        auto osc = std::make_unique<OscAddress> ("Address", c, true);

        if (checker != nullptr)
            osc->setNode (checker->findFreeNodeRoot (Node::plainNamespace, 3), false);

        held = std::move (osc);
    }
    else if (addressType == Address::dmxAddress)
    {
        auto dmx = std::make_unique<DmxAddress> ("DMX Address", c, true);

        if (checker != nullptr)
            dmx->setNode (checker->findFreeNodeRoot (Node::dmxNamespace, 3), false);

        held = std::move (dmx);
    }

    // Any other type leaves held empty, so child is null and add and remove do nothing.
    child = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddAddressChild::~AddAddressChild() = default;

Address* AddAddressChild::getChild() const { return child.get(); }

bool AddAddressChild::add()
{
    // When the parent has been deleted the child stays held, and add still returns true.
    if (held != nullptr && parent.get() != nullptr)
        getController()->addAddress (held.release(), parent.get(), index);

    return true;
}

bool AddAddressChild::remove()
{
    if (auto* a = child.get(); a != nullptr && held == nullptr)
    {
        index = getController()->removeAddress (a);
        held.reset (a);
    }

    return true;
}
