#pragma once

#include "ZombieContainerInterface.h"

#include <memory>

/** The self-checks' container of built-in objects: no built-in namespaces or locations,
    only one empty collection, one node and one internal address (with its own
    location) that stand in for every object a check may be asked for. */
class MockZombieContainer final : public ZombieContainerInterface
{
public:
    MockZombieContainer (const juce::String& containerId, Controller* controller);
    ~MockZombieContainer() override;

    void createBuiltInObjects() override {}

    MidiNodeRoot* getDefaultMidiNamespace() override       { return nullptr; }
    DmxNodeRoot* getDefaultDmxNamespace (int) override     { return nullptr; }
    NodeRoot* getModelNodeRoot() override                  { return nullptr; }
    InternalAddress* getModelAddress() override;
    InternalLocation* getModelLocation() override          { return nullptr; }
    NodeRoot* getTransportNodeRoot() override              { return nullptr; }
    InternalAddress* getTransportAddress() override;
    Address* getModelOscAddress() override;
    Comp::Collection* getExpanderAddressCollection() override { return collection.get(); }
    TypeTagString* getIndexPointTypeTagString() override   { return nullptr; }
    Node* getInterpolationSpeedRoot() override             { return node.get(); }
    Node* getMultiplierRoot() override                     { return node.get(); }
    const juce::StringArray& getMidiMessageKindNames() override  { return kindNames; }
    const juce::Array<int>& getMidiMessageKindNumbers() override { return kindNumbers; }

private:
    // Destroyed in reverse: the address, the node, then the collection.
    std::unique_ptr<Comp::Collection> collection;
    std::unique_ptr<Node> node;
    std::unique_ptr<InternalAddress> address;
    juce::StringArray kindNames;
    juce::Array<int> kindNumbers;

    JUCE_DECLARE_NON_COPYABLE (MockZombieContainer)
};
