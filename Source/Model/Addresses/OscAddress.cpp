/*
 * Keeps a tree of OSC addresses in which the text parts along the path from the root down form
 * each address's path tokens. A change of part, node or position climbs to the root and refreshes
 * downwards, so the tokens, the address instances and the listeners of the tree follow. The root's
 * location serves the whole tree, and binding null gives an address a location of its own as a
 * child. Deleting, undoing and redoing decide whether such an own location is deleted, set aside
 * or taken up again. Listening to a location or node works on the current pointer, so it has to
 * stop before that pointer changes.
 */
#include "OscAddress.h"
#include "AddressLinks.h"
#include "../Model.h"
#include "../Node.h"
#include "../Locations/InternalLocation.h"
#include "../ZombieContainerInterface.h"
#include "../../Operations/Commands/AssignLocationToAddress.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"
#include "../../QelFactory.h"

OscAddress::OscAddress (const juce::String& name, Controller* c, bool createChildLists)
    : Address (name, c, createChildLists),
      addressPart (ScopedLockingValueSource::makeValue (juce::String()))
{
    // JUCE makes the shared weak-reference holder on first use and without a lock, so it is made
    // here, before another thread can ask for it.
    masterReference.getSharedPointer (this);

    if (createChildLists)
        addComposite ("SubAddresses")->setFlag (false);

    ValueListeners::attach (addressPart, this);
}

// The copy starts with the source's location and node. The location may be exchanged in
// takeOwnLocationCopy, so listening starts only after that call.
OscAddress::OscAddress (const OscAddress& other)
    : juce::Value::Listener(),
      Address (other),
      location (other.location),
      destroying (other.destroying.load()),
      node (other.node),
      addressPart (ScopedLockingValueSource::makeValue (other.getAddressPart())),
      lastAddressPart (other.lastAddressPart)
{
    masterReference.getSharedPointer (this);
    pathTokens = other.getPathTokens();
    takeOwnLocationCopy (other);

    ValueListeners::attach (addressPart, this);
    listenToNode();
    startListeningToLocation();

    // While the copy has no parent it is its own root, and this rebuilds the copied tokens, which
    // may still begin with the parts of the source's ancestors.
    if (auto* root = getRootAddress (this))
        root->refresh();
}

OscAddress::~OscAddress()
{
    // Listeners are told while the links still stand. The weak references are cleared before the
    // members go, so that none of them leads to a half-destroyed address.
    notifyWillBeDeleted();
    stopListeningToLocation();
    stopListeningToNode();
    masterReference.clear();
    ValueListeners::detach (addressPart, this);
}

juce::XmlElement* OscAddress::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscAddress::clone() const              { return new OscAddress (*this); }

// Only an internal location that is a child of the source is replaced. With any other location the
// copy keeps the pointer it took over from the source.
void OscAddress::takeOwnLocationCopy (const OscAddress& other)
{
    auto* sourceLocation = other.location.get();

    if (sourceLocation == nullptr || sourceLocation->getLocationType() != Location::internal
        || sourceLocation->getParent() != &other)
        return;

    // The clone of the source's own location is replaced by a new one of the copy's own.
    const int index = other.indexOfChild (sourceLocation);

    // Relies on the base class having cloned the children in the source's order, so that the
    // source's index finds the clone here.
    if (auto* cloned = getChild (index))
        removeChild (cloned, true, true);

    auto* own = new InternalLocation ({}, "InternalLocation", getController());
    insertChild (own, -1, true);
    own->setName (getName() + "_Location_Copy");
    location = own;
}

//==============================================================================
bool OscAddress::bindLocation (Location* newLocation, bool notify)
{
    // Null never counts as unchanged: binding null while an own location is in use exchanges it
    // for another own one.
    if (newLocation != nullptr && newLocation == location.get())
        return false;

    auto* formerLocation = location.get();

    // Must run before the assignment below, because it stops following whatever location points to
    // at that moment.
    stopListeningToLocation();
    unlistFromExpanderAddresses();

    location = newLocation != nullptr ? newLocation : takeOwnLocation();
    locationSet();

    listOnExpanderAddresses();
    startListeningToLocation();

    refresh();
    callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });

    if (notify)
        if (auto* c = getController())
            if (auto* broadcaster = c->getModelStateBroadcaster())
                broadcaster->addressRefreshed (this, formerLocation);

    // Comes last because the broadcaster is still handed the former location. By now this address
    // no longer refers to it, so its deletion cannot trigger a reassignment in willBeDeleted.
    letGoOfOwnLocation (formerLocation);
    return true;
}

Location* OscAddress::takeOwnLocation()
{
    std::unique_ptr<Comp::Component> own;

    // The location set aside last is used first, so undo and redo bring back the same object
    // instead of a new one.
    if (! setAsideLocations.isEmpty())
        own.reset (setAsideLocations.removeAndReturn (setAsideLocations.size() - 1));
    else
        own = makeNewOwnLocation();

    auto* made = dynamic_cast<Location*> (own.get());

    // A component that is not a Location is freed by the unique_ptr, and the address ends up with
    // no location.
    if (made == nullptr)
        return nullptr;

    insertChild (own.release(), -1, true);
    made->setName (getName() + "_Location");
    return made;
}

