/*
 * Ties a node preset to the address it was captured from and keeps the two consistent. The address
 * is held weakly and listened to in two roles, for a change of its node and for its deletion;
 * either event makes the tuple request its own deletion. The node preset is owned and goes with
 * the tuple.
 */
#include "ControllerPresetTuple.h"
#include "NodePreset.h"

ControllerPresetTuple::ControllerPresetTuple (const juce::String& name, Controller* c, NodePreset* preset, bool createCollections)
    : PresetBase (name, c, createCollections),
      nodePreset (preset)
{
}

ControllerPresetTuple::~ControllerPresetTuple()
{
    notifyWillBeDeleted();
    // The address can outlive this tuple, so both registrations have to go before the object does.
    stopListeningToAddress();
    nodePreset.reset();
}

juce::XmlElement* ControllerPresetTuple::accept (Visitor& visitor) { return visitor.visit (*this); }

bool ControllerPresetTuple::isValid() const
{
    return nodePreset != nullptr && address.get() != nullptr;
}

void ControllerPresetTuple::removeInvalidTuples()
{
    if (nodePreset != nullptr)
        nodePreset->removeInvalidTuples();
}

void ControllerPresetTuple::listenToAddress()
{
    if (auto* a = address.get())
    {
        // The casts pick the base class to register: the tuple is a listener of two kinds, and
        // each kind needs its own add and remove.
        a->addListener (static_cast<Address::Listener*> (this));
        a->addListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void ControllerPresetTuple::stopListeningToAddress()
{
    if (auto* a = address.get())
    {
        a->removeListener (static_cast<Address::Listener*> (this));
        a->removeListener (static_cast<Comp::Component::Listener*> (this));
    }
}

void ControllerPresetTuple::setAddress (Address* newAddress)
{
    // The old address must be released while the weak reference still points at it; after the
    // assignment it could no longer be reached. Null is accepted and leaves the tuple following
    // nothing.
    stopListeningToAddress();
    address = newAddress;
    listenToAddress();
}

void ControllerPresetTuple::setNodePreset (NodePreset* preset)
{
    nodePreset.reset (preset);
}

Address* ControllerPresetTuple::getAddress() const { return address.get(); }

void ControllerPresetTuple::addressNodeChanged (Address* changed)
{
    // The node preset holds values of the old node.
    if (changed != nullptr && changed == address.get())
        requestDeletion();
}

void ControllerPresetTuple::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (address.get()))
        return;

    // Only a removal can be undone; a target destroyed outright (its model torn down, a
    // read tree discarded) just leaves, and its weak reference empties by itself.
    if (! component->isDeleted())
        return;

    // The callbacks may run after this tuple is gone, so they look it up through a weak reference
    // and do nothing if it is empty.
    juce::WeakReference<PresetBase> self (this);
    const auto follow = [self] (bool listen)
    {
        if (auto* tuple = dynamic_cast<ControllerPresetTuple*> (self.get()))
        {
            if (listen)
                tuple->listenToAddress();
            else
                tuple->stopListeningToAddress();
        }
    };

    requestDeletion ([follow] { follow (false); }, [follow] { follow (true); });
}
