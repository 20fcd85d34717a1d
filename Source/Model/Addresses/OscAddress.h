#pragma once

#include "../Address.h"

#include <atomic>
#include <memory>

namespace Comp { class Collection; }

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

    //==============================================================================
    // A top address given no location makes one of its own kind: its last child,
    // "<name>_Location". Made by the user and on a location of that kind, it is listed
    // in the built-in "Expander_Address_Collection".

    /** The kind of location the address makes for itself; 0 when it makes none. */
    virtual int getOwnLocationType() const { return 0; }
    /** A new location of that kind, not yet its child; null when none can be made. */
    virtual std::unique_ptr<Comp::Component> makeNewOwnLocation() { return {}; }
    /** Called while binding, once the new location is set and before anyone hears of it. */
    virtual void locationSet() {}

    /** Binds a top address to the location (null: one of its own, a set-aside one first)
        and follows it, refreshes the tree and tells the address listeners (with notify,
        the broadcaster too); then lets go of a former own location. False, and nothing
        done, when the address is bound there already. */
    bool bindLocation (Location* newLocation, bool notify);
    void listOnExpanderAddresses();
    void unlistFromExpanderAddresses();

    juce::WeakReference<Location> location;
    /** Set once a top address starts being destroyed. */
    std::atomic<bool> destroying { false };

private:
    Location* takeOwnLocation();
    /** A former own location is deleted through an undoable command; during an undo or
        redo it is set aside for the next binding that needs one. */
    void letGoOfOwnLocation (Location* former);
    Comp::Collection* getExpanderAddressList() const;

    /** A copy of a top address on its own internal location gets a new one. */
    void takeOwnLocationCopy (const OscAddress& other);
    void listenToNode();
    void stopListeningToNode();

    juce::WeakReference<Node> node;
    mutable juce::SpinLock tokenLock;
    juce::StringArray pathTokens;
    juce::Value addressPart;
    juce::String lastAddressPart;
    // Own locations taken off during an undo or redo, for the redo to take again.
    juce::OwnedArray<Comp::Component> setAsideLocations;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscAddress)
    OscAddress& operator= (const OscAddress&) = delete;
};
