#pragma once

#include "../Address.h"

class MidiLocation;

/** Binds a MIDI namespace (a MidiNodeRoot, or a node of one) to a MIDI location. An
    address made with its location owns it as its second child, named after the address
    ("Keys" owns "Keys_Location") and renamed with it.

    Binding another location never deletes one: an owned location that is replaced
    leaves the children, marked deleted (its devices closed), and the address keeps it
    for as long as it lives, so that the commands' references to it stay valid and
    undoing the assignment binds and adopts it again; a location owned by someone else
    is only bound and unbound. */
class MidiAddress : public Address
{
public:
    /** With createLocation, the "AddressInstances" list and a MidiLocation "<name>_Location"
        with root "MIDI" and both channels 1; without, neither (the reader builds them). */
    MidiAddress (const juce::String& name, Controller* controller, bool createLocation);
    /** Shares the source's node. An owned location is copied as "<ID>_Location_Copy";
        a location owned elsewhere is shared. */
    MidiAddress (const MidiAddress& other);
    ~MidiAddress() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    void markDeleted() override;
    void unmarkDeleted() override;

    Node* getNode() const override;
    /** Binding another node first requests the deletion of the instances (last to
        first) unless an undo or redo runs; with notify, instances are made for the new
        node in both directions and the broadcaster is told. */
    void setNode (Node* node, bool notify) override;
    /** "MIDI", the address's ID and the node's address parts. */
    juce::StringArray getPathTokens() const override;
    int getAddressType() const override { return midiAddress; }
    void refreshFromRoot() override { refresh(); }

    // Location::Listener
    void rootAddressChanged (Location* location) override;
    void setLocation (Location* location, bool notify) override;
    Location* getLocation() const override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

    void valueChanged (juce::Value& value) override;

    //==============================================================================
    /** The bound location when it is the address's own child, else null. */
    MidiLocation* getOwnLocation() const;
    /** Whether the location is one the address released and keeps for an undo. */
    bool isReleased (const Location* location) const;

private:
    void listenToLocation();
    void stopListeningToLocation();
    void listenToNode();
    void stopListeningToNode();
    void markTokensDirty() noexcept { tokensDirty = true; }
    void markInstancesDirty();
    void releaseOwnLocation (Location* location);
    void adoptReleasedLocation (Location* location);

    juce::WeakReference<Location> location;
    juce::WeakReference<Comp::Component> node;
    juce::OwnedArray<Location> releasedLocations;

    mutable juce::SpinLock tokenLock;
    mutable juce::StringArray pathTokens;
    mutable std::atomic<bool> tokensDirty { true };

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiAddress)
    MidiAddress& operator= (const MidiAddress&) = delete;
};
