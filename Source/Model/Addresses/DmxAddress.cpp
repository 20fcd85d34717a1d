/*
 * Binds a DMX address to a node and passes direction, location and channel questions up the tree
 * to its root. Binding a node can replace the address instances, then tells the listeners and has
 * the root rebuild its channel map; a changed offset leads to the same rebuild. A sub-address
 * stores no channels itself, and outside a root it falls back to channel 0, an empty slot, a null
 * location and both directions.
 */
#include "DmxAddress.h"
#include "AddressLinks.h"
#include "DmxAddressRoot.h"
#include "../Model.h"
#include "../Node.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"

DmxAddress::DmxAddress (const juce::String& name, Controller* c, bool createChildLists)
    : Address (name, c, createChildLists),
      addressOffset (ScopedLockingValueSource::makeValue()),
      noDirection (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);

    if (createChildLists)
        addComposite ("SubAddresses")->setFlag (false);

    ValueListeners::attach (addressOffset, this);
}

DmxAddress::DmxAddress (const DmxAddress& other)
    : juce::Value::Listener(),
      Address (other),
      addressOffset (ScopedLockingValueSource::makeValue (other.addressOffset.getValue())),
      noDirection (ScopedLockingValueSource::makeValue())
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (addressOffset, this);
}

DmxAddress::~DmxAddress()
{
    notifyWillBeDeleted();
    stopListeningToNode();
    masterReference.clear();
    ValueListeners::detach (addressOffset, this);
}

juce::XmlElement* DmxAddress::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* DmxAddress::clone() const              { return new DmxAddress (*this); }

void DmxAddress::markDeleted()
{
    Address::markDeleted();
    stopListeningToNode();
}

void DmxAddress::unmarkDeleted()
{
    // Has to be read before the base class changes the state. An address that was not deleted
    // still follows its node and must not register a second time.
    const bool wasDeleted = isDeleted();
    Address::unmarkDeleted();

    if (! wasDeleted)
        return;

    // The sub-addresses were marked with this address and come back with it.
    for (int i = 0; i < getNumSubAddresses(); ++i)
        if (auto* sub = getSubAddress (i))
            sub->unmarkDeleted();

    listenToNode();
}

//==============================================================================
void DmxAddress::listenToNode()        { AddressLinks::followNode (*this, node.get(), true); }
void DmxAddress::stopListeningToNode() { AddressLinks::followNode (*this, node.get(), false); }

Node* DmxAddress::getNode() const { return node.get(); }

// The order matters: the listener leaves the old node before `node` is assigned, because
// stopListeningToNode reads that member, and new instances are made after it, because
// createInstancesForDirection reads it too. Passing the node already bound does nothing and
// notifies nobody.
void DmxAddress::setNode (Node* newNode, bool notify)
{
    if (newNode == node.get())
        return;

    auto* c = getController();

    // The loop counts down so that an instance leaving the list at once does not make it skip
    // another. During an undo or redo no deletion is requested, as the replayed step must not add
    // commands of its own.
    if (node.get() != nullptr && c != nullptr && ! c->getCommandManager().isUndoRedoInProgress())
        for (int i = getNumAddressInstances(); --i >= 0;)
            if (auto* instance = getAddressInstance (i))
                instance->requestDeletion();

    stopListeningToNode();
    node = newNode;
    listenToNode();

    if (notify && newNode != nullptr)
        createInstancesForDirection();

    callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });

    // The root's channels follow every node of its tree, a sub-address's as well.
    if (auto* root = findRoot())
        root->remapChannels();

    if (notify && c != nullptr)
        if (auto* broadcaster = c->getModelStateBroadcaster())
            broadcaster->addressNodeChanged (this);
}

void DmxAddress::createInstancesForDirection()
{
    auto* c = getController();
    auto* n = node.get();

    if (c == nullptr || n == nullptr)
        return;

    // Directions 1 and 2 make one side. Any other value, such as a root's default 3 or the 0 that
    // a void Value gives, falls through and makes both.
    const int direction = getDirection();

    if (direction == AddressInstance::destinationSide || direction == AddressInstance::sourceSide)
    {
        c->createAddressInstancesForNode (this, nullptr, direction, n);
        return;
    }

    c->createAddressInstancesForNode (this, nullptr, AddressInstance::destinationSide, n);
    c->createAddressInstancesForNode (this, nullptr, AddressInstance::sourceSide, n);
}

