#include "OscAddressRoot.h"
#include "../Locations/InternalLocation.h"
#include "../ZombieContainerInterface.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"
#include "../../QelFactory.h"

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
    masterReference.getSharedPointer (this);
}

OscAddressRoot::OscAddressRoot (const OscAddressRoot& other)
    : juce::Value::Listener(),
      OscAddress (other),
      resetPattern (ScopedLockingValueSource::makeValue (other.resetPattern.getValue())),
      addedPattern (ScopedLockingValueSource::makeValue (other.addedPattern.getValue())),
      removedPattern (ScopedLockingValueSource::makeValue (other.removedPattern.getValue())),
      movedPattern (ScopedLockingValueSource::makeValue (other.movedPattern.getValue())),
      renamedPattern (ScopedLockingValueSource::makeValue (other.renamedPattern.getValue())),
      queryPattern (ScopedLockingValueSource::makeValue (other.queryPattern.getValue())),
      echoOnLoad (ScopedLockingValueSource::makeValue (other.echoOnLoad.getValue())),
      destroying (other.destroying.load())
{
    masterReference.getSharedPointer (this);
}

OscAddressRoot::~OscAddressRoot()
{
    notifyWillBeDeleted();
    destroying = true;
    unlistFromInternalLocation();
    masterReference.clear();
}

juce::XmlElement* OscAddressRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscAddressRoot::clone() const              { return new OscAddressRoot (*this); }

//==============================================================================
Comp::Component* OscAddressRoot::getInternalAddressList() const
{
    auto* c = getController();
    auto* factory = c != nullptr ? c->getFactory() : nullptr;
    auto* builtIns = factory != nullptr ? factory->getZombieContainer() : nullptr;
    return builtIns != nullptr ? builtIns->getExpanderAddressCollection() : nullptr;
}

void OscAddressRoot::listOnInternalLocation()
{
    auto* l = location.get();

    if (destroying || isDeleted() || getCreator() != createdByUser || l == nullptr || l->getLocationType() != Location::internal)
        return;

    if (auto* list = getInternalAddressList(); list != nullptr && list->indexOfChild (this) < 0)
        list->insertChild (this, -1, true);
}

void OscAddressRoot::unlistFromInternalLocation()
{
    // The list only refers: a root that leaves its internal location, is deleted or
    // destroyed must not stay in it.
    if (auto* list = getInternalAddressList())
        list->removeChild (this, false, false);
}

bool OscAddressRoot::isOnOwnInternalLocation() const
{
    auto* l = location.get();
    return l != nullptr && l->getLocationType() == Location::internal && l->getParent() == this;
}

void OscAddressRoot::markDeleted()
{
    OscAddress::markDeleted();
    unlistFromInternalLocation();
}

void OscAddressRoot::unmarkDeleted()
{
    OscAddress::unmarkDeleted();

    // The own location was marked with the root and comes back with it.
    if (isOnOwnInternalLocation())
        location->unmarkDeleted();

    listOnInternalLocation();
}

//==============================================================================
Location* OscAddressRoot::makeOwnInternalLocation()
{
    std::unique_ptr<Comp::Component> own;

    if (! setAsideLocations.isEmpty())
        own.reset (setAsideLocations.removeAndReturn (setAsideLocations.size() - 1));
    else
        own = std::make_unique<InternalLocation> (juce::String(), "InternalLocation", getController());

    auto* made = dynamic_cast<Location*> (own.get());
    insertChild (own.release(), -1, true);
    made->setName (getName() + "_Location");
    return made;
}

void OscAddressRoot::letGoOfFormerLocation (Location* former)
{
    // Only the root's own internal location goes; an internal location of another
    // address (or the built-in one) is merely left. The parent is asked first: a location
    // that is being destroyed can no longer tell its kind.
    if (former == nullptr || former->getParent() != this || former->getLocationType() != Location::internal)
        return;

    auto* c = getController();

    if (c != nullptr && c->getCommandManager().isUndoRedoInProgress())
    {
        removeChild (former, false, true);
        setAsideLocations.add (former);
        return;
    }

    former->requestDeletion();
}

void OscAddressRoot::setLocation (Location* newLocation, bool notify)
{
    if (newLocation != nullptr && newLocation == location.get())
        return;

    auto* formerLocation = location.get();

    stopListeningToLocation();
    unlistFromInternalLocation();

    location = newLocation != nullptr ? newLocation : makeOwnInternalLocation();

    listOnInternalLocation();
    startListeningToLocation();

    refresh();
    callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });

    if (notify)
        if (auto* c = getController())
            if (auto* broadcaster = c->getModelStateBroadcaster())
                broadcaster->addressRefreshed (this, formerLocation);

    letGoOfFormerLocation (formerLocation);
}

void OscAddressRoot::valueChanged (juce::Value& value)
{
    OscAddress::valueChanged (value);

    if (value.refersToSameSourceAs (Comp::Component::getIDValue()) && isOnOwnInternalLocation())
        location->setName (getName() + "_Location");
}