void OscAddress::letGoOfOwnLocation (Location* former)
{
    // Only the address's own location goes; one of another address (or a built-in one)
    // is merely left. The parent is asked first: a location that is being destroyed can
    // no longer tell its kind.
    if (former == nullptr || former->getParent() != this || former->getLocationType() != getOwnLocationType())
        return;

    auto* c = getController();

    // A normal deletion is undoable itself and does not belong in a history that is just being
    // replayed. The location is detached instead and kept in setAsideLocations for
    // takeOwnLocation.
    if (c != nullptr && c->getCommandManager().isUndoRedoInProgress())
    {
        removeChild (former, false, true);
        setAsideLocations.add (former);
        return;
    }

    former->requestDeletion();
}

// Any missing link in the chain gives null, which both callers take as nothing to do.
Comp::Collection* OscAddress::getExpanderAddressList() const
{
    auto* c = getController();
    auto* factory = c != nullptr ? c->getFactory() : nullptr;
    auto* builtIns = factory != nullptr ? factory->getZombieContainer() : nullptr;
    return builtIns != nullptr ? builtIns->getExpanderAddressCollection() : nullptr;
}

void OscAddress::listOnExpanderAddresses()
{
    auto* l = location.get();

    if (destroying || isDeleted() || getCreator() != createdByUser || l == nullptr
        || l->getLocationType() != getOwnLocationType())
        return;

    // The index check keeps the address from being listed twice.
    if (auto* list = getExpanderAddressList(); list != nullptr && list->indexOfChild (this) < 0)
        list->insertChild (this, -1, false);
}

void OscAddress::unlistFromExpanderAddresses()
{
    // The list only refers: an address that leaves such a location, is deleted or is
    // destroyed must not stay in it.
    if (auto* list = getExpanderAddressList())
        list->removeChild (this, false, false);
}

//==============================================================================
void OscAddress::listenToNode()        { AddressLinks::followNode (*this, node.get(), true); }
void OscAddress::stopListeningToNode() { AddressLinks::followNode (*this, node.get(), false); }

void OscAddress::startListeningToLocation() { AddressLinks::followLocation (*this, location.get(), true); }
void OscAddress::stopListeningToLocation()  { AddressLinks::followLocation (*this, location.get(), false); }

//==============================================================================
void OscAddress::notifyMoved()
{
    // The ancestors may have changed, so the tokens are rebuilt before the base class passes on
    // the move.
    refreshFromRoot();

    for (int i = 0; i < getNumSubAddresses(); ++i)
        if (auto* sub = getSubAddress (i))
            sub->notifyMoved();

    Comp::Component::notifyMoved();
}

void OscAddress::markDeleted()
{
    Address::markDeleted();
    stopListeningToLocation();
}

void OscAddress::unmarkDeleted()
{
    Address::unmarkDeleted();

    // The sub-addresses were marked with this address and come back with it.
    for (int i = 0; i < getNumSubAddresses(); ++i)
        if (auto* sub = getSubAddress (i))
            sub->unmarkDeleted();

    startListeningToLocation();
}

//==============================================================================
void OscAddress::collectAddressParts (Comp::Component* component, juce::StringArray& parts)
{
    // Walks upwards and inserts at the front, so the outermost part comes first: for c inside b
    // inside a, the array grows from [c] to [b, c] to [a, b, c]. Components without the flag add
    // nothing.
    for (auto* c = component; c != nullptr; c = c->getParent())
        if (auto* osc = dynamic_cast<OscAddress*> (c); osc != nullptr && c->getFlag())
            parts.insert (0, osc->getAddressPart());
}

juce::StringArray OscAddress::getPathTokens() const
{
    const juce::SpinLock::ScopedLockType sl (tokenLock);
    return pathTokens;
}

void OscAddress::refreshFromRoot()
{
    if (auto* root = getRootAddress (this))
        root->refresh();
}

void OscAddress::refresh()
{
    juce::StringArray tokens;
    collectAddressParts (this, tokens);

    // Runs backwards so that a removal does not shift entries still to be checked. Blank parts
    // drop out, so ["", "synth", " "] becomes ["synth"]; the parts that stay are not trimmed.
    for (int i = tokens.size(); --i >= 0;)
        if (tokens[i].trim().isEmpty())
            tokens.remove (i);

    {
        // Only the swap happens under the spin lock. The former tokens are freed after it is
        // released, so readers in getPathTokens wait briefly at most.
        const juce::SpinLock::ScopedLockType sl (tokenLock);
        pathTokens.swapWith (tokens);
    }

    // Marked after the new tokens are in place, so an instance that recalculates its address finds
    // the new ones.
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i))
            instance->markAddressDirty();

    for (int i = 0; i < getNumSubAddresses(); ++i)
        if (auto* sub = getSubAddress (i))
            sub->refresh();

    callAddressListeners ([] (Address::Listener& l) { l.addressRefreshed(); });
}

