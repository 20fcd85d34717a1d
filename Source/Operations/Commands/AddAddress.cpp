#include "AddAddress.h"
#include "../../Model/Address.h"
#include "../../Model/Addresses/OSCQueryAddress.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

AddAddress::AddAddress (Controller* c, int type)
    : UndoableOperation (c),
      addressType (type)
{
    if (addressType == Address::oscQueryAddress)
        makeOscQueryAddress();

    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddAddress::~AddAddress() = default;

void AddAddress::makeOscQueryAddress()
{
    auto* c = getController();
    auto made = std::make_unique<OSCQueryAddress> ("5678", "1234", "OSCQueryAddress", c, true);
    auto namespaceRoot = std::make_unique<NodeRoot> (made->getName() + "Namespace", Node::continuous, 3, c, true);

    made->setNode (namespaceRoot.get(), false);

    // Its own OSCQuery location; the address is announced when the model takes it.
    made->setLocation (nullptr, false);

    address = made.get();
    root = namespaceRoot.get();
    heldAddress = std::move (made);
    heldRoot = std::move (namespaceRoot);
}

bool AddAddress::add()
{
    auto* c = getController();

    if (c == nullptr || heldAddress == nullptr)
        return true;

    if (heldRoot != nullptr && root.get() != nullptr)
        c->addNodeRoot (heldRoot.release(), -1);

    c->addAddress (heldAddress.release(), nullptr, addressIndex);
    return true;
}

bool AddAddress::remove()
{
    auto* c = getController();
    auto* a = address.get();

    if (c == nullptr || a == nullptr)
        return true;

    addressIndex = c->removeAddress (a);
    heldAddress.reset (a);

    if (auto* r = root.get())
    {
        c->removeNode (r);
        heldRoot.reset (r);
    }

    return true;
}
