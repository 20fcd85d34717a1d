/*
 * Runs one sACN universe for a tree of DMX addresses and numbers the channels in it. A change of
 * universe or direction reaches valueChanged, which closes the source and receiver held by the
 * location and starts those the direction asks for. Model changes arrive as controller callbacks
 * and rebuild the channel map, which readers take as a shared pointer under a spin lock. Without a
 * bound DMX location no universe can start, and deletion or destruction closes it.
 */
#include "DmxAddressRoot.h"
#include "AddressLinks.h"
#include "../Node.h"
#include "../TypeTagString.h"
#include "../Locations/DmxLocation.h"
#include "../../ConsoleEntry.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Platform/Sacn/SacnDataPacket.h"
#include "../ZombieContainerInterface.h"
#include "../../Program/ModelChecker.h"
#include "../../QelFactory.h"
#include "../../Program/ModelStateBroadcasterInterface.h"

namespace
{
    // Equals neither side constant, so the comparisons in startForDirection let both the source
    // and the receiver start.
    constexpr int bothDirections = 3;
}

// One flag decides on both the child lists and the location. When it is false the caller has to
// supply the children, and adoptOwnLocation then binds a location found among them.
DmxAddressRoot::DmxAddressRoot (const juce::Value& initialUniverse, const juce::String& name, Controller* c, bool makeOwnLocation)
    : juce::Value::Listener(),
      DmxAddress (name, c, makeOwnLocation),
      universe (ScopedLockingValueSource::makeValue (initialUniverse.getValue())),
      direction (ScopedLockingValueSource::makeValue (bothDirections)),
      echoOnLoad (ScopedLockingValueSource::makeValue (true)),
      channelMap (DmxChannelMap::empty())
{
    masterReference.getSharedPointer (this);

    if (makeOwnLocation)
        bindOwnLocation (makeLocation());

    ValueListeners::attach (universe, this);
    ValueListeners::attach (direction, this);
    ValueListeners::attach (echoOnLoad, this);

    if (c != nullptr)
        c->addListener (static_cast<Controller::Listener*> (this));
}

DmxAddressRoot::DmxAddressRoot (const DmxAddressRoot& other)
    : juce::Value::Listener(),
      DmxAddress (other),
      Controller::Listener(),
      universe (ScopedLockingValueSource::makeValue (other.universe.getValue())),
      direction (ScopedLockingValueSource::makeValue (other.direction.getValue())),
      echoOnLoad (ScopedLockingValueSource::makeValue (other.echoOnLoad.getValue())),
      channelMap (DmxChannelMap::empty())
{
    masterReference.getSharedPointer (this);

    // A copy starts without a location: the clone of the source's one goes.
    for (int i = getNumChildren(); --i >= 0;)
        if (auto* cloned = dynamic_cast<Location*> (getChild (i)))
            removeChild (cloned, true, false);

    ValueListeners::attach (universe, this);
    ValueListeners::attach (direction, this);
    ValueListeners::attach (echoOnLoad, this);

    if (auto* c = getController())
        c->addListener (static_cast<Controller::Listener*> (this));
}

DmxAddressRoot::~DmxAddressRoot()
{
    // Set first, so that a callback during the teardown cannot open the universe again:
    // applyDirection, applyUniverse and startForDirection return while it is true, and setLocation
    // does not offer the root.
    destroying = true;
    notifyWillBeDeleted();

    if (auto* c = getController())
        c->removeListener (static_cast<Controller::Listener*> (this));

    releaseSacn();
    stopListeningToLocation();

    // The collection only refers to the root: it must not outlive it there.
    if (auto* offered = offeredIn.get())
        offered->removeChild (this, false, false);

    masterReference.clear();
    ValueListeners::detach (universe, this);
    ValueListeners::detach (direction, this);
    ValueListeners::detach (echoOnLoad, this);
}

juce::XmlElement* DmxAddressRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* DmxAddressRoot::clone() const              { return new DmxAddressRoot (*this); }

//==============================================================================
// The location

std::unique_ptr<DmxLocation> DmxAddressRoot::makeLocation() const
{
    auto* c = getController();
    auto* factory = c != nullptr ? c->getFactory() : nullptr;
    auto made = factory != nullptr ? factory->createLocation (Location::dmx) : nullptr;

    // The type is checked while `made` still owns the object, so a location of another kind is
    // destroyed on return instead of leaking.
    if (dynamic_cast<DmxLocation*> (made.get()) == nullptr)
        return nullptr;

    return std::unique_ptr<DmxLocation> (static_cast<DmxLocation*> (made.release()));
}

Comp::Collection* DmxAddressRoot::getExpanderAddresses() const
{
    auto* c = getController();
    auto* factory = c != nullptr ? c->getFactory() : nullptr;
    auto* container = factory != nullptr ? factory->getZombieContainer() : nullptr;
    return container != nullptr ? container->getExpanderAddressCollection() : nullptr;
}

