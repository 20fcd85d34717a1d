/*
 * Implements what the address kinds share: the list of address instances, the switches and the
 * address listeners. Instances live in the first child composite, and the address listens to each
 * one it adds, both as an instance and as a component. Marking the address deleted ends that
 * listening and unmarking restores it, so the two must stay in balance. Echoing does not send from
 * here: it posts triggers to the controller for the instances that qualify.
 */
#include "Address.h"
#include "Node.h"
#include "../Operations/TriggerMessage.h"
#include "../Program/Controller.h"
#include "../SettingsModel.h"

Address::Address (const juce::String& name, Controller* c, bool createInstanceCollection)
    : Comp::Composite (name, c),
      muteIn (ScopedLockingValueSource::makeValue (false)),
      muteOut (ScopedLockingValueSource::makeValue (false)),
      echo (ScopedLockingValueSource::makeValue (false)),
      echoDefaults (ScopedLockingValueSource::makeValue (false))
{
    // Creates the shared pointer behind the weak references during construction. It is otherwise
    // made on first use, without a lock, which two threads could do at once.
    masterReference.getSharedPointer (this);

    // This must be the first child added, as getAddressInstanceList() looks it up at index 0.
    if (createInstanceCollection)
        addComposite ("AddressInstances")->setFlag (false);

    colour = drawColour();
}

Address::Address (const Address& other)
    : juce::Value::Listener(),
      Comp::Composite (other),
      AddressInstance::Listener(),
      Location::Listener(),
      Comp::Component::Listener(),
      creator (other.creator.load()),
      trigger (other.trigger.load()),
      storeSwitch (other.storeSwitch.load()),
      muteIn (ScopedLockingValueSource::makeValue (other.muteIn.getValue())),
      muteOut (ScopedLockingValueSource::makeValue (other.muteOut.getValue())),
      echo (ScopedLockingValueSource::makeValue (other.echo.getValue())),
      echoDefaults (ScopedLockingValueSource::makeValue (other.echoDefaults.getValue()))
{
    masterReference.getSharedPointer (this);

    // Drops whatever instances the base copy brought along, before anything listens to them.
    if (auto* instances = getAddressInstanceList())
        instances->clearChildren (true);

    colour = drawColour();
}

Address::~Address()
{
    // Listeners are told while the instances and the weak references to this address still work;
    // clearing the references comes last.
    notifyWillBeDeleted();
    stopListeningToInstances();
    masterReference.clear();
}

juce::XmlElement* Address::accept (Visitor& visitor) { return visitor.visit (*this); }

int Address::drawColour() const
{
    auto* c = getController();
    auto* settings = c != nullptr ? c->getSettingsModel() : nullptr;
    return settings != nullptr ? settings->getRandomPaletteIndex() : 0;
}

void Address::markDeleted()
{
    Comp::Composite::markDeleted();
    stopListeningToInstances();
}

void Address::unmarkDeleted()
{
    Comp::Composite::unmarkDeleted();

    // The instances were marked with the address and stopped following their node and
    // signature; they come back with it.
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i))
            instance->unmarkDeleted();

    listenToInstances();
}

//==============================================================================
int Address::getNumAddressInstances() const
{
    auto* list = getAddressInstanceList();
    return list != nullptr ? list->getNumChildren() : 0;
}

AddressInstance* Address::getAddressInstance (int index) const
{
    auto* list = getAddressInstanceList();
    return list != nullptr ? dynamic_cast<AddressInstance*> (list->getChild (index)) : nullptr;
}

// Ignores a null instance. The casts choose between the overloads of addListener, since the
// address is a listener of both kinds. Address listeners are called after the insertion, so they
// find the instance in the list.
void Address::addAddressInstance (AddressInstance* instance)
{
    auto* list = getAddressInstanceList();

    if (instance == nullptr || list == nullptr)
        return;

    list->insertChild (instance, -1, true);
    instance->addListener (static_cast<AddressInstance::Listener*> (this));
    instance->addListener (static_cast<Comp::Component::Listener*> (this));
    callAddressListeners ([instance] (Listener& l) { l.addressInstanceAdded (instance); });
}

