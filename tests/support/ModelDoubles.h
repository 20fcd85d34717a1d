/*
 * Supplies small model classes for tests: a location, an address and three mapping entities that
 * record calls or keep just enough state for their base classes to work with. A test puts them in
 * the model like real objects and then reads what they recorded. Sub-addresses and sub-entities
 * live in child lists found by position, so the order in which the constructors add those lists
 * matters. Only the location's record of sent messages is under a mutex; the entities write theirs
 * without one.
 */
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
    /* The arguments of one sendMessage call. Source and sender are plain pointers that own
       nothing, so use them only while those objects exist. */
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

    /* Copies the kind but not the record: a clone starts with nothing sent, no shutdowns and a
       mutex of its own. The listener is a virtual base, so this class, as the most derived one,
       has to construct it. */
    TestLocation (const TestLocation& other)
        : juce::Value::Listener(), Location (other), locationType (other.locationType) {}

    Comp::Component* clone() const override { return new TestLocation (*this); }

    void sendMessage (const juce::String& address, const juce::String& typeTags, const juce::Array<juce::var>& arguments,
                      Location* source, juce::uint64 timeTag, AddressInstance* sender) override
    {
        /* The same mutex as in takeSent, so that a send on another thread cannot change the record
           while it is swapped out. */
        const std::lock_guard<std::mutex> sl (mutex);
        sent.push_back ({ address, typeTags, arguments, source, timeTag, sender });
    }

    int getLocationType() const override { return locationType; }
    void shutdown() override { ++shutdowns; }

    std::vector<Sent> takeSent()
    {
        const std::lock_guard<std::mutex> sl (mutex);
        /* Leaves an empty record behind, so each call answers only what was sent since the one
           before. */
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
class TestAddress : public Address
{
public:
    /** With sub-addresses it keeps them in a second list "SubAddresses", as the OSC and
        DMX kinds do; a sub-address without a location of its own answers its parent's.
        Without lists it makes neither list (the project reader reads them). */
    TestAddress (const juce::String& name, Controller* c, int type = oscAddress, bool withSubAddresses = false,
                 bool withLists = true)
        : Address (name, c, withLists), addressType (type)
    {
        /* getSubAddressList looks for this list as child 1, so it has to be added right after the
           base's own list. */
        if (withSubAddresses && withLists)
            addComposite ("SubAddresses")->setFlag (false);
    }

    /* The location is left out: the clone would point at one it does not listen to. Until
       setLocation is called on it, getLocation answers the parent's. */
    TestAddress (const TestAddress& other)
        : juce::Value::Listener(), Address (other), addressType (other.addressType), tokens (other.tokens),
          node (other.node) {}

    ~TestAddress() override
    {
        /* Called here, while the object is still a whole TestAddress: once the base destructor
           runs, virtual calls no longer reach these overrides, and the node and location
           references are gone. */
        notifyWillBeDeleted();

        if (auto* l = location.get())
            l->removeListener (static_cast<Location::Listener*> (this));
    }

    Comp::Component* clone() const override { return new TestAddress (*this); }

    Node* getNode() const override { return node.get(); }

    void setNode (Node* n, bool) override
    {
        /* Stored before the listeners are told, so that they already read the new node through
           getNode. The flag is ignored. */
        node = n;
        callAddressListeners ([this] (Address::Listener& l) { l.addressNodeChanged (this); });
    }

    juce::StringArray getPathTokens() const override { return tokens; }
    int getAddressType() const override { return addressType; }

    void setLocation (Location* newLocation, bool) override
    {
        /* Leaves the old location before the reference to it is overwritten; otherwise that
           location would go on calling this address. Setting the same location twice removes and
           adds the listener again, so it is not registered double. */
        if (auto* old = location.get())
            old->removeListener (static_cast<Location::Listener*> (this));

        location = newLocation;

        if (newLocation != nullptr)
            newLocation->addListener (static_cast<Location::Listener*> (this));

        /* Marked before the listeners are told, so that a listener looking at an instance does not
           find it still unmarked. */
        markInstancesDirty();
        callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });
    }

    Location* getLocation() const override
    {
        if (auto* own = location.get())
            return own;

        /* The parent is the list and the list's parent the owning address. The call repeats
           upwards: two levels below a root with a location, the sub-address asks its owner, which
           asks the root. Null when no owner is left. */
        auto* list = getParent();
        auto* owner = list != nullptr ? dynamic_cast<Address*> (list->getParent()) : nullptr;
        return owner != nullptr ? owner->getLocation() : nullptr;
    }

    /* Without a list nothing is inserted, and the address handed in still belongs to the caller. */
    void insertSubAddress (Address* a, int index) override
    {
        if (auto* list = getSubAddressList())
            list->insertChild (a, index, true);
    }

    void removeSubAddress (Address* a, bool deleteIt) override
    {
        if (auto* list = getSubAddressList())
            list->removeChild (a, deleteIt, true);
    }

    void moveSubAddress (Address* a, int index) override
    {
        if (auto* list = getSubAddressList())
            list->moveChild (a, index);
    }

    Address* getSubAddress (int i) const override
    {
        auto* list = getSubAddressList();
        return list != nullptr ? dynamic_cast<Address*> (list->getChild (i)) : nullptr;
    }

    int getNumSubAddresses() const override
    {
        auto* list = getSubAddressList();
        return list != nullptr ? list->getNumChildren() : 0;
    }

    int indexOfSubAddress (Address* a) const override
    {
        auto* list = getSubAddressList();
        return list != nullptr ? list->indexOfChild (a) : -1;
    }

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
    /* Goes by position, not by name. With fewer than two children it answers null, and the methods
       above then do nothing or answer null, 0 or -1. */
    Comp::Component* getSubAddressList() const { return getNumChildren() > 1 ? getChild (1) : nullptr; }

    void markInstancesDirty()
    {
        for (int i = 0; i < getNumAddressInstances(); ++i)
            if (auto* ai = getAddressInstance (i))
                ai->markAddressDirty();
    }

    int addressType;
    juce::StringArray tokens;
    /* Weak, so that a node or location deleted before this address reads as null; the address owns
       neither. */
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

    /* Only noted: the instance stays attached, unlike in TestEntity. For an instance named "A" the
       entry is "removeSource A". */
    void removeSource (AddressInstance* ai) override      { calls.add ("removeSource " + ai->getName()); }
    void removeDestination (AddressInstance* ai) override { calls.add ("removeDestination " + ai->getName()); }

    /* Both handlers answer false and note nothing, so calls holds only removals and triggered
       values. */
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

