#pragma once

#include "../Address.h"

/** Binds a namespace node to a piece of an OSC address pattern. OSC addresses form
    trees: a top address (an OSC root or an OSCQuery address) carries the location, and
    every OscAddress below it sits in the "SubAddresses" list of its parent. An instance's
    OSC address is the location's root address, the address parts of the tree from the
    top down to its own address, then its node's address.

    The path tokens are rebuilt by refresh on the thread that edits the model; routing
    threads read them (through the instances' address caches) under a lock of their own. */
class OscAddress : public Address
{
public:
    OscAddress (const juce::String& name, Controller* controller, bool createChildLists);
    /** Shares the source's node and location; the copy's tree is refreshed. */
    OscAddress (const OscAddress& other);
    ~OscAddress() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    void notifyMoved() override;
    void markDeleted() override;
    void unmarkDeleted() override;

    /** The address parts of the OSC addresses from the top of the tree down to the
        component, outermost first; other components add nothing. */
    static void collectAddressParts (Comp::Component* component, juce::StringArray& parts);

    Node* getNode() const override;
    void setNode (Node* node, bool notify) override;
    juce::StringArray getPathTokens() const override;
    int getAddressType() const override { return oscAddress; }

    void insertSubAddress (Address* address, int index) override;
    void removeSubAddress (Address* address, bool deleteIt) override;
    void moveSubAddress (Address* address, int index) override;
    Address* getSubAddress (int index) const override;
    int getNumSubAddresses() const override;
    int indexOfSubAddress (Address* address) const override;
    void refreshFromRoot() override;
    void refresh() override;

    void startListeningToLocation();
    void stopListeningToLocation();

    // Location::Listener
    void rootAddressChanged (Location*) override;
    void setLocation (Location*, bool) override {}
    /** The location of the top of its tree (its own when it is the top). */
    Location* getLocation() const override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;
    void addressChanged (Comp::Component* component) override;

    void valueChanged (juce::Value& value) override;

    void setAddressPart (const juce::String& part);
    juce::String getAddressPart() const;
    juce::Value& getAddressPartValue() noexcept { return addressPart; }

    /** The top address of the tree that holds the address: the first one, climbing,
        that is an OSC root or lies directly in the model's list (or has no owner). Null
        when an owner on the way is no OSC address. */
    static OscAddress* getRootAddress (OscAddress* address);

protected:
    Comp::Component* getSubAddressList() const { return getNumChildren() > 1 ? getChild (1) : nullptr; }

    juce::WeakReference<Location> location;

private:
    /** A copy of a top address on its own internal location gets a new one. */
    void takeOwnLocationCopy (const OscAddress& other);
    void listenToNode();
    void stopListeningToNode();

    juce::WeakReference<Node> node;
    mutable juce::SpinLock tokenLock;
    juce::StringArray pathTokens;
    juce::Value addressPart;
    juce::String lastAddressPart;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscAddress)
    OscAddress& operator= (const OscAddress&) = delete;
};
