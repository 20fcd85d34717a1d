#pragma once

#include "../Location.h"
#include "../MappingEntity.h"
#include "../../Patterns/LockedListenerList.h"

/** The router entity: every message offered to it on behalf of one of its source
    locations goes out, unchanged, through each of its destination locations in order.
    It keeps its location lists right when a location is deleted, undoably, so that
    undoing the deletion puts the location back into the lists too.

    Messages reach it from the router under the model lock; the lists are edited by
    commands on the message thread, also under the model lock. */
class RouterME final : public MappingEntity,
                       public Location::Listener
{
public:
    /** Observers of the lists (the router window). */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sourceLocationAdded (Location*) {}
        virtual void sourceLocationRemoved (Location*) {}
        virtual void sourceLocationsChanged() {}
        virtual void sourceLocationMoved (Location*, int /*index*/) {}
        virtual void destinationLocationAdded (Location*) {}
        virtual void destinationLocationRemoved (Location*) {}
        virtual void destinationLocationsChanged() {}
        virtual void destinationLocationMoved (Location*, int /*index*/) {}
    };

    /** With createCollections it adds "SourceLocation_Collection" and then
        "DestinationLocation_Collection" after the instance lists. */
    RouterME (const juce::String& name, Controller* controller, bool createCollections);
    /** Copies the lists; the copy listens to no location. */
    RouterME (const RouterME& other);
    ~RouterME() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    void removeSource (AddressInstance* instance) override;
    void removeDestination (AddressInstance* instance) override;
    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&,
                                juce::uint64) override { return false; }
    /** Sends a message from a listed source through every destination; true when it
        went out through at least one. */
    bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                        const juce::Array<juce::var>& values, Location* source,
                        AddressInstance* instance, juce::uint64 timeTag) override;
    int getMappingEntityType() const override { return routerKind; }

    //==============================================================================
    Comp::Component* getSourceLocations() const;
    Comp::Component* getDestinationLocations() const;
    /** Listens to every listed location, for lists that were filled as they were read. */
    void listenToLocations();
    /** The same reaction as to the location's deletion. */
    void locationToBeDeleted (Location* location);

    // Location::Listener
    void rootAddressChanged (Location*) override {}
    void insertSourceLocation (Location* location, bool, int index) override;
    void insertDestinationLocation (Location* location, bool, int index) override;
    int removeSourceLocation (Location* location) override;
    int removeDestinationLocation (Location* location) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

    using MappingEntity::addListener;
    using MappingEntity::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

private:
    void listenToLocation (Location* location);
    void stopListeningToLocation (Location* location);
    void insertLocation (Comp::Component* list, Location* location, int index);
    int removeLocation (Comp::Component* list, Location* location);
    void callRouterListeners (const std::function<void (Listener&)>& callback);

    LockedListenerList<Listener> routerListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RouterME)
    RouterME& operator= (const RouterME&) = delete;
};
