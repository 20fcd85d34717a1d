#pragma once

#include "../Patterns/Composite/Leaf.h"
#include "../Program/Controller.h"
#include "../Patterns/LockedListenerList.h"

class AddressInstance;

/** The common base of every endpoint: OSC port and host, OSCQuery server, MIDI device,
    sACN universe and the internal loop-back. Carries the root OSC address that every
    address instance bound to it puts in front of its OSC address. */
class Location : public Comp::Leaf,
                 public Controller::Listener
{
public:
    enum LocationType { osc = 2, dmx = 3, oscQuery = 4, midi = 5, internal = 6 };

    /** Observers of a location, and the interface through which commands hand locations
        to whatever uses them (addresses, routers, recorders). */
    class Listener
    {
    public:
        Listener();
        virtual ~Listener();

        virtual void rootAddressChanged (Location*) = 0;
        virtual void locationSettingsChanged (Location*) {}
        virtual void setLocation (Location*, bool) {}
        virtual Location* getLocation() const { return nullptr; }
        virtual void insertSourceLocation (Location*, bool, int /*index*/) {}
        virtual void insertDestinationLocation (Location*, bool, int /*index*/) {}
        virtual int removeSourceLocation (Location*) { return -1; }
        virtual int removeDestinationLocation (Location*) { return -1; }

    private:
        JUCE_DECLARE_WEAK_REFERENCEABLE (Listener)
    };

    Location (const juce::String& rootOscAddress, const juce::String& name, Controller* controller);
    Location (const Location& other);
    ~Location() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    /** Sends one message through the endpoint. */
    virtual void sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                              const juce::Array<juce::var>& arguments, Location* source,
                              juce::uint64 timeTag, AddressInstance* sender) = 0;
    virtual int getLocationType() const = 0;
    /** Stops the endpoint's threads and devices; safe to call repeatedly, from any thread. */
    virtual void shutdown() = 0;

    void shutdownRequested() override;

    void setRootOscAddress (const juce::String& text);
    juce::Value& getRootOscAddressValue() noexcept { return rootOscAddress; }
    juce::String getRootOscAddress() const { return rootOscAddress.toString(); }

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Comp::Component::addListener;
    using Comp::Component::removeListener;

    void valueChanged (juce::Value& value) override;

protected:
    /** Calls every location listener; no lock of the location is held. */
    void callLocationListeners (const std::function<void (Listener&)>& callback);

private:
    juce::Value rootOscAddress;
    LockedListenerList<Listener> locationListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Location)
    Location& operator= (const Location&) = delete;
};
