/*
 * Mirrors the model's addresses in a list of its own and keeps instances on both sides for those
 * bound to a node. The constructor fills the list and registers with the controller; after that,
 * notices from the controller and the addresses add, rebuild or remove entries. Instances are
 * removed through the command manager, so that the step can be undone, and during undo or redo
 * this code pushes no commands. List and selection changes are told to the listeners under the
 * model lock, other view changes without it.
 */
#include "ControllerME.h"
#include "../Model.h"
#include "../Node.h"
#include "../../Operations/Commands/AssignAI.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Operations/Commands/RemoveAddressInstance.h"
#include "../../Patterns/Composite/Collection.h"
#include "../../Program/ScopedModelLock.h"

namespace
{
    // The address list is the third child, after the instance lists of the base class, so the
    // order in which collections are added must stay as it is.
    constexpr int addressListIndex = 2;

    /** Whether the component is the root or lies anywhere below it. */
    bool liesWithin (const Comp::Component* component, const Comp::Component* root)
    {
        for (auto* c = component; c != nullptr; c = c->getParent())
            if (c == root)
                return true;

        return false;
    }

    /** The address and its sub-addresses, depth first, whose node lies within root. */
    void collectAddressesWithin (Address* address, const Comp::Component* root, juce::Array<Address*>& found)
    {
        if (address == nullptr)
            return;

        if (auto* node = address->getNode(); node != nullptr && liesWithin (node, root))
            found.addIfNotAlreadyThere (address);

        // Sub-addresses are searched even when their parent has no node or one outside root,
        // because each address has its own binding.
        for (int i = 0; i < address->getNumSubAddresses(); ++i)
            collectAddressesWithin (address->getSubAddress (i), root, found);
    }
}

ControllerME::ControllerME (const juce::String& name, Controller* c, bool createCollections)
    : MappingEntity (name, c, createCollections),
      showAll (ScopedLockingValueSource::makeValue (true))
{
    masterReference.getSharedPointer (this);

    if (createCollections)
        addCollection ("Address_Collection");

    if (c != nullptr)
    {
        // Held from the first address read until the listener is registered, so an edit made under
        // this lock cannot fall between the two and be missed.
        const juce::ScopedLock ml (c->getModelLock());

        if (auto* model = c->getModel(); model != nullptr && ! model->isBeingDestroyed())
            for (int i = 0; i < model->getNumAddresses(); ++i)
                addAddress (model->getAddress (i));

        c->addListener (this);
    }
}

// The copy starts with default view settings, whatever the original holds: showAll true, selected
// value 1 and no selected address. It hears of addresses added later through the controller.
ControllerME::ControllerME (const ControllerME& other)
    : juce::Value::Listener(),
      MappingEntity (other),
      Controller::Listener(),
      Address::Listener(),
      showAll (ScopedLockingValueSource::makeValue (true))
{
    masterReference.getSharedPointer (this);

    // The copied list would refer to addresses this copy does not follow.
    if (auto* list = getAddressList())
        list->clearChildren (false);

    if (auto* c = getController())
        c->addListener (this);
}

ControllerME::~ControllerME()
{
    // Addresses and controller may outlive this entity, so it leaves their listener lists while
    // its own address list can still be read.
    for (int i = 0; i < getNumAddresses(); ++i)
        if (auto* address = getAddress (i))
            stopFollowingAddress (address);

    if (auto* c = getController())
        c->removeListener (this);

    masterReference.clear();
    controllerListeners.clear();
}

juce::XmlElement* ControllerME::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* ControllerME::clone() const              { return new ControllerME (*this); }

//==============================================================================
void ControllerME::removeSource (AddressInstance* instance)
{
    removeInstance (instance, AddressInstance::sourceSide);
}

void ControllerME::removeDestination (AddressInstance* instance)
{
    removeInstance (instance, AddressInstance::destinationSide);
}

// The order matters: listeners hear that the instance will go, the removal is pushed as a command,
// then a second command tells them it has gone. The undo part of that second command does nothing
// but return true.
void ControllerME::removeInstance (AddressInstance* instance, AiDirection direction)
{
    auto* c = getController();

    if (instance == nullptr || c == nullptr)
        return;

    const bool source = direction == AddressInstance::sourceSide;
    const auto name = instance->getName();
    auto& commands = c->getCommandManager();

    const juce::ScopedLock ml (c->getModelLock());

    callEntityListeners ([&] (MappingEntity::Listener& l)
    {
        if (source)
            l.sourceInstanceWillBeRemoved (name, this);
        else
            l.destinationInstanceWillBeRemoved (name, this);
    });

    // Undo and redo replay the removal recorded with the step.
    if (commands.isUndoRedoInProgress())
        return;

    commands.push (std::make_unique<RemoveAddressInstance> (c, instance, this, direction));

    // The command may outlive this entity, so it holds a weak reference and tells no one once that
    // is empty. The name was copied above because the instance may be gone when the command runs.
    const juce::WeakReference<ControllerME> self (this);
    commands.push (std::make_unique<UndoableOperation> (c,
        [self, name, source]
        {
            if (auto* me = self.get())
                me->callEntityListeners ([&] (MappingEntity::Listener& l)
                {
                    if (source)
                        l.sourceInstanceRemoved (name, me);
                    else
                        l.destinationInstanceRemoved (name, me);
                });

            return true;
        },
        [] { return true; }));
}

