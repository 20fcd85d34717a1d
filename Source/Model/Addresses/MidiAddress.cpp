/*
 * Ties a namespace node to a MIDI location and keeps the listening, the cached path tokens and the
 * instances' addresses in step when either is replaced. setNode and setLocation share one order:
 * stop listening to the old object, store the new one, listen to it, then mark what was derived as
 * out of date. A replaced location that was a child moves into releasedLocations and can be
 * adopted back from there. Tokens are rebuilt when next asked for, not when they are marked.
 */
#include "MidiAddress.h"
#include "AddressLinks.h"
#include "../Locations/MidiLocation.h"
#include "../Node.h"
#include "../../Operations/Commands/AssignLocationToAddress.h"
#include "../../Operations/Commands/CommandManager.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"

MidiAddress::MidiAddress (const juce::String& name, Controller* c, bool createLocation)
    : Address (name, c, createLocation)
{
    masterReference.getSharedPointer (this);

    if (! createLocation)
        return;

    auto own = std::make_unique<MidiLocation> ("MIDI", "Location", c);
    own->setInputChannel (1);
    own->setOutputChannel (1);

    // The address's own location takes its name from the address, unchecked.
    own->getIDValue().setValue (getName() + "_Location");
    own->setMidiAddress (this);
    // The reference is taken before release(), which leaves the unique_ptr null and hands the bare
    // pointer to the child list.
    location = own.get();
    insertChild (own.release(), -1, false);
    listenToLocation();
}

MidiAddress::MidiAddress (const MidiAddress& other)
    : juce::Value::Listener(),
      Address (other),
      node (other.node)
{
    masterReference.getSharedPointer (this);

    {
        const juce::SpinLock::ScopedLockType sl (other.tokenLock);
        pathTokens = other.pathTokens;
    }

    tokensDirty = other.tokensDirty.load();
    // Two children mean the instance list and a copied location at index 1; with any other count
    // the copy shares the source's location instead.
    auto* copiedOwn = getNumChildren() == 2 ? dynamic_cast<MidiLocation*> (getChild (1)) : nullptr;

    if (other.getOwnLocation() != nullptr && copiedOwn != nullptr)
    {
        // The copy of the source's own location becomes the copy's own.
        location = copiedOwn;
        copiedOwn->setName (getName() + "_Location_Copy");
        copiedOwn->setMidiAddress (this);
    }
    else
    {
        location = other.location;
    }

    listenToLocation();
    listenToNode();
}

MidiAddress::~MidiAddress()
{
    notifyWillBeDeleted();
    // Both links are undone while the members still name their targets, which may outlive the
    // address and must not keep it as a listener.
    stopListeningToLocation();
    stopListeningToNode();
    masterReference.clear();
}

juce::XmlElement* MidiAddress::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* MidiAddress::clone() const              { return new MidiAddress (*this); }

//==============================================================================
void MidiAddress::listenToLocation()        { AddressLinks::followLocation (*this, location.get(), true); }
void MidiAddress::stopListeningToLocation() { AddressLinks::followLocation (*this, location.get(), false); }

void MidiAddress::listenToNode()        { AddressLinks::followNode (*this, node.get(), true); }
void MidiAddress::stopListeningToNode() { AddressLinks::followNode (*this, node.get(), false); }

void MidiAddress::markInstancesDirty()
{
    for (int i = 0; i < getNumAddressInstances(); ++i)
        if (auto* instance = getAddressInstance (i))
            instance->markAddressDirty();
}

//==============================================================================
void MidiAddress::markDeleted()
{
    Address::markDeleted();   // marks its own location too, which closes its devices
    // The location stays bound while the address is deleted, which lets unmarkDeleted follow the
    // same one again.
    stopListeningToLocation();
}

void MidiAddress::unmarkDeleted()
{
    Address::unmarkDeleted();

    if (auto* own = getOwnLocation())
        own->unmarkDeleted();

    listenToLocation();
}

//==============================================================================
Node* MidiAddress::getNode() const { return dynamic_cast<Node*> (node.get()); }

void MidiAddress::setNode (Node* newNode, bool notify)
{
    if (newNode == getNode())
        return;

    auto* c = getController();
    const bool undoing = c != nullptr && c->getCommandManager().isUndoRedoInProgress();

    if (getNode() != nullptr)
    {
        // The undone or redone commands restore the instances themselves.
        if (! undoing)
            for (int i = getNumAddressInstances(); --i >= 0;)
                if (auto* instance = getAddressInstance (i))
                    instance->requestDeletion();

        stopListeningToNode();
    }

    node = newNode;
    listenToNode();

    // With notify off the new node gets no instances here, and a null node has nothing to make
    // them for.
    if (notify && newNode != nullptr && c != nullptr)
    {
        c->createAddressInstancesForNode (this, nullptr, AddressInstance::destinationSide, newNode);
        c->createAddressInstancesForNode (this, nullptr, AddressInstance::sourceSide, newNode);
    }

    callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });
    markTokensDirty();
    refreshFromRoot();

    if (notify && c != nullptr)
        if (auto* broadcaster = c->getModelStateBroadcaster())
            broadcaster->addressNodeChanged (this);
}