/** A mapping-entity kind that lets go of instances as the matrix does (detaching them)
    and, when asked, keeps sub-entities in a third list "SubControllers" as the group
    controller does. Its kind id is given. */
class TestEntity final : public MappingEntity
{
public:
    TestEntity (const juce::String& name, Controller* c, int kind = matrixKind, bool withSubEntities = false)
        : MappingEntity (name, c, true), entityKind (kind)
    {
        /* getSubList looks for this list as child 2, so the two lists of the base must already be
           there. */
        if (withSubEntities)
            addComposite ("SubControllers")->setFlag (false);
    }

    TestEntity (const TestEntity& other) : juce::Value::Listener(), MappingEntity (other), entityKind (other.entityKind) {}

    Comp::Component* clone() const override { return new TestEntity (*this); }

    void removeSource (AddressInstance* ai) override
    {
        /* Noted before the check, so calls also shows requests for an instance this entity does
           not hold; for those nothing is detached. */
        calls.add ("removeSource " + ai->getName());

        if (hasSourceInstance (ai))
            detachInstance (ai, AddressInstance::sourceSide);
    }

    void removeDestination (AddressInstance* ai) override
    {
        calls.add ("removeDestination " + ai->getName());

        if (hasDestinationInstance (ai))
            detachInstance (ai, AddressInstance::destinationSide);
    }

    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&, juce::uint64) override { return false; }
    bool handleMessage (const juce::String&, const juce::String&, const juce::Array<juce::var>&, Location*,
                        AddressInstance*, juce::uint64) override { return false; }
    int getMappingEntityType() const override { return entityKind; }

    void addSubEntity (MappingEntity* e) override
    {
        /* Without the list the entity is not inserted and still belongs to the caller. */
        if (auto* list = getSubList())
            list->insertChild (e, -1, true);
    }

    void removeSubEntity (MappingEntity* e, bool deleteIt) override
    {
        if (auto* list = getSubList())
            list->removeChild (e, deleteIt, true);
    }

    void moveSubEntity (MappingEntity* e, int index) override
    {
        if (auto* list = getSubList())
            list->moveChild (e, index);
    }

    MappingEntity* getSubEntity (int i) const override
    {
        auto* list = getSubList();
        return list != nullptr ? dynamic_cast<MappingEntity*> (list->getChild (i)) : nullptr;
    }

    int getNumSubEntities() const override
    {
        auto* list = getSubList();
        return list != nullptr ? list->getNumChildren() : 0;
    }

    int indexOfSubEntity (MappingEntity* e) const override
    {
        auto* list = getSubList();
        return list != nullptr ? list->indexOfChild (e) : -1;
    }

    juce::StringArray calls;

private:
    /* Null with fewer than three children, as when the constructor was not asked for sub-entities;
       the count is then 0 and an index -1. */
    Comp::Component* getSubList() const { return getNumChildren() > 2 ? getChild (2) : nullptr; }

    int entityKind;
};

/** A mapping-entity kind that writes down every message the router offers it:
    "address tags count instance-or-unmatched", and the time tags apart. */
class OfferedEntity final : public MappingEntity
{
public:
    OfferedEntity (const juce::String& name, Controller* c) : MappingEntity (name, c, true) {}
    /* Names no member, so a clone starts with empty records and with takes false, whatever the
       source object held. */
    OfferedEntity (const OfferedEntity& other) : juce::Value::Listener(), MappingEntity (other) {}
    Comp::Component* clone() const override { return new OfferedEntity (*this); }

    void removeSource (AddressInstance*) override {}
    void removeDestination (AddressInstance*) override {}
    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&, juce::uint64) override { return false; }
    int getMappingEntityType() const override { return controllerKind; }

    bool handleMessage (const juce::String& address, const juce::String& tags, const juce::Array<juce::var>& values,
                        Location*, AddressInstance* instance, juce::uint64 timeTag) override
    {
        /* Address "/a/b" with tags "ff", two values and an instance named "X" gives "/a/b ff 2 X";
           without an instance it gives "/a/b ff 2 unmatched". */
        offers.add (address + " " + tags + " " + juce::String (values.size())
                    + (instance != nullptr ? " " + instance->getName() : juce::String (" unmatched")));
        /* The three lists grow by one entry in each call, so one index stands for the same message
           in all of them. */
        offeredValues.push_back (values);
        timeTags.push_back (timeTag);
        /* The test's switch: when false, the message has still been recorded, but the caller is
           told it was not taken. */
        return takes;
    }

    juce::StringArray offers;
    std::vector<juce::Array<juce::var>> offeredValues;
    std::vector<juce::uint64> timeTags;
    bool takes = false;
};
