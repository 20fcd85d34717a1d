#pragma once

#include "PresetBase.h"
#include "../Address.h"

#include <memory>

class NodePreset;

/** One address of a controller entity with the node preset that holds its values. It
    removes itself, undoably, when its address is deleted or bound to another node. */
class ControllerPresetTuple final : public PresetBase,
                                    public Comp::Component::Listener,
                                    public Address::Listener
{
public:
    /** Takes ownership of the node preset. */
    ControllerPresetTuple (const juce::String& name, Controller* controller, NodePreset* nodePreset, bool createCollections);
    ~ControllerPresetTuple() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override;
    int getPresetType() const override { return controllerPresetTupleType; }
    void removeInvalidTuples() override;

    /** Moves both registrations to the new address. */
    void setAddress (Address* address) override;
    /** Replaces the node preset, deleting the previous one. */
    void setNodePreset (NodePreset* nodePreset);

    Address* getAddress() const;
    Address* getTargetAddress() const override { return getAddress(); }
    NodePreset* getNodePreset() const noexcept { return nodePreset.get(); }

    // Address::Listener
    void addressNodeChanged (Address* address) override;
    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;

private:
    void listenToAddress();
    void stopListeningToAddress();

    juce::WeakReference<Address> address;
    std::unique_ptr<NodePreset> nodePreset;

    ControllerPresetTuple& operator= (const ControllerPresetTuple&) = delete;
};
