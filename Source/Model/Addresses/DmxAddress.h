#pragma once

#include "DmxChannelMap.h"
#include "../Address.h"

class DmxAddressRoot;

/** A DMX sub-address: it binds a node of a DMX namespace inside the universe of its DMX
    root address, may leave "AddressOffset" channels free before its own, and asks its
    root for every channel question. DMX addresses add no parts of their own to the
    address strings of their instances. The root (DmxAddressRoot) is the kind that owns
    the universe's location. */
class DmxAddress : public Address
{
public:
    DmxAddress (const juce::String& name, Controller* controller, bool createChildLists);
    /** Copies "AddressOffset"; no node and no location. */
    DmxAddress (const DmxAddress& other);
    ~DmxAddress() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    void markDeleted() override;
    void unmarkDeleted() override;

    Node* getNode() const override;
    /** Binds the node; a formerly bound node's instances are deleted (undoably) and, with
        notify, the new node's are made for the root's direction. */
    void setNode (Node* node, bool notify) override;
    juce::StringArray getPathTokens() const override { return {}; }
    int getAddressType() const override { return dmxAddress; }

    void insertSubAddress (Address* address, int index) override;
    void removeSubAddress (Address* address, bool deleteIt) override;
    void moveSubAddress (Address* address, int index) override;
    Address* getSubAddress (int index) const override;
    int getNumSubAddresses() const override;
    int indexOfSubAddress (Address* address) const override;

    //==============================================================================
    /** The root's "Direction" (1 send, 2 receive, anything else both); a sub-address
        outside any root answers a Value of its own that reads void. */
    virtual juce::Value& getDirectionValue();
    int getDirection() const;

    /** The channel of a type tag of a node, 0 when the root maps none. */
    virtual juce::int64 channelOfTypeTag (int typeTagIndex, const Node* node) const;
    /** The node and type tag that carry a channel, as the root maps them. */
    virtual DmxChannelMap::Slot typeTagOfChannel (juce::int64 channel) const;
    /** Makes the bound node's instances for the root's direction (both sides unless it
        is 1 or 2). */
    virtual void createInstancesForDirection();

    /** The nearest DMX root at or above the address; null when there is none. */
    DmxAddressRoot* findRoot() const;

    void setAddressOffset (int offset);
    juce::Value& getAddressOffsetValue() noexcept { return addressOffset; }
    int getAddressOffset() const;

    //==============================================================================
    // Location::Listener: the root's location is the location of the whole tree.
    void rootAddressChanged (Location*) override;
    Location* getLocation() const override;

    void valueChanged (juce::Value& value) override;

protected:
    /** The first list after "AddressInstances" (a root's own location may come before
        it in older files). */
    Comp::Component* getSubAddressList() const;

    /** Marks the address strings of every instance in the address's tree dirty. */
    void markTreeAddressesDirty();

private:
    void listenToNode();
    void stopListeningToNode();

    juce::Value addressOffset;
    juce::Value noDirection;
    juce::WeakReference<Node> node;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DmxAddress)
    DmxAddress& operator= (const DmxAddress&) = delete;
};
