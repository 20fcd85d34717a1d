#pragma once

#include "../Address.h"

#include <atomic>

class InternalLocation;

/** An address on the loop-back: it owns an InternalLocation (its second child) when
    built with one, through which its instances send and are matched, and binds it to a
    namespace node. Its instances' addresses are the location's root address and the
    node's address alone; the path tokens ("Internal", its name, the node's address) are
    for display. */
class InternalAddress : public Address
{
public:
    /** With ownLocation the address gets its instance list and an InternalLocation
        named after it ("<name>_Location"); without, it has neither. */
    InternalAddress (const juce::String& name, Controller* controller, bool ownLocation);
    /** Copies the instance list empty and the own location under the source's
        location's name; refers to the same node. */
    InternalAddress (const InternalAddress& other);
    ~InternalAddress() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    void unmarkDeleted() override;

    Node* getNode() const override;
    /** Binds another node: every instance leaves the address first (none is made for
        the new node; the callers make them). */
    void setNode (Node* node, bool notify) override;
    juce::StringArray getPathTokens() const override;
    int getAddressType() const override { return internalAddress; }

    // Location::Listener: the own location is fixed; nothing else is taken.
    void rootAddressChanged (Location*) override {}
    /** The second child, when it is a location. */
    Location* getLocation() const override;

private:
    void listenToNode();
    void stopListeningToNode();

    juce::WeakReference<Node> node;
    // Rebuilt on first use after a change, outside the lock, and published only when no
    // change came meanwhile.
    std::atomic<juce::uint32> tokenGeneration { 1 };
    mutable juce::SpinLock tokenLock;
    mutable juce::uint32 builtTokenGeneration = 0;
    mutable juce::StringArray pathTokens;
    // Instances taken off by a change of node: still referred to by commands and
    // entities, so kept alive (and marked deleted) for as long as the address lives.
    juce::OwnedArray<AddressInstance> removedInstances;

    JUCE_DECLARE_WEAK_REFERENCEABLE (InternalAddress)
    InternalAddress& operator= (const InternalAddress&) = delete;
};