juce::StringArray MidiAddress::getPathTokens() const
{
    // The mark is cleared before the build, so a change that comes meanwhile sets it again and the
    // next call rebuilds; clearing it afterwards would lose that change.
    if (tokensDirty.exchange (false))
    {
        juce::StringArray tokens;
        tokens.addTokens ("MIDI/", "/", "");
        tokens.addTokens (const_cast<MidiAddress*> (this)->getIDValue().toString() + "/", "/", "");

        if (auto* n = getNode())
            tokens.addTokens (n->getAddressString(), "/", "");

        tokens.removeEmptyStrings();

        const juce::SpinLock::ScopedLockType sl (tokenLock);
        // The swap keeps the spin lock short: the old strings end up in tokens, which is declared
        // before the lock and therefore destroyed after its release.
        pathTokens.swapWith (tokens);
    }

    const juce::SpinLock::ScopedLockType sl (tokenLock);
    return pathTokens;
}

//==============================================================================
Location* MidiAddress::getLocation() const { return location.get(); }

MidiLocation* MidiAddress::getOwnLocation() const
{
    auto* bound = location.get();
    return bound != nullptr && indexOfChild (bound) >= 0 ? dynamic_cast<MidiLocation*> (bound) : nullptr;
}

bool MidiAddress::isReleased (const Location* l) const
{
    return l != nullptr && releasedLocations.contains (l);
}

void MidiAddress::releaseOwnLocation (Location* l)
{
    // The location leaves the child list before the OwnedArray takes it, so that it has one owner
    // at a time.
    removeChild (l, false, true);
    releasedLocations.add (l);
}

void MidiAddress::adoptReleasedLocation (Location* l)
{
    // false takes the location out of the OwnedArray without deleting it; the default would
    // destroy the object about to be inserted.
    releasedLocations.removeObject (l, false);
    // Puts it back behind the instance list: with one child the index is 1, with no children it is
    // 0.
    insertChild (l, juce::jmin (1, getNumChildren()), true);
}

void MidiAddress::setLocation (Location* newLocation, bool notify)
{
    auto* previous = location.get();

    if (newLocation == previous)
        return;

    if (previous != nullptr)
    {
        stopListeningToLocation();

        // Only a location of its own leaves the address, kept for an undo; one that
        // belongs elsewhere stays where it is, untouched, and so does one that is being
        // deleted (whoever deletes it holds it).
        if (indexOfChild (previous) >= 0 && ! previous->isDeleted())
            releaseOwnLocation (previous);
    }

    location = newLocation;

    if (newLocation != nullptr)
    {
        // The released list is asked first: inserting such a location as if it were new would
        // leave it in releasedLocations too, with two owners.
        if (isReleased (newLocation))
            adoptReleasedLocation (newLocation);
        else if (notify && newLocation->getParent() == nullptr)
            insertChild (newLocation, -1, true);

        if (auto* midi = dynamic_cast<MidiLocation*> (newLocation); midi != nullptr && indexOfChild (midi) >= 0)
            midi->setMidiAddress (this);

        listenToLocation();
    }

    markTokensDirty();
    markInstancesDirty();

    if (auto* c = getController(); notify && c != nullptr)
        if (auto* broadcaster = c->getModelStateBroadcaster())
            broadcaster->addressRefreshed (this, previous);
}

void MidiAddress::rootAddressChanged (Location*)
{
    markTokensDirty();
    markInstancesDirty();
}

void MidiAddress::willBeDeleted (Comp::Component* component)
{
    if (component == nullptr || component != static_cast<Comp::Component*> (location.get()))
        return;

    stopListeningToLocation();

    // Taking the address off the location is a step of the deletion's undo.
    auto* c = getController();

    // During an undo or redo the history is being replayed, and a command pushed now would be
    // added in the middle of it.
    if (isDeleted() || c == nullptr || c->getCommandManager().isUndoRedoInProgress())
        return;

    c->getCommandManager().push (std::make_unique<AssignLocationToAddress> (c, nullptr, this));
}

void MidiAddress::valueChanged (juce::Value& value)
{
    Address::valueChanged (value);

    // A change of any Value but the ID leaves the tokens and the own location's name alone.
    if (! value.refersToSameSourceAs (getIDValue()))
        return;

    markTokensDirty();

    // Only its own location follows the name; one that belongs elsewhere keeps its own.
    if (auto* own = getOwnLocation())
        own->getIDValue().setValue (getIDValue().toString() + "_Location");
}