//==============================================================================
Comp::Component* ControllerME::getAddressList() const
{
    return getNumChildren() > addressListIndex ? getChild (addressListIndex) : nullptr;
}

void ControllerME::followListedAddresses()
{
    for (int i = 0; i < getNumAddresses(); ++i)
        if (auto* address = getAddress (i))
            followAddress (address);
}

int ControllerME::getNumAddresses() const
{
    auto* list = getAddressList();
    return list != nullptr ? list->getNumChildren() : 0;
}

Address* ControllerME::getAddress (int index) const
{
    auto* list = getAddressList();
    return list != nullptr ? dynamic_cast<Address*> (list->getChild (index)) : nullptr;
}

int ControllerME::indexOfAddress (Address* address) const
{
    auto* list = getAddressList();
    return list != nullptr && address != nullptr ? list->indexOfChild (address) : -1;
}

// This class listens to an address in two roles, for changes of its node and for its deletion as a
// component; the casts choose the overload for each.
void ControllerME::followAddress (Address* address)
{
    address->addListener (static_cast<Address::Listener*> (this));
    address->addListener (static_cast<Comp::Component::Listener*> (this));
}

void ControllerME::stopFollowingAddress (Address* address)
{
    address->removeListener (static_cast<Address::Listener*> (this));
    address->removeListener (static_cast<Comp::Component::Listener*> (this));
}

// Recursive: an address is listed and given instances before its sub-addresses, but announced
// after them. For A with sub-addresses B and C the list grows as A, B, C, while addressAdded is
// called for B, C, A. An address already listed ends its branch, so a repeated call does not pick
// up new sub-addresses below it.
void ControllerME::addAddress (Address* address)
{
    auto* list = getAddressList();
    auto* c = getController();

    if (address == nullptr || list == nullptr || list->indexOfChild (address) >= 0)
        return;

    list->insertChild (address, -1, false);
    followAddress (address);

    if (auto* node = address->getNode(); node != nullptr && c != nullptr)
    {
        c->createAddressInstancesForNode (address, this, AddressInstance::sourceSide, node);
        c->createAddressInstancesForNode (address, this, AddressInstance::destinationSide, node);
    }

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        addAddress (address->getSubAddress (i));

    callLocked ([address] (Listener& l) { l.addressAdded (address); });
}

// Takes out this address alone; its sub-addresses stay listed and followed. Listeners are told to
// rebuild even when the address was not in the list.
void ControllerME::removeAddress (Address* address)
{
    if (address == nullptr)
        return;

    stopFollowingAddress (address);
    auto* c = getController();

    // Matching instances are gathered first, because removing them while counting through the list
    // could shift the indexes and skip one.
    juce::Array<AddressInstance*> instances;

    for (int i = 0; i < getNumDestinationInstances(); ++i)
        if (auto* instance = getDestinationInstance (i); instance != nullptr && instance->getAddress() == address)
            instances.add (instance);

    for (auto* instance : instances)
    {
        if (c != nullptr)
            c->markDocumentChanged();

        if (instance->getDirection() == AddressInstance::sourceSide)
            removeSource (instance);
        else
            removeDestination (instance);
    }

    if (auto* list = getAddressList())
        list->removeChild (address, false, false);

    callLocked ([] (Listener& l) { l.addressesChanged(); });
}

void ControllerME::moveAddress (Address* address, int newIndex)
{
    auto* list = getAddressList();

    if (address == nullptr || list == nullptr || list->indexOfChild (address) < 0)
        return;

    list->moveChild (address, newIndex);
    callLocked ([address, newIndex] (Listener& l) { l.addressMoved (address, newIndex); });
}

//==============================================================================
void ControllerME::setShowAll (bool show)
{
    showAll.setValue (show);
    // The listeners are called even when the setting did not change, with showAll already holding
    // the new value.
    callUnlocked ([] (Listener& l) { l.showAllChanged(); });
}

void ControllerME::setSelectedValue (int value)
{
    selectedValue = value;
    callUnlocked ([value] (Listener& l) { l.selectedValueChanged (value); });
}

void ControllerME::setSelectedAddress (Address* address)
{
    // Held weakly, so the selection reads as null once the address is deleted; passing null clears
    // it.
    selectedAddress = address;
    callLocked ([address] (Listener& l) { l.selectedAddressChanged (address); });
}

Address* ControllerME::getSelectedAddress() const
{
    return selectedAddress.get();
}

void ControllerME::sendViewStateChanged (Address* address)
{
    callUnlocked ([address] (Listener& l) { l.viewStateChanged (address); });
}

