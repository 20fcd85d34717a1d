#pragma once

#include "DmxAddress.h"
#include "../../Patterns/Composite/Collection.h"
#include "../../Program/Controller.h"

#include <atomic>

class DmxLocation;

/** A DMX root address: one sACN universe. It owns the DMX location that holds the
    universe's source and receiver, is bound to a DMX namespace, and keeps the map of the
    channels that the type tags of that namespace and of its sub-addresses' nodes occupy.

    "Direction" 1 sends the universe, 2 receives it, any other value does both.

    The channel map is rebuilt whole after every model change that can move a channel, on
    the thread of the change, and published as a new immutable map; the location reads
    the map it takes on the sACN receive thread and on sending threads. "Direction" and
    "Universe" restart the sACN objects from inside their notification: write them under
    the model lock, as every structural edit. */
class DmxAddressRoot : public DmxAddress,
                       public Controller::Listener
{
public:
    /** With makeLocation the root makes its own DMX location, a child named after it;
        "Direction" 3, "EchoOnLoad" on. The caller applies the direction. */
    DmxAddressRoot (const juce::Value& initialUniverse, const juce::String& name, Controller* controller, bool makeLocation);
    /** Copies "EchoOnLoad", "Universe" and "Direction"; no node and no location. */
    DmxAddressRoot (const DmxAddressRoot& other);
    ~DmxAddressRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getAddressType() const override { return dmxRootAddress; }
    void markDeleted() override;
    void unmarkDeleted() override;

    juce::Value& getDirectionValue() override { return direction; }
    juce::int64 channelOfTypeTag (int typeTagIndex, const Node* node) const override;
    DmxChannelMap::Slot typeTagOfChannel (juce::int64 channel) const override;

    //==============================================================================
    void setUniverse (int universe);
    void setDirection (int direction);
    void setEchoOnLoad (bool echo);
    juce::Value& getUniverseValue() noexcept  { return universe; }
    juce::Value& getEchoOnLoadValue() noexcept { return echoOnLoad; }
    int getUniverse() const;

    /** Restarts the universe's source and receiver for the direction; binds a free DMX
        namespace (or the built-in one of the direction) when the root has none, and
        otherwise makes the instances the direction needs. */
    void applyDirection();
    /** Restarts what the direction uses on the current "Universe". */
    void applyUniverse();
    /** applyDirection without binding or making anything (after loading). */
    void updateSacnUniverse();

    /** Rebuilds the channel map from channel 1 through the address tree. */
    void remapChannels();
    /** The map in force; it stays valid for as long as the caller holds it. */
    std::shared_ptr<const DmxChannelMap> getChannelMap() const;

    DmxLocation* getDmxLocation() const;
    /** Binds the DMX location among the root's children (the project reader's step). */
    void adoptOwnLocation();

    //==============================================================================
    // Location::Listener
    void setLocation (Location* location, bool notify) override;
    Location* getLocation() const override;

    // Controller::Listener: every change that can move a channel remaps.
    void nodeAdded (Node*, const juce::Array<Address*>&) override                                { remapChannels(); }
    void nodeMoved (Node*, Node*) override                                                       { remapChannels(); }
    void nodeChanged (Comp::Component*, int, int) override                                       { remapChannels(); }
    void nodeRemoved (const juce::String&) override                                              { remapChannels(); }
    void typeTagStringAdded (Node*, TypeTagString*, const juce::Array<Address*>&) override       { remapChannels(); }
    void typeTagStringMoved (TypeTagString*, int) override                                       { remapChannels(); }
    void typeTagStringRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override { remapChannels(); }
    void typeTagAdded (TypeTag*, const juce::Array<AddressInstance*>&) override                  { remapChannels(); }
    void typeTagMoved (TypeTag*, int) override                                                   { remapChannels(); }
    void typeTagRemoved (const juce::String&, const juce::Array<AddressInstance*>&) override     { remapChannels(); }
    void addressAdded (Address*) override                                                        { remapChannels(); }
    void addressRemoved (const juce::String&) override                                           { remapChannels(); }
    void addressMoved (Address*, Address*, int) override                                         { remapChannels(); }

    void valueChanged (juce::Value& value) override;

private:
    void assignChannels (DmxAddress& address, juce::int64& runningChannel, DmxChannelMap& map) const;
    static void mapNodeChannels (Node& node, juce::int64& runningChannel, DmxChannelMap& map);
    void bindOwnLocation (std::unique_ptr<DmxLocation> newLocation);
    std::unique_ptr<DmxLocation> makeLocation() const;
    /** The built-in list of addresses that pickers and expanders offer, or null. */
    Comp::Collection* getExpanderAddresses() const;
    void startForDirection (int universeNumber);
    void releaseSacn();
    void listenToLocation();
    void stopListeningToLocation();
    void renameOwnLocation();
    void reportUniverseOutOfRange (int universeNumber) const;

    juce::Value universe, direction, echoOnLoad;
    juce::WeakReference<Location> location;
    juce::WeakReference<Comp::Component> offeredIn;
    mutable juce::SpinLock mapLock;
    std::shared_ptr<const DmxChannelMap> channelMap;
    std::atomic<bool> destroying { false };

    JUCE_DECLARE_WEAK_REFERENCEABLE (DmxAddressRoot)
    DmxAddressRoot& operator= (const DmxAddressRoot&) = delete;
};
