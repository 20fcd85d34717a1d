#include "DeleteAddress.h"
#include "HeldObjects.h"
#include "../../Model/Address.h"
#include "../../Program/Controller.h"

namespace
{
    Address* parentAddressOf (Address* address)
    {
        auto* list = address != nullptr ? address->getParent() : nullptr;
        return list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;
    }
}

DeleteAddress::DeleteAddress (Controller* c, Address* a)
    : UndoableOperation (c),
      address (a)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteAddress::~DeleteAddress() = default;

bool DeleteAddress::remove()
{
    auto* c = getController();
    auto* a = address.get();

    // Only an address its list holds can be taken out (a removed one still names its parent).
    if (c == nullptr || a == nullptr || held != nullptr || a->getParent() == nullptr
        || a->getParent()->indexOfChild (a) < 0)
        return true;

    formerParent = parentAddressOf (a);
    const int at = c->removeAddress (a);

    // Only what the model gave up becomes the command's.
    if (at < 0)
        return true;

    index = at;
    held.reset (a);
    return true;
}

bool DeleteAddress::restore()
{
    auto* c = getController();

    if (c == nullptr || held == nullptr)
        return true;

    HeldObjects::putBack (held, [&] (Address* a) { c->addAddress (a, formerParent.get(), index); });
    return true;
}
