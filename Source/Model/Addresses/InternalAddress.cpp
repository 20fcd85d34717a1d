/*
 * Binds a named address to a namespace node and builds the path tokens shown for it. A change of
 * node goes through setNode, which empties the instance list, moves the listening to the new node
 * and raises a generation counter. getPathTokens compares that counter with the generation its
 * cached tokens were built for and rebuilds when the two differ.
 */
#include "InternalAddress.h"
#include "AddressLinks.h"
#include "../Node.h"
#include "../Locations/InternalLocation.h"

InternalAddress::InternalAddress (const juce::String& name, Controller* c, bool ownLocation)
    : Address (name, c, ownLocation)
{
    masterReference.getSharedPointer (this);

    if (ownLocation)
    {
        auto* own = new InternalLocation ({}, "InternalLocation", c);
        insertChild (own, -1, true);
        own->setName (name + "_Location");
    }
}

InternalAddress::InternalAddress (const InternalAddress& other)
    : juce::Value::Listener(),
      Address (other),
      node (other.node)
{
    masterReference.getSharedPointer (this);

    {
        const juce::SpinLock::ScopedLockType sl (other.tokenLock);
        pathTokens = other.pathTokens;
        // The copy counts its own generations, so the source's number means nothing here: a
        // current cache is stamped with the copy's generation, a stale one with 0, which differs
        // from the starting value 1 and forces a rebuild.
        builtTokenGeneration = other.builtTokenGeneration == other.tokenGeneration.load() ? tokenGeneration.load() : 0;
    }

    listenToNode();
}

InternalAddress::~InternalAddress()
{
    notifyWillBeDeleted();
    stopListeningToNode();
    masterReference.clear();
}

juce::XmlElement* InternalAddress::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* InternalAddress::clone() const              { return new InternalAddress (*this); }

void InternalAddress::unmarkDeleted()
{
    Address::unmarkDeleted();

    // The own location was marked with the address and comes back with it.
    if (auto* own = getLocation())
        own->unmarkDeleted();
}

void InternalAddress::listenToNode()        { AddressLinks::followNode (*this, node.get(), true); }
void InternalAddress::stopListeningToNode() { AddressLinks::followNode (*this, node.get(), false); }

Location* InternalAddress::getLocation() const
{
    return getNumChildren() >= 2 ? dynamic_cast<Location*> (getChild (1)) : nullptr;
}

Node* InternalAddress::getNode() const { return node.get(); }

void InternalAddress::setNode (Node* newNode, bool)
{
    if (newNode == node.get())
        return;

    if (node.get() != nullptr)
    {
        // Takes index 0 again each round, as a removal moves the rest down; a null entry has to
        // end the loop, because the count would not fall.
        while (getNumAddressInstances() > 0)
        {
            auto* instance = getAddressInstance (0);

            if (instance == nullptr)
                break;

            removeAddressInstance (instance);
            removedInstances.add (instance);
        }

        stopListeningToNode();
    }

    node = newNode;
    listenToNode();

    callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });
    ++tokenGeneration;
}

juce::StringArray InternalAddress::getPathTokens() const
{
    const auto wanted = tokenGeneration.load();

    {
        const juce::SpinLock::ScopedLockType sl (tokenLock);

        if (builtTokenGeneration == wanted)
            return pathTokens;
    }

    juce::StringArray tokens;
    tokens.addTokens ("Internal/", "/", "");
    tokens.addTokens (getName() + "/", "/", "");

    if (auto* n = node.get())
        tokens.addTokens (n->getAddressString(), "/", "");

    // Runs backwards so that a removal leaves the indexes still to be visited unchanged.
    for (int i = tokens.size(); --i >= 0;)
        if (tokens[i].trim().isEmpty())
            tokens.remove (i);

    const juce::SpinLock::ScopedLockType sl (tokenLock);

    // If the counter went from 5 to 6 during the build, the caller still gets these tokens, but
    // they are not cached and the next call builds anew.
    if (tokenGeneration.load() == wanted)
    {
        pathTokens = tokens;
        builtTokenGeneration = wanted;
    }

    return tokens;
}