void DmxAddressRoot::bindOwnLocation (std::unique_ptr<DmxLocation> newLocation)
{
    if (newLocation == nullptr)
        return;

    // Ownership passes to the child list, and `location` is just a weak reference beside it.
    // Naming and linking come before listening, so this setup does not call the root back. A root
    // named "Stage" gets "Stage_Location".
    auto* added = newLocation.release();
    insertChild (added, -1, false);
    added->setName (getName() + "_Location");
    location = added;
    added->setDmxAddressRoot (this);
    listenToLocation();
}

// Takes the first DMX location among the children and stops there. It starts no sACN object;
// updateSacnUniverse or applyDirection opens the universe.
void DmxAddressRoot::adoptOwnLocation()
{
    for (int i = 0; i < getNumChildren(); ++i)
    {
        if (auto* own = dynamic_cast<DmxLocation*> (getChild (i)))
        {
            stopListeningToLocation();
            location = own;
            own->setDmxAddressRoot (this);
            listenToLocation();
            markTreeAddressesDirty();
            return;
        }
    }
}

void DmxAddressRoot::listenToLocation()        { AddressLinks::followLocation (*this, location.get(), true); }
void DmxAddressRoot::stopListeningToLocation() { AddressLinks::followLocation (*this, location.get(), false); }

DmxLocation* DmxAddressRoot::getDmxLocation() const
{
    return dynamic_cast<DmxLocation*> (location.get());
}

Location* DmxAddressRoot::getLocation() const
{
    return location.get();
}

// A null or non-DMX location makes the root create one of its own. The former location is kept
// until the listeners and the broadcaster have been told, and its deletion is requested after
// that.
void DmxAddressRoot::setLocation (Location* newLocation, bool notify)
{
    auto* former = location.get();

    if (newLocation != nullptr && newLocation == former)
        return;

    stopListeningToLocation();

    if (auto* dmx = dynamic_cast<DmxLocation*> (newLocation))
    {
        location = dmx;
        dmx->setDmxAddressRoot (this);
        listenToLocation();
    }
    else
    {
        bindOwnLocation (makeLocation());
    }

    markTreeAddressesDirty();
    callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });

    if (notify)
        if (auto* c = getController())
            if (auto* broadcaster = c->getModelStateBroadcaster())
                broadcaster->addressRefreshed (this, former);

    if (auto* formerDmx = dynamic_cast<DmxLocation*> (former); formerDmx != nullptr && formerDmx != location.get())
        formerDmx->requestDeletion();

    // The collection refers to the root without owning it, hence the false delete flags. The index
    // test keeps the root from being listed twice, and offeredIn lets the destructor take it out
    // again.
    if (auto* offered = getExpanderAddresses())
    {
        if (former == nullptr)
            offered->removeChild (this, false, false);

        if (! destroying && getCreator() == createdByUser && getDmxLocation() != nullptr && offered->indexOfChild (this) < 0)
        {
            offered->insertChild (this, -1, false);
            offeredIn = offered;
        }
    }
}

void DmxAddressRoot::renameOwnLocation()
{
    // Only a root with nothing but its two lists and its own location renames it.
    auto* own = location.get();

    if (own == nullptr || own->getLocationType() != Location::dmx || getNumChildren() != 3)
        return;

    own->setName (getName() + "_Location");
}

//==============================================================================
// Deletion closes the universe, an undo opens it again.

void DmxAddressRoot::markDeleted()
{
    DmxAddress::markDeleted();
    releaseSacn();
}

void DmxAddressRoot::unmarkDeleted()
{
    const bool wasDeleted = isDeleted();
    DmxAddress::unmarkDeleted();

    // The location comes back with the root and starts the universe again.
    if (auto* own = location.get(); wasDeleted && own != nullptr)
        own->unmarkDeleted();
}

//==============================================================================
// Direction and universe

void DmxAddressRoot::setUniverse (int u)        { universe.setValue (u); }
void DmxAddressRoot::setDirection (int d)       { direction.setValue (d); }
void DmxAddressRoot::setEchoOnLoad (bool on)    { echoOnLoad.setValue (on); }
int DmxAddressRoot::getUniverse() const         { return static_cast<int> (universe.getValue()); }

// Closes both sides whatever the direction is, so a change from 3 to 1 leaves no receiver behind.
void DmxAddressRoot::releaseSacn()
{
    if (auto* dmx = getDmxLocation())
    {
        dmx->destroyReceiver();
        dmx->destroySource();
    }
}

void DmxAddressRoot::reportUniverseOutOfRange (int universeNumber) const
{
    if (auto* c = getController())
        c->postConsoleEntry (ConsoleEntry::error,
                             "DMX universe " + juce::String (universeNumber) + " of \"" + getName()
                                 + "\" is outside 1-" + juce::String (SacnDataPacket::maxUniverse)
                                 + ": nothing is sent or received on it");
}

void DmxAddressRoot::startForDirection (int universeNumber)
{
    auto* dmx = getDmxLocation();

    if (dmx == nullptr || destroying || isDeleted())
        return;

    if (! SacnDataPacket::isValidUniverse (universeNumber))
    {
        reportUniverseOutOfRange (universeNumber);
        return;
    }

    // Each test excludes the opposite side: 1 starts the source, 2 the receiver, and 3 or any
    // other value passes both.
    const int d = getDirection();

    if (d != AddressInstance::sourceSide)
        dmx->startSource (universeNumber);

    if (d != AddressInstance::destinationSide)
        dmx->startReceiver (universeNumber);
}

