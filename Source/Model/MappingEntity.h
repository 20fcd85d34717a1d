/*
 * Declares the interface through which routing, commands and windows deal with an entity whatever
 * its kind. A derived kind supplies the message handling and the way an instance is removed, while
 * this class keeps the two instance lists, the registrations and the observers. The virtual list
 * methods have working defaults, so a kind overrides them where it stores or shows its instances
 * differently.
 */
#pragma once

#include "AddressInstance.h"
#include "../Patterns/LockedListenerList.h"

#include <atomic>

class Location;

/** The common base of the objects that turn incoming values into outgoing ones. It holds
    the entity's source and destination address instances as reference lists and stays
    registered with each of them; the instances belong to their addresses. */
class MappingEntity : public Comp::Composite,
                      public Comp::Component::Listener,
                      public AddressInstance::Listener
{
public:
    enum MappingEntityType
    {
        // The values are set explicitly and 3 is not among them, so a position in this list does
        // not tell the number.
        matrixKind = 1, controllerKind = 2, expanderKind = 4, routerKind = 5, groupControllerKind = 6, recorderKind = 7
    };

    // The bodies are empty so that an observer overrides just what it needs. The removal callbacks
    // come in pairs: the first while the instance is still listed, the second after it has gone.
    // Both carry the name instead of a pointer.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sourceInstanceAdded (AddressInstance*, MappingEntity*, int /*index*/) {}
        virtual void destinationInstanceAdded (AddressInstance*, MappingEntity*, int /*index*/) {}
        virtual void sourceInstanceWillBeRemoved (const juce::String& /*name*/, MappingEntity*) {}
        virtual void sourceInstanceRemoved (const juce::String& /*name*/, MappingEntity*) {}
        virtual void destinationInstanceWillBeRemoved (const juce::String& /*name*/, MappingEntity*) {}
        virtual void destinationInstanceRemoved (const juce::String& /*name*/, MappingEntity*) {}
    };

    MappingEntity (const juce::String& name, Controller* controller, bool createCollections);
    /** Refers to the same instances, without registering with them. */
    MappingEntity (const MappingEntity& other);
    ~MappingEntity() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    /** The router keeps the model's entities for the route generation. */
    bool affectsRoutes() const override { return true; }

    //==============================================================================
    virtual int getNumSourceInstances() const;
    virtual AddressInstance* getSourceInstance (int index) const;
    virtual void insertSourceInstance (AddressInstance* instance, int index);
    virtual void moveSourceInstance (AddressInstance* instance, int index);
    virtual int getNumDestinationInstances() const;
    virtual AddressInstance* getDestinationInstance (int index) const;
    virtual void insertDestinationInstance (AddressInstance* instance, int index);
    virtual void moveDestinationInstance (AddressInstance* instance, int index);
    // Asks the kind to remove the instance, which may happen through a command, as in RouterME;
    // detachInstance is the step that changes the list directly.
    virtual void removeSource (AddressInstance* instance) = 0;
    virtual void removeDestination (AddressInstance* instance) = 0;
    virtual bool handleInstanceMessage (AddressInstance* instance, const juce::String& typeTags,
                                        const juce::Array<juce::var>& values, juce::uint64 timeTag) = 0;
    // Takes a message by the location it came from, whereas handleInstanceMessage takes one by the
    // address instance. RouterME answers true here once it has handed the message to a
    // destination.
    virtual bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                const juce::Array<juce::var>& values, Location* source,
                                AddressInstance* instance, juce::uint64 timeTag) = 0;
    virtual int getMappingEntityType() const = 0;
    virtual void removeAllInstances();
    // Defaults for kinds without sub-entities: changes are ignored, and the queries answer null, 0
    // and -1, so callers can ask any entity without checking its kind.
    virtual void addSubEntity (MappingEntity*) {}
    virtual void removeSubEntity (MappingEntity*, bool /*deleteIt*/) {}
    virtual void moveSubEntity (MappingEntity*, int /*index*/) {}
    virtual MappingEntity* getSubEntity (int) const { return nullptr; }
    virtual int getNumSubEntities() const           { return 0; }
    virtual int indexOfSubEntity (MappingEntity*) const { return -1; }
    virtual void insertInstance (AddressInstance* instance, int direction, int index);
    /** Lets go of an instance and returns its former index, -1 when it was not held or
        the direction is neither 1 nor 2. */
    virtual int detachInstance (AddressInstance* instance, int direction);

    //==============================================================================
    void listenToInstances();
    void stopListeningToInstances();
    bool hasSourceInstance (AddressInstance* instance) const;
    bool hasDestinationInstance (AddressInstance* instance) const;
    bool isBeingDestroyed() const noexcept { return destroying; }

    // Both rely on the child order set up by the constructor. They are not virtual, so they reach
    // the real lists even where a kind overrides the instance accessors.
    Comp::Component* getSourceList() const      { return getChild (0); }
    Comp::Component* getDestinationList() const { return getChild (1); }

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    // Without the using lines above, these two would hide the inherited overloads, and registering
    // a Comp::Component::Listener through a MappingEntity would no longer compile.
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

protected:
    void callEntityListeners (const std::function<void (Listener&)>& callback);
    // Registers as both kinds of listener the instance knows; each call needs its counterpart in
    // stopListeningTo before the entity dies.
    void listenTo (AddressInstance* instance);
    void stopListeningTo (AddressInstance* instance);

private:
    static AddressInstance* instanceIn (Comp::Component* list, int index);

    // Set once, in the destructor. It is atomic so that another thread can read it without a lock.
    std::atomic<bool> destroying { false };
    LockedListenerList<Listener> entityListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MappingEntity)
    MappingEntity& operator= (const MappingEntity&) = delete;
};
