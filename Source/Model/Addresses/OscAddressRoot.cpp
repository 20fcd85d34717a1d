/*
 * Builds, copies, rebinds and tears down the top address of an OSC tree. Binding runs through the
 * base class's bindLocation, which turns to makeNewOwnLocation when a null location leaves the
 * root in need of one. Undeleting or renaming the root carries over to that owned location, and
 * deletion, undeletion and destruction also update the root's listing among the expander
 * addresses.
 */
#include "OscAddressRoot.h"
#include "../Locations/InternalLocation.h"

OscAddressRoot::OscAddressRoot (const juce::String& name, Controller* c, bool createChildLists)
    : OscAddress (name, c, createChildLists),
      resetPattern (ScopedLockingValueSource::makeValue ("Reset")),
      addedPattern (ScopedLockingValueSource::makeValue ("Added")),
      removedPattern (ScopedLockingValueSource::makeValue ("Removed")),
      movedPattern (ScopedLockingValueSource::makeValue ("Moved")),
      renamedPattern (ScopedLockingValueSource::makeValue ("Renamed")),
      queryPattern (ScopedLockingValueSource::makeValue ("?")),
      echoOnLoad (ScopedLockingValueSource::makeValue (true))
{
    // Creates the shared weak-reference pointer while only one thread knows the object. JUCE would
    // otherwise make it lazily at the first weak reference, a step that is not guarded against two
    // threads.
    masterReference.getSharedPointer (this);
}

// Each text and switch gets a fresh value source filled from the other's current content. Copying
// the juce::Value itself would share the source, so an edit to the copy would change the original
// too.
OscAddressRoot::OscAddressRoot (const OscAddressRoot& other)
    : juce::Value::Listener(),
      OscAddress (other),
      resetPattern (ScopedLockingValueSource::makeValue (other.resetPattern.getValue())),
      addedPattern (ScopedLockingValueSource::makeValue (other.addedPattern.getValue())),
      removedPattern (ScopedLockingValueSource::makeValue (other.removedPattern.getValue())),
      movedPattern (ScopedLockingValueSource::makeValue (other.movedPattern.getValue())),
      renamedPattern (ScopedLockingValueSource::makeValue (other.renamedPattern.getValue())),
      queryPattern (ScopedLockingValueSource::makeValue (other.queryPattern.getValue())),
      echoOnLoad (ScopedLockingValueSource::makeValue (other.echoOnLoad.getValue()))
{
    masterReference.getSharedPointer (this);
}

OscAddressRoot::~OscAddressRoot()
{
    // Listeners hear of it first, while virtual calls still reach this class; once the body ends
    // they stop at the base.
    notifyWillBeDeleted();
    destroying = true;
    unlistFromExpanderAddresses();
    masterReference.clear();
}

juce::XmlElement* OscAddressRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscAddressRoot::clone() const              { return new OscAddressRoot (*this); }

//==============================================================================
bool OscAddressRoot::isOnOwnInternalLocation() const
{
    auto* l = location.get();
    // The parent check tells an owned location from an internal one that belongs elsewhere.
    return l != nullptr && l->getLocationType() == Location::internal && l->getParent() == this;
}

void OscAddressRoot::markDeleted()
{
    OscAddress::markDeleted();
    unlistFromExpanderAddresses();
}

void OscAddressRoot::unmarkDeleted()
{
    OscAddress::unmarkDeleted();

    // The own location was marked with the root and comes back with it.
    if (isOnOwnInternalLocation())
        location->unmarkDeleted();

    listOnExpanderAddresses();
}

//==============================================================================
std::unique_ptr<Comp::Component> OscAddressRoot::makeNewOwnLocation()
{
    return std::make_unique<InternalLocation> (juce::String(), "InternalLocation", getController());
}

void OscAddressRoot::setLocation (Location* newLocation, bool notify)
{
    bindLocation (newLocation, notify);
}

void OscAddressRoot::valueChanged (juce::Value& value)
{
    OscAddress::valueChanged (value);

    // A root renamed to "Synth" renames its location to "Synth_Location"; a location it does not
    // own keeps its name.
    if (value.refersToSameSourceAs (Comp::Component::getIDValue()) && isOnOwnInternalLocation())
        location->setName (getName() + "_Location");
}
