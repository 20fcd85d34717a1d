#pragma once

#include "../Address.h"
#include "../MappingEntity.h"
#include "../../Program/Controller.h"
#include "../../Patterns/LockedListenerList.h"

/** The "Global Editor": it follows addresses of the model and holds, for every address
    bound to a node, a source and a destination instance per type-tag string of the
    node, so that one window can show and set all their live values. It handles no
    message itself and keeps following the model as addresses, nodes and type-tag
    strings come and go.

    Its reactions run on the thread of the edit that causes them, under the model lock
    (controller notices also under the controller's listener lock). */
class ControllerME final : public MappingEntity,
                           public Controller::Listener,
                           public Address::Listener
{
public:
    /** Observers of the entity (the controller and preset windows); empty by default. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** An address was added, or it gained instances from a node or type-tag string. */
        virtual void addressAdded (Address*) {}
        /** Addresses were removed or a node was removed: rebuild the view. */
        virtual void addressesChanged() {}
        virtual void addressMoved (Address*, int /*newIndex*/) {}
        virtual void selectedAddressChanged (Address*) {}
        /** One of the address's instances was deleted, or its instances were rebuilt. */
        virtual void addressInstancesChanged (Address*) {}
        virtual void viewStateChanged (Address*) {}
        virtual void selectedValueChanged (int) {}
        virtual void showAllChanged() {}
    };

    /** With createCollections it adds "Address_Collection" after the instance lists.
        Unless the model is being torn down it then follows every address of the model. */
    ControllerME (const juce::String& name, Controller* controller, bool createCollections);
    /** Follows no address. */
    ControllerME (const ControllerME& other);
    ~ControllerME() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    // The source side is not offered through the generic interface.
    int getNumSourceInstances() const override          { return 0; }
    AddressInstance* getSourceInstance (int) const override { return nullptr; }
    void removeSource (AddressInstance* instance) override;
    void removeDestination (AddressInstance* instance) override;
    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&,
                                juce::uint64) override { return false; }
    bool handleMessage (const juce::String&, const juce::String&, const juce::Array<juce::var>&, Location*,
                        AddressInstance*, juce::uint64) override { return false; }
    int getMappingEntityType() const override { return controllerKind; }

    //==============================================================================
    /** Follows the address and its sub-addresses; nothing when it is listed already. */
    void addAddress (Address* address);
    /** Lets go of the address's instances and stops following it. */
    void removeAddress (Address* address);
    void moveAddress (Address* address, int newIndex);
    int getNumAddresses() const;
    Address* getAddress (int index) const;
    int indexOfAddress (Address* address) const;
    Comp::Component* getAddressList() const;
    /** Follows every address of its list, for a list that was filled as it was read. */
    void followListedAddresses();

    void setShowAll (bool showAll);
    juce::Value& getShowAllValue() noexcept { return showAll; }
    void setSelectedValue (int value);
    int getSelectedValue() const noexcept { return selectedValue; }
    void setSelectedAddress (Address* address);
    Address* getSelectedAddress() const;
    void sendViewStateChanged (Address* address);

    using MappingEntity::addListener;
    using MappingEntity::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    // Controller::Listener
    void nodeAdded (Node* node, const juce::Array<Address*>& addresses) override;
    void nodeChanged (Comp::Component* component, int oldDirection, int newDirection) override;
    void nodeRemoved (const juce::String& name) override;
    void typeTagStringAdded (Node* node, TypeTagString* tts, const juce::Array<Address*>& addresses) override;
    void addressAdded (Address* address) override;

    // Address::Listener
    void addressNodeChanged (Address* address) override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

private:
    void followAddress (Address* address);
    void stopFollowingAddress (Address* address);
    void removeInstance (AddressInstance* instance, AiDirection direction);
    void callLocked (const std::function<void (Listener&)>& callback);
    void callUnlocked (const std::function<void (Listener&)>& callback);

    juce::Value showAll;
    std::atomic<int> selectedValue { 1 };
    juce::WeakReference<Address> selectedAddress;

    LockedListenerList<Listener> controllerListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ControllerME)
    ControllerME& operator= (const ControllerME&) = delete;
};