OscAddress* OscAddress::getRootAddress (OscAddress* address)
{
    // Each step climbs two levels, from an address to the list holding it and on to that list's
    // owner.
    while (address != nullptr)
    {
        auto* list = address->getParent();
        auto* owner = list != nullptr ? list->getParent() : nullptr;

        if (owner == nullptr || dynamic_cast<Model*> (owner) != nullptr || address->getAddressType() == oscRootAddress)
            return address;

        address = dynamic_cast<OscAddress*> (owner);
    }

    // Reached for a null address, or when the owner is neither a Model nor an OscAddress.
    return nullptr;
}

Location* OscAddress::getLocation() const
{
    auto* root = getRootAddress (const_cast<OscAddress*> (this));

    // Without this test the root would call itself forever. A location stored in a sub-address is
    // not consulted.
    if (root == this)
        return location.get();

    return root != nullptr ? root->getLocation() : nullptr;
}

//==============================================================================
Node* OscAddress::getNode() const { return node.get(); }

// Without notify, no instances are deleted or created and nothing is broadcast, but the listeners
// and the tokens are still updated.
void OscAddress::setNode (Node* newNode, bool notify)
{
    if (newNode == node.get())
        return;

    auto* c = getController();
    const bool undoing = c != nullptr && c->getCommandManager().isUndoRedoInProgress();

    // Counts down because a deletion may shorten the list.
    if (notify && node.get() != nullptr && ! undoing)
        for (int i = getNumAddressInstances(); --i >= 0;)
            if (auto* instance = getAddressInstance (i))
                instance->requestDeletion();

    stopListeningToNode();
    node = newNode;
    listenToNode();

    if (notify && newNode != nullptr && c != nullptr)
    {
        c->createAddressInstancesForNode (this, nullptr, AddressInstance::destinationSide, newNode);
        c->createAddressInstancesForNode (this, nullptr, AddressInstance::sourceSide, newNode);
    }

    callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });
    refreshFromRoot();

    if (notify && c != nullptr)
        if (auto* broadcaster = c->getModelStateBroadcaster())
            broadcaster->addressNodeChanged (this);
}

//==============================================================================
void OscAddress::insertSubAddress (Address* address, int index)
{
    // Its tokens now start with this tree's parts.
    if (AddressLinks::insertSubAddress (getSubAddressList(), address, index))
        address->refreshFromRoot();
}

void OscAddress::removeSubAddress (Address* address, bool deleteIt) { AddressLinks::removeSubAddress (getSubAddressList(), address, deleteIt); }
void OscAddress::moveSubAddress (Address* address, int index)       { AddressLinks::moveSubAddress (getSubAddressList(), address, index); }
Address* OscAddress::getSubAddress (int index) const                { return AddressLinks::getSubAddress (getSubAddressList(), index); }
int OscAddress::getNumSubAddresses() const                          { return AddressLinks::getNumSubAddresses (getSubAddressList()); }
int OscAddress::indexOfSubAddress (Address* address) const          { return AddressLinks::indexOfSubAddress (getSubAddressList(), address); }

//==============================================================================
void OscAddress::rootAddressChanged (Location*) { refreshFromRoot(); }
void OscAddress::addressChanged (Comp::Component*) { refreshFromRoot(); }

void OscAddress::willBeDeleted (Comp::Component* component)
{
    // Compares pointers only, since a component being destroyed can no longer be cast reliably to
    // its derived type.
    if (component == nullptr || component != static_cast<Comp::Component*> (location.get()))
        return;

    stopListeningToLocation();

    auto* c = getController();

    if (isDeleted() || c == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    // Null asks for an own location, as in bindLocation. Going through a command makes the
    // replacement undoable.
    c->getCommandManager().push (std::make_unique<AssignLocationToAddress> (c, nullptr, this));
}

void OscAddress::valueChanged (juce::Value& value)
{
    Address::valueChanged (value);

    if (! value.refersToSameSourceAs (addressPart))
        return;

    const auto part = getAddressPart();
    refreshFromRoot();

    // Still needed when the tree has no root, since refreshFromRoot then does nothing.
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i))
            instance->markAddressDirty();

    if (auto* c = getController())
        if (auto* broadcaster = c->getModelStateBroadcaster())
            broadcaster->addressRenamed (this, lastAddressPart, part);

    // Updated after the broadcast, which needs the old part: renaming "gain" to "level" reports
    // both, then keeps "level" for the next change.
    lastAddressPart = part;
}

// Only writes the value; the refresh and the rename broadcast follow in valueChanged.
void OscAddress::setAddressPart (const juce::String& part) { addressPart.setValue (part); }
juce::String OscAddress::getAddressPart() const            { return addressPart.toString(); }