//==============================================================================
Comp::Component* DmxAddress::getSubAddressList() const
{
    // Child 0 is the instance list, so the search starts behind it and steps over locations. With
    // the children instances, location, sub-addresses it returns the one at index 2.
    for (int i = 1; i < getNumChildren(); ++i)
        if (auto* child = getChild (i); dynamic_cast<Location*> (child) == nullptr)
            return child;

    return nullptr;
}

void DmxAddress::insertSubAddress (Address* address, int index)
{
    AddressLinks::insertSubAddress (getSubAddressList(), address, index);
}

void DmxAddress::removeSubAddress (Address* address, bool deleteIt) { AddressLinks::removeSubAddress (getSubAddressList(), address, deleteIt); }
void DmxAddress::moveSubAddress (Address* address, int index)       { AddressLinks::moveSubAddress (getSubAddressList(), address, index); }
Address* DmxAddress::getSubAddress (int index) const                { return AddressLinks::getSubAddress (getSubAddressList(), index); }
int DmxAddress::getNumSubAddresses() const                          { return AddressLinks::getNumSubAddresses (getSubAddressList()); }
int DmxAddress::indexOfSubAddress (Address* address) const          { return AddressLinks::indexOfSubAddress (getSubAddressList(), address); }

//==============================================================================
DmxAddressRoot* DmxAddress::findRoot() const
{
    auto* address = const_cast<DmxAddress*> (this);

    // Each step climbs two levels, from the address to the list holding it and on to that list's
    // owner. A root finds itself at once. The result is null at a missing parent, at the Model, or
    // at an owner that is not a DmxAddress.
    while (address != nullptr && address->getAddressType() != dmxRootAddress)
    {
        auto* list = address->getParent();
        auto* owner = list != nullptr ? list->getParent() : nullptr;

        if (owner == nullptr || dynamic_cast<Model*> (owner) != nullptr)
            return nullptr;

        address = dynamic_cast<DmxAddress*> (owner);
    }

    return static_cast<DmxAddressRoot*> (address);
}

juce::Value& DmxAddress::getDirectionValue()
{
    if (auto* root = findRoot())
        return root->getDirectionValue();

    return noDirection;
}

int DmxAddress::getDirection() const
{
    return static_cast<int> (const_cast<DmxAddress*> (this)->getDirectionValue().getValue());
}

// DmxAddressRoot overrides this, so the call on the root answers from its map instead of climbing
// again. Channels count from 1, which leaves 0 free to mean none.
juce::int64 DmxAddress::channelOfTypeTag (int typeTagIndex, const Node* n) const
{
    auto* root = findRoot();
    return root != nullptr ? root->channelOfTypeTag (typeTagIndex, n) : 0;
}

DmxChannelMap::Slot DmxAddress::typeTagOfChannel (juce::int64 channel) const
{
    auto* root = findRoot();
    return root != nullptr ? root->typeTagOfChannel (channel) : DmxChannelMap::Slot {};
}

Location* DmxAddress::getLocation() const
{
    auto* root = findRoot();
    return root != nullptr ? root->getLocation() : nullptr;
}

void DmxAddress::markTreeAddressesDirty()
{
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i))
            instance->markAddressDirty();

    for (int i = 0; i < getNumSubAddresses(); ++i)
        if (auto* sub = dynamic_cast<DmxAddress*> (getSubAddress (i)))
            sub->markTreeAddressesDirty();
}

void DmxAddress::rootAddressChanged (Location*)
{
    markTreeAddressesDirty();
    callAddressListeners ([] (Address::Listener& l) { l.addressRefreshed(); });
}

//==============================================================================
void DmxAddress::setAddressOffset (int offset)
{
    addressOffset.setValue (offset);
}

int DmxAddress::getAddressOffset() const
{
    return static_cast<int> (addressOffset.getValue());
}

void DmxAddress::valueChanged (juce::Value& value)
{
    Address::valueChanged (value);

    // An offset also shifts the channels of whatever follows in the tree, so the root rebuilds the
    // whole map. Sources are compared because the Value handed to a listener need not be the same
    // object as the member.
    if (value.refersToSameSourceAs (addressOffset))
        if (auto* root = findRoot())
            root->remapChannels();
}