// Starting comes last, after the node and its instances have been dealt with. setNode with notify
// makes the instances and remaps by itself, so createInstancesForDirection is called directly for
// a root that is already bound. When no free namespace turns up, the universe is started without a
// node.
void DmxAddressRoot::applyDirection()
{
    if (getDmxLocation() == nullptr || destroying)
        return;

    releaseSacn();

    // The user's namespace and the instances that entities hold stay; a root without a
    // namespace gets a free one.
    if (getNode() == nullptr)
    {
        auto* c = getController();
        auto* checker = c != nullptr ? c->getModelChecker() : nullptr;

        if (auto* free = checker != nullptr ? checker->findFreeNodeRoot (Node::dmxNamespace, getDirection()) : nullptr)
            setNode (free, true);
    }
    else
    {
        createInstancesForDirection();
    }

    startForDirection (getUniverse());
}

void DmxAddressRoot::applyUniverse()
{
    if (getDmxLocation() == nullptr || destroying)
        return;

    releaseSacn();
    startForDirection (getUniverse());
}

void DmxAddressRoot::updateSacnUniverse()
{
    applyUniverse();
}

//==============================================================================
// Channels

void DmxAddressRoot::remapChannels()
{
    auto map = std::make_shared<DmxChannelMap>();
    juce::int64 running = 1;
    assignChannels (*this, running, *map);

    std::shared_ptr<const DmxChannelMap> published (std::move (map));
    // Held just for the swap. Since `published` is declared earlier, the lock is released before
    // the old map it now holds can be destroyed, which keeps that work out of the spin lock.
    const juce::SpinLock::ScopedLockType sl (mapLock);
    channelMap.swap (published);
}

// Offsets count from where the previous address ended. If the root's node takes channels 1 to 3,
// the running channel is 4, and a sub-address with offset 2 starts at 6, leaving 4 and 5 free. The
// offset counts even for an address without a node.
void DmxAddressRoot::assignChannels (DmxAddress& address, juce::int64& runningChannel, DmxChannelMap& map) const
{
    runningChannel += address.getAddressOffset();

    if (auto* n = address.getNode())
        mapNodeChannels (*n, runningChannel, map);

    for (int i = 0; i < address.getNumSubAddresses(); ++i)
        if (auto* sub = dynamic_cast<DmxAddress*> (address.getSubAddress (i)))
            assignChannels (*sub, runningChannel, map);
}

void DmxAddressRoot::mapNodeChannels (Node& node, juce::int64& runningChannel, DmxChannelMap& map)
{
    // Type tag string 0 is the one mapped, one channel per tag. Three tags from channel 6 get 6, 7
    // and 8, each stored with first 6 and count 3, and leave the running channel at 9 for the
    // sub-nodes, which follow in list order.
    if (auto* signature = node.getTypeTagString (0))
    {
        const int count = signature->getNumTypeTags();
        const auto first = runningChannel;

        for (int i = 0; i < count; ++i)
            map.add (node, i, runningChannel++, first, count);
    }

    if (auto* subNodes = node.getSubNodeList())
        for (int i = 0; i < subNodes->getNumChildren(); ++i)
            if (auto* sub = dynamic_cast<Node*> (subNodes->getChild (i)))
                mapNodeChannels (*sub, runningChannel, map);
}

// The copied pointer keeps the map alive for the caller after a later swap. channelOfTypeTag uses
// the result without a null test, so channelMap has to hold a map at all times.
std::shared_ptr<const DmxChannelMap> DmxAddressRoot::getChannelMap() const
{
    const juce::SpinLock::ScopedLockType sl (mapLock);
    return channelMap;
}

juce::int64 DmxAddressRoot::channelOfTypeTag (int typeTagIndex, const Node* n) const
{
    return getChannelMap()->channelOf (n, typeTagIndex);
}

DmxChannelMap::Slot DmxAddressRoot::typeTagOfChannel (juce::int64 channel) const
{
    // `map` must stay in scope while the slot is read, because the slot pointer comes from it and
    // another thread may swap the member meanwhile. The slot is returned by value for the same
    // reason.
    const auto map = getChannelMap();
    const auto* slot = map->slotOf (channel);
    return slot != nullptr ? *slot : DmxChannelMap::Slot {};
}

//==============================================================================
void DmxAddressRoot::valueChanged (juce::Value& value)
{
    // The base class handles the address offset. Of the root's own values, universe and direction
    // restart the sACN objects, while echoOnLoad has no branch here.
    DmxAddress::valueChanged (value);

    if (value.refersToSameSourceAs (universe))
        applyUniverse();
    else if (value.refersToSameSourceAs (direction))
        applyDirection();
    else if (value.refersToSameSourceAs (getIDValue()))
        renameOwnLocation();
}
