#pragma once

#include "../MappingEntity.h"
#include "../../Program/Controller.h"
#include "../../Patterns/LockedListenerList.h"

/** A group of mapping entities: it owns its sub-entities ("SubControllers") and offers
    each of them, in list order, every message that the router offers the group. The
    router walks only the model's list, so an entity in a group hears through it alone.
    Groups nest; a group has no address instances of its own.

    Its ID stays part of the paths below it (it keeps its address-part flag), so the
    nodes of an expander inside it carry the group's name. */
class GroupController final : public MappingEntity,
                              public Controller::Listener
{
public:
    /** Observers of the group (its window); it sends nothing yet. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
    };

    GroupController (const juce::String& name, Controller* controller, bool createCollections);
    GroupController (const GroupController& other);
    ~GroupController() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    int getNumSourceInstances() const override                  { return 0; }
    int getNumDestinationInstances() const override             { return 0; }
    AddressInstance* getSourceInstance (int) const override      { return nullptr; }
    AddressInstance* getDestinationInstance (int) const override { return nullptr; }
    void insertSourceInstance (AddressInstance*, int) override {}
    void insertDestinationInstance (AddressInstance*, int) override {}
    void removeSource (AddressInstance*) override {}
    void removeDestination (AddressInstance*) override {}
    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&,
                                juce::uint64) override { return false; }
    /** Offers the message to every sub-entity, without stopping at the first that takes
        it; true when any did. */
    bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                        const juce::Array<juce::var>& values, Location* source,
                        AddressInstance* instance, juce::uint64 timeTag) override;
    int getMappingEntityType() const override { return groupControllerKind; }

    void addSubEntity (MappingEntity* entity) override;
    void removeSubEntity (MappingEntity* entity, bool deleteIt) override;
    void moveSubEntity (MappingEntity* entity, int index) override;
    MappingEntity* getSubEntity (int index) const override;
    int getNumSubEntities() const override;
    int indexOfSubEntity (MappingEntity* entity) const override;

    Comp::Component* getSubEntityList() const;

    using MappingEntity::addListener;
    using MappingEntity::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void willBeDeleted (Comp::Component*) override {}

private:
    LockedListenerList<Listener> groupListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (GroupController)
    GroupController& operator= (const GroupController&) = delete;
};