void ControllerME::addListener (Listener* listener)
{
    controllerListeners.add (listener);
}

void ControllerME::removeListener (Listener* listener)
{
    controllerListeners.remove (listener);
}

void ControllerME::callLocked (const std::function<void (Listener&)>& callback)
{
    // Under the model lock: edits on the controller thread tell these listeners while
    // they hold it.
    const ScopedModelLock ml (getController());
    controllerListeners.call (callback);
}

// For changes of view settings; a listener called this way must not rely on the model lock being
// held.
void ControllerME::callUnlocked (const std::function<void (Listener&)>& callback)
{
    controllerListeners.call (callback);
}

//==============================================================================
void ControllerME::nodeAdded (Node* node, const juce::Array<Address*>& addresses)
{
    // Taken out of the model (its deletion can be undone): it follows nothing meanwhile.
    if (isDeleted())
        return;

    auto* c = getController();

    if (c == nullptr)
        return;

    // The address list is not touched here: the addresses gain instances for the node and are
    // announced even if they were listed before.
    for (auto* address : addresses)
    {
        c->createAddressInstancesForNode (address, this, AddressInstance::sourceSide, node);
        c->createAddressInstancesForNode (address, this, AddressInstance::destinationSide, node);
        callLocked ([address] (Listener& l) { l.addressAdded (address); });
    }
}

void ControllerME::nodeChanged (Comp::Component* component, int, int)
{
    // Taken out of the model (its deletion can be undone): it follows nothing meanwhile.
    if (isDeleted())
        return;

    auto* c = getController();
    auto* model = c != nullptr ? c->getModel() : nullptr;

    if (model == nullptr || component == nullptr)
        return;

    // From the grandparent (the node owning the list that holds it) up to the top.
    auto* list = component->getParent();
    Comp::Component* root = list != nullptr && list->getParent() != nullptr ? list->getParent() : component;

    while (root->getParent() != nullptr)
        root = root->getParent();

    // Either start leads to the topmost ancestor, so the search covers every address whose node
    // hangs in the same tree, not just those of the changed node. If list L of parent P holds the
    // component, and P lies in M, which has no parent, root moves from P to M.
    juce::Array<Address*> addresses;

    for (int i = 0; i < model->getNumAddresses(); ++i)
        collectAddressesWithin (model->getAddress (i), root, addresses);

    for (auto* address : addresses)
    {
        auto* node = address->getNode();
        c->createAddressInstancesForNode (address, this, AddressInstance::sourceSide, node);
        c->createAddressInstancesForNode (address, this, AddressInstance::destinationSide, node);
        callLocked ([address] (Listener& l) { l.addressInstancesChanged (address); });
    }
}

void ControllerME::nodeRemoved (const juce::String&)
{
    callLocked ([] (Listener& l) { l.addressesChanged(); });
}

void ControllerME::typeTagStringAdded (Node* node, TypeTagString* tts, const juce::Array<Address*>& addresses)
{
    // Taken out of the model (its deletion can be undone): it follows nothing meanwhile.
    if (isDeleted())
        return;

    auto* c = getController();

    if (c == nullptr)
        return;

    auto& commands = c->getCommandManager();

    // One command per address and side, so three addresses make six. During undo or redo none is
    // pushed, as the recorded step is being replayed, but the listeners are still told.
    if (! commands.isUndoRedoInProgress())
        for (auto* address : addresses)
            for (auto direction : { AddressInstance::sourceSide, AddressInstance::destinationSide })
                commands.push (std::make_unique<AssignAI> (c, direction, this, address, tts, node));

    for (auto* address : addresses)
        callLocked ([address] (Listener& l) { l.addressAdded (address); });
}

void ControllerME::addressAdded (Address* address)
{
    if (! isDeleted())
        addAddress (address);
}

void ControllerME::addressNodeChanged (Address* address)
{
    // The address goes to the end of the list with instances for its new node.
    removeAddress (address);
    // addAddress returns at once for a listed address, so the removal has to come first. With A,
    // B, C listed and B given a new node, the list becomes A, C, B; sub-addresses of B that are
    // still listed keep their order.
    addAddress (address);
}

// Tells two kinds of component apart: an instance, whose address stays listed, and an address,
// which leaves the list. Others are ignored.
void ControllerME::willBeDeleted (Comp::Component* component)
{
    if (auto* instance = dynamic_cast<AddressInstance*> (component))
    {
        // Read before the removals, since the instance may not be usable after them.
        auto* address = instance->getAddress();
        removeSource (instance);
        removeDestination (instance);
        callLocked ([address] (Listener& l) { l.addressInstancesChanged (address); });
        return;
    }

    if (auto* address = dynamic_cast<Address*> (component))
    {
        stopFollowingAddress (address);

        // Clearing the selection tells the listeners null before the address leaves the list, so
        // they can let go of it while it still exists.
        if (selectedAddress.get() == address)
            setSelectedAddress (nullptr);

        removeAddress (address);
    }
}
