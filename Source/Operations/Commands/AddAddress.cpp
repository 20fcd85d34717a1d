/*
 * Builds a root address of one kind with the node root and location it needs, and moves them in
 * and out of the model as one undoable step. The constructor makes and links the objects, then
 * registers add and remove as the command's two functions. Ownership alternates between the held
 * pointers and the model, while the weak references find each object again after its release. What
 * remove learns about positions is used by the next add.
 */
#include "AddAddress.h"
#include "../../Model/Address.h"
#include "../../Model/Addresses/DmxAddressRoot.h"
#include "../../Model/Addresses/InternalAddress.h"
#include "../../Model/Addresses/MidiAddress.h"
#include "../../Model/Addresses/OSCQueryAddress.h"
#include "../../Model/Addresses/OscAddressRoot.h"
#include "../../Model/Location.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"
#include "../../QelFactory.h"

AddAddress::AddAddress (Controller* c, int type)
    : UndoableOperation (c), addressType (type)
{
    switch (addressType)
    {
        case Address::oscAddress:      makeOscRoot();  break;
        case Address::midiAddress:     makeMidi();     break;
        case Address::internalAddress: makeInternal(); break;
        case Address::dmxAddress:      makeDmxRoot();  break;
        case Address::oscQueryAddress: makeOscQueryAddress(); break;
        default:                       jassertfalse;   break;
    }

    // An unknown type leaves nothing held, so this is null and add and remove pass over the
    // address.
    address = heldAddress.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddAddress::~AddAddress() = default;

Address* AddAddress::getAddress() const        { return address.get(); }
Location* AddAddress::getMadeLocation() const  { return location.get(); }
Node* AddAddress::getMadeNodeRoot() const      { return nodeRoot.get(); }

void AddAddress::makeOwnNodeRoot (const juce::String& addressName)
{
    // The root takes its name from the address: "Address" gives "AddressNamespace".
    heldNodeRoot = std::make_unique<NodeRoot> (addressName + "Namespace", 1, 3, getController(), true);
    nodeRoot = heldNodeRoot.get();
}

void AddAddress::makeOscRoot()
{
    auto* c = getController();
    auto root = std::make_unique<OscAddressRoot> ("Address", c, true);
    auto* checker = c->getModelChecker();

    // A free root that is found belongs to the model already and is not held, so add and remove
    // leave it alone; only a root made here travels with the command.
    Node* node = checker != nullptr ? checker->findFreeNodeRoot (Node::plainNamespace, 3) : nullptr;

    if (node == nullptr)
    {
        makeOwnNodeRoot (root->getName());
        node = heldNodeRoot.get();
    }

    root->setNode (node, false);

    Location* target = checker != nullptr ? checker->findDefaultOscLocation() : nullptr;

    if (target == nullptr)
    {
        if (auto* factory = c->getFactory())
            heldLocation = factory->createLocation (Location::osc);

        // Set only for a location made here. With a default location found it stays null, which
        // keeps remove from taking out a location the command did not add.
        location = heldLocation.get();
        target = heldLocation.get();
    }

    root->setLocation (target, false);
    heldAddress = std::move (root);
}

void AddAddress::makeMidi()
{
    auto* c = getController();
    auto midi = std::make_unique<MidiAddress> ("MidiAddress", c, true);

    if (auto* checker = c->getModelChecker())
        midi->setNode (checker->findFreeNodeRoot (Node::midiNamespace, 3), false);

    heldAddress = std::move (midi);
}

void AddAddress::makeInternal()
{
    auto* c = getController();
    auto internal = std::make_unique<InternalAddress> ("Internal", c, true);

    if (auto* checker = c->getModelChecker())
        internal->setNode (checker->findFreeNodeRoot (Node::plainNamespace, 3), true);

    heldAddress = std::move (internal);
}

void AddAddress::makeDmxRoot()
{
    auto dmx = std::make_unique<DmxAddressRoot> (juce::Value (1), "DmxAddressRoot", getController(), true);
    dmx->applyDirection();
    heldAddress = std::move (dmx);
}

void AddAddress::makeOscQueryAddress()
{
    auto query = std::make_unique<OSCQueryAddress> ("5678", "1234", "OSCQueryAddress", getController(), true);
    // Must come before setNode, which is given the root that this call puts into heldNodeRoot.
    makeOwnNodeRoot (query->getName());
    query->setNode (heldNodeRoot.get(), false);

    // Its own OSCQuery location; the address is announced when the model takes it.
    query->setLocation (nullptr, false);
    heldAddress = std::move (query);
}

bool AddAddress::add()
{
    auto* c = getController();

    // Location and node root go in before the address that refers to them. Each step is skipped
    // when its object is not held, so a second add in a row changes nothing.
    if (heldLocation != nullptr && location.get() != nullptr)
        c->addLocation (heldLocation.release(), locationIndex);

    if (heldNodeRoot != nullptr && nodeRoot.get() != nullptr)
        c->addNodeRoot (static_cast<NodeRoot*> (heldNodeRoot.release()), nodeRootIndex);

    if (heldAddress != nullptr)
        c->addAddress (heldAddress.release(), nullptr, addressIndex);

    return true;
}

bool AddAddress::remove()
{
    auto* c = getController();

    // Reverse of add: the address leaves before the location and node root it uses. An empty
    // holder means that add has released the object, a null weak reference that it has since been
    // deleted.
    if (auto* a = address.get(); a != nullptr && heldAddress == nullptr)
    {
        // Kept for redo: if this returns 2, the next add passes 2 to addAddress.
        addressIndex = c->removeAddress (a);
        heldAddress.reset (a);
    }

    if (auto* l = location.get(); l != nullptr && heldLocation == nullptr)
    {
        locationIndex = c->removeLocation (l);
        heldLocation.reset (l);
    }

    if (auto* n = nodeRoot.get(); n != nullptr && heldNodeRoot == nullptr)
    {
        c->removeNode (n);
        heldNodeRoot.reset (n);
    }

    return true;
}
