#pragma once

#include "../Patterns/Composite/Composite.h"
#include "../Patterns/Composite/Collection.h"

class Address;
class DmxNodeRoot;
class InternalAddress;
class InternalLocation;
class MidiNodeRoot;
class Node;
class NodeRoot;
class TypeTagString;

/** The container of the objects the program provides itself, outside the user's
    document: they survive loading, merging and resetting. Reached through
    QelFactory::getZombieContainer.

    Every getter answers what exists now (null for what does not); getters of objects
    built once may build them again after a deletion. They take the model lock. */
class ZombieContainerInterface : public Comp::Composite
{
public:
    ZombieContainerInterface (const juce::String& containerId, Controller* c) : Comp::Composite (containerId, c) {}
    ~ZombieContainerInterface() override = default;

    /** Builds the model and transport objects, the default namespaces and binds the
        model-event settings; called once by the document owner on the message thread,
        after the Model exists and the controller has it and its settings. */
    virtual void createBuiltInObjects() = 0;

    virtual MidiNodeRoot* getDefaultMidiNamespace() = 0;
    /** One namespace per direction: 1 "DefaultDestinationDmxNamespace", 2
        "DefaultSourceDmxNamespace", any other "DefaultBidirectionalDmxNamespace". */
    virtual DmxNodeRoot* getDefaultDmxNamespace (int direction) = 0;
    virtual NodeRoot* getModelNodeRoot() = 0;
    virtual InternalAddress* getModelAddress() = 0;
    virtual InternalLocation* getModelLocation() = 0;
    virtual NodeRoot* getTransportNodeRoot() = 0;
    virtual InternalAddress* getTransportAddress() = 0;
    /** "Model External OSC Address": messages from its location are control messages.
        Null while the setting modelEventsSwitch is off. */
    virtual Address* getModelOscAddress() = 0;
    /** "Expander_Address_Collection": the addresses on internal locations that the
        pickers and expanders offer. */
    virtual Comp::Collection* getExpanderAddressCollection() = 0;
    /** "IP_TTS"; null until the model OSC objects were made once. */
    virtual TypeTagString* getIndexPointTypeTagString() = 0;
    virtual Node* getInterpolationSpeedRoot() = 0;
    virtual Node* getMultiplierRoot() = 0;
    /** The 139 MIDI message kinds of the pickers, names and kind numbers in parallel. */
    virtual const juce::StringArray& getMidiMessageKindNames() = 0;
    virtual const juce::Array<int>& getMidiMessageKindNumbers() = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (ZombieContainerInterface)
};