// Mirrors addAddressInstance in the opposite order: address listeners are called while the
// instance is still in the list.
void Address::removeAddressInstance (AddressInstance* instance)
{
    auto* list = getAddressInstanceList();

    if (instance == nullptr || list == nullptr)
        return;

    instance->removeListener (static_cast<AddressInstance::Listener*> (this));
    instance->removeListener (static_cast<Comp::Component::Listener*> (this));
    callAddressListeners ([instance] (Listener& l) { l.addressInstanceWillBeRemoved (instance); });
    list->removeChild (instance, false, true);
}

void Address::moveAddressInstance (AddressInstance* instance, int index)
{
    if (auto* list = getAddressInstanceList())
        list->moveChild (instance, index);
}

void Address::listenToInstances()
{
    for (int i = 0; i < getNumAddressInstances(); ++i)
    {
        if (auto* instance = getAddressInstance (i))
        {
            instance->addListener (static_cast<AddressInstance::Listener*> (this));
            instance->addListener (static_cast<Comp::Component::Listener*> (this));
        }
    }
}

void Address::stopListeningToInstances()
{
    for (int i = 0; i < getNumAddressInstances(); ++i)
    {
        if (auto* instance = getAddressInstance (i))
        {
            instance->removeListener (static_cast<AddressInstance::Listener*> (this));
            instance->removeListener (static_cast<Comp::Component::Listener*> (this));
        }
    }
}

//==============================================================================
void Address::echoInstances()
{
    auto* c = getController();

    if (c == nullptr)
        return;

    const bool withDefaults = isEchoDefaultsOn();
    // The echo switch picks the side: source instances when it is on, destination instances when
    // it is off. The other side is skipped in the loop.
    const int side = isEchoOn() ? AddressInstance::sourceSide : AddressInstance::destinationSide;

    for (int i = 0; i < getNumAddressInstances(); ++i)
    {
        auto* instance = getAddressInstance (i);
        auto* node = instance != nullptr ? instance->getNode() : nullptr;

        if (node == nullptr || instance->getDirection() != side || node->getContinuity() != Node::continuous)
            continue;

        // An instance that has not received a value yet holds nothing to repeat, unless defaults
        // are to be echoed too.
        if (! instance->getHasBeenSet() && ! withDefaults)
            continue;

        // Posted rather than sent, so the sending happens when the message is handled. Time tag 1
        // means "immediately" in OSC.
        c->postMessage (new TriggerMessage (instance, 1));
        c->notify();
    }
}

void Address::sendStringToDestinations (const juce::String& text)
{
    // Source-side instances are passed over; sendString itself checks the mutes and the
    // references.
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i); instance != nullptr && instance->getDirection() == AddressInstance::destinationSide)
            instance->sendString (text);
}

void Address::setTrigger (bool t)
{
    // Stored before the call, so a listener that reads getTrigger() sees the new value. Setting
    // the same value again calls the listeners too.
    trigger = t;
    callAddressListeners ([this] (Listener& l) { l.addressTriggerChanged (this); });
}

void Address::setStoreSwitch (bool s)
{
    storeSwitch = s;
    callAddressListeners ([this] (Listener& l) { l.addressStoreSwitchChanged (this); });
}

void Address::setEcho (bool e)              { echo.setValue (e); }
bool Address::isMutedIn() const             { return mutedIn.get(); }
bool Address::isMutedOut() const            { return mutedOut.get(); }
bool Address::isEchoOn() const              { return echoOn.get(); }
// Unlike the three switches above, this one has no mirror and reads the juce::Value itself.
bool Address::isEchoDefaultsOn() const      { return static_cast<bool> (echoDefaults.getValue()); }

void Address::addListener (Listener* listener)
{
    addressListeners.add (listener);
}

void Address::removeListener (Listener* listener)
{
    addressListeners.remove (listener);
}

void Address::callAddressListeners (const std::function<void (Listener&)>& callback)
{
    addressListeners.call (callback);
}
