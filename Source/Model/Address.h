#pragma once

#include "AddressInstance.h"
#include "Location.h"
#include "../Patterns/ValueMirror.h"
#include "../Patterns/LockedListenerList.h"

#include <atomic>

class Node;

/** The common base of the address kinds: it binds a namespace node to a protocol address
    on a location and owns the address instances through which mapping entities use it. */
class Address : public Comp::Composite,
                public AddressInstance::Listener,
                public Location::Listener,
                public Comp::Component::Listener
{
public:
    enum AddressType
    {
        oscAddress = 1, midiAddress = 2, internalAddress = 3, oscRootAddress = 4,
        oscQueryAddress = 5, dmxAddress = 6, dmxRootAddress = 7
    };

    enum Creator { createdBySystem = 1, createdByUser = 2 };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void addressNodeChanged (Address*) {}
        virtual void addressLocationChanged (Address*) {}
        virtual void addressInstanceAdded (AddressInstance*) {}
        virtual void addressInstanceWillBeRemoved (AddressInstance*) {}
        virtual void addressRefreshed() {}
        /** A target of the address picker: binds to the address (or none), not undoably
            (AssignAddressToListener is the undoable form). */
        virtual void setAddress (Address*) {}
        /** The address a target of the picker is bound to, or null. */
        virtual Address* getTargetAddress() const { return nullptr; }
        virtual void addressTriggerChanged (Address*) {}
        virtual void addressStoreSwitchChanged (Address*) {}
    };

    Address (const juce::String& name, Controller* controller, bool createInstanceCollection);
    /** A copy without address instances and with a colour of its own. */
    Address (const Address& other);
    ~Address() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool affectsAddressLookup() const override { return true; }
    void markDeleted() override;
    void unmarkDeleted() override;

    //==============================================================================
    virtual Node* getNode() const = 0;
    virtual void setNode (Node* node, bool notify) = 0;
    /** The address's own tokens, which OSC kinds put into their instances' addresses. */
    virtual juce::StringArray getPathTokens() const = 0;
    virtual int getNumAddressInstances() const;
    virtual void addAddressInstance (AddressInstance* instance);
    virtual void removeAddressInstance (AddressInstance* instance);
    virtual int getAddressType() const = 0;
    virtual void insertSubAddress (Address*, int /*index*/) {}
    virtual void removeSubAddress (Address*, bool /*deleteIt*/) {}
    virtual void moveSubAddress (Address*, int /*index*/) {}
    virtual Address* getSubAddress (int) const { return nullptr; }
    virtual int getNumSubAddresses() const     { return 0; }
    virtual int indexOfSubAddress (Address*) const { return -1; }
    virtual void refreshFromRoot() {}
    virtual void refresh() {}

    //==============================================================================
    AddressInstance* getAddressInstance (int index) const;
    Comp::Component* getAddressInstanceList() const { return getChild (0); }
    void moveAddressInstance (AddressInstance* instance, int index);
    void listenToInstances();
    void stopListeningToInstances();

    /** Posts a trigger for every instance that should repeat its value. */
    void echoInstances();
    void sendStringToDestinations (const juce::String& text);

    int getCreator() const noexcept     { return creator; }
    void setCreator (int c) noexcept    { creator = c; }
    int getColour() const noexcept      { return colour; }
    void setColour (int c) noexcept     { colour = c; }
    bool getTrigger() const noexcept    { return trigger; }
    void setTrigger (bool t);
    bool getStoreSwitch() const noexcept { return storeSwitch; }
    void setStoreSwitch (bool s);
    void setEcho (bool echo);

    juce::Value& getMuteInValue() noexcept        { return muteIn; }
    juce::Value& getMuteOutValue() noexcept       { return muteOut; }
    juce::Value& getEchoValue() noexcept          { return echo; }
    juce::Value& getEchoDefaultsValue() noexcept  { return echoDefaults; }
    bool isMutedIn() const;
    bool isMutedOut() const;
    bool isEchoOn() const;
    bool isEchoDefaultsOn() const;

    using Comp::Component::addListener;
    using Comp::Component::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

protected:
    /** Calls every address listener; no lock of the address is held. */
    void callAddressListeners (const std::function<void (Listener&)>& callback);

private:
    int drawColour() const;

    std::atomic<int> creator { createdByUser };
    std::atomic<int> colour { 0 };
    std::atomic<bool> trigger { true };
    std::atomic<bool> storeSwitch { true };
    juce::Value muteIn, muteOut, echo, echoDefaults;
    ValueMirror<bool> mutedIn { muteIn }, mutedOut { muteOut }, echoOn { echo };

    LockedListenerList<Listener> addressListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Address)
    Address& operator= (const Address&) = delete;
};
