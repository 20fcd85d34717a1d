#pragma once

#include "Model/Address.h"
#include "Model/Location.h"
#include "Model/MappingEntity.h"

#include <mutex>
#include <vector>

/** A location that records what it is asked to send. */
class TestLocation final : public Location
{
public:
    struct Sent
    {
        juce::String address, typeTags;
        juce::Array<juce::var> arguments;
        Location* source;
        juce::uint64 timeTag;
        AddressInstance* sender;
    };

    TestLocation (const juce::String& root, const juce::String& name, Controller* c, int type = osc)
        : Location (root, name, c), locationType (type) {}

    TestLocation (const TestLocation& other)
        : juce::Value::Listener(), Location (other), locationType (other.locationType) {}

    Comp::Component* clone() const override { return new TestLocation (*this); }

    void sendMessage (const juce::String& address, const juce::String& typeTags, const juce::Array<juce::var>& arguments,
                      Location* source, juce::uint64 timeTag, AddressInstance* sender) override
    {
        const std::lock_guard<std::mutex> sl (mutex);
        sent.push_back ({ address, typeTags, arguments, source, timeTag, sender });
    }

    int getLocationType() const override { return locationType; }
    void shutdown() override { ++shutdowns; }

    std::vector<Sent> takeSent()
    {
        const std::lock_guard<std::mutex> sl (mutex);
        return std::exchange (sent, {});
    }

    int shutdowns = 0;

private:
    int locationType;
    std::mutex mutex;
    std::vector<Sent> sent;
};

/** The least an address kind supplies: a node, a location, path tokens and a kind id.
    Like the real kinds, it marks its instances dirty when its location or root moves
    (all kinds but the internal one). */
class TestAddress final : public Address
{
public:
    TestAddress (const juce::String& name, Controller* c, int type = oscAddress)
        : Address (name, c, true), addressType (type) {}

    TestAddress (const TestAddress& other)
        : juce::Value::Listener(), Address (other), addressType (other.addressType), tokens (other.tokens),
          node (other.node) {}

    ~TestAddress() override
    {
        notifyWillBeDeleted();

        if (auto* l = location.get())
            l->removeListener (static_cast<Location::Listener*> (this));
    }

    Comp::Component* clone() const override { return new TestAddress (*this); }

    Node* getNode() const override { return node.get(); }

    void setNode (Node* n, bool) override
    {
        node = n;
        callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });
    }

    juce::StringArray getPathTokens() const override { return tokens; }
    int getAddressType() const override { return addressType; }

    void setLocation (Location* newLocation, bool) override
    {
        if (auto* old = location.get())
            old->removeListener (static_cast<Location::Listener*> (this));

        location = newLocation;

        if (newLocation != nullptr)
            newLocation->addListener (static_cast<Location::Listener*> (this));

        markInstancesDirty();
        callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });
    }

    Location* getLocation() const override { return location.get(); }

    void rootAddressChanged (Location*) override
    {
        if (addressType != internalAddress)
            markInstancesDirty();
    }

    void setPathTokens (const juce::StringArray& t)
    {
        tokens = t;
        markInstancesDirty();
    }

private:
    void markInstancesDirty()
    {
        for (int i = 0; i < getNumAddressInstances(); ++i)
            if (auto* ai = getAddressInstance (i))
                ai->markAddressDirty();
    }

    int addressType;
    juce::StringArray tokens;
    juce::WeakReference<Node> node;
    juce::WeakReference<Location> location;
};

/** A mapping-entity kind that records what the base asks of it. */
class SpyMappingEntity final : public MappingEntity
{
public:
    SpyMappingEntity (const juce::String& name, Controller* c) : MappingEntity (name, c, true) {}
    SpyMappingEntity (const SpyMappingEntity& other) : juce::Value::Listener(), MappingEntity (other) {}

    Comp::Component* clone() const override { return new SpyMappingEntity (*this); }

    void removeSource (AddressInstance* ai) override      { calls.add ("removeSource " + ai->getName()); }
    void removeDestination (AddressInstance* ai) override { calls.add ("removeDestination " + ai->getName()); }

    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&, juce::uint64) override { return false; }
    bool handleMessage (const juce::String&, const juce::String&, const juce::Array<juce::var>&, Location*,
                        AddressInstance*, juce::uint64) override { return false; }
    int getMappingEntityType() const override { return controllerKind; }

    void instanceValueTriggered (AddressInstance* ai, TypeTagInstance*, bool, juce::uint64, int) override
    {
        calls.add ("triggered " + ai->getName());
    }

    juce::StringArray calls;
};
