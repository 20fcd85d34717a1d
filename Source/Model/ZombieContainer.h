#pragma once

#include "ZombieContainerInterface.h"

#include <memory>

class OscLocation;

/** The built-in objects, all children of "OwnedComponents_Collection":
    - "InterpolationSpeed" and "Multiplier", the global roots the Model binds its Values to;
    - the model namespace "MODEL_Node_ROOT" (address part "Model") with "AddressAdded",
      "AddressRemoved" and "AddressMoved", and the transport namespace "TransportNodeRoot"
      (address part "Transport") with "Play" and "PlaybackSpeed";
    - "ModelLocation_1", and the internal addresses "Model_Address" and
      "Transport_Address" bound to those namespaces, each on its own internal location:
      the broadcaster's events arrive at their receiving instances;
    - while modelEventsSwitch is on, "Model External OSC Address" on the OSC location
      "Model External OSC Location", whose host, port and listening port share their
      Values with the settings modelEventsIP, modelEventsPort and incomingModelPort;
    - "DefaultMidiNamespace" and one default DMX namespace per direction.

    Threads: everything is built on the message thread under the model lock (the
    constructor, createBuiltInObjects); the model OSC objects are made and deleted under
    the model lock, so the router (which holds it) never meets half of them. Getters take
    the model lock; an object that was deleted is built again there, on the asking thread.
    The container is destroyed after the Model, under the model lock or with the
    controller thread stopped. */
class ZombieContainer : public ZombieContainerInterface
{
public:
    ZombieContainer (const juce::String& containerId, Controller* controller);
    ~ZombieContainer() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    void createBuiltInObjects() override;

    MidiNodeRoot* getDefaultMidiNamespace() override;
    DmxNodeRoot* getDefaultDmxNamespace (int direction) override;
    NodeRoot* getModelNodeRoot() override;
    InternalAddress* getModelAddress() override;
    InternalLocation* getModelLocation() override;
    NodeRoot* getTransportNodeRoot() override;
    InternalAddress* getTransportAddress() override;
    Address* getModelOscAddress() override;
    Comp::Collection* getExpanderAddressCollection() override;
    TypeTagString* getIndexPointTypeTagString() override;
    Node* getInterpolationSpeedRoot() override;
    Node* getMultiplierRoot() override;
    const juce::StringArray& getMidiMessageKindNames() override  { return midiKindNames; }
    const juce::Array<int>& getMidiMessageKindNumbers() override { return midiKindNumbers; }

    /** The model OSC location while it exists. */
    OscLocation* getModelOscLocation();

    /** Makes the model OSC address and location (and a new "IP_TTS"); nothing when they
        exist. Under the model lock. */
    void createModelOscObjects();
    /** Deletes both model OSC objects. Under the model lock. */
    void removeModelOscObjects();

    void valueChanged (juce::Value& value) override;

    /** "OwnedComponents_Collection", which owns every built-in object. */
    Comp::Component* getOwnedComponents() const { return getChild (0); }

    static constexpr int numMidiMessageKinds = 139;

private:
    void fillMidiMessageKinds();
    void insertOwned (Comp::Component* component);
    Node* buildGlobalRoot (const juce::String& name);
    void buildModelNamespace();
    void buildTransportNamespace();
    InternalAddress* buildBuiltInAddress (const juce::String& name, Node* root);
    void bindSettings();
    void applyModelEventsSwitch();
    void followModelEventsSwitch();
    static int dmxSlotOf (int direction);

    juce::WeakReference<Comp::Component> modelNodeRoot, modelLocation, modelAddress, transportNodeRoot,
                                         transportAddress, modelOscAddress, modelOscLocation,
                                         defaultMidiNamespace, interpolationSpeedRoot, multiplierRoot;
    juce::WeakReference<Comp::Component> defaultDmxNamespaces[3];
    std::unique_ptr<TypeTagString> indexPointTypeTagString;
    juce::StringArray midiKindNames;
    juce::Array<int> midiKindNumbers;
    juce::Value switchValue, hostValue, portValue, listenPortValue;
    bool settingsBound = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZombieContainer)
    JUCE_DECLARE_NON_COPYABLE (ZombieContainer)
};
