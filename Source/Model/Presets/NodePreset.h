#pragma once

#include "PresetBase.h"
#include "PresetRunningPairBase.h"
#include "../ModelCodes.h"

class Address;
class Node;

/** The state of one address on one side: a value tuple (AiPresetTuple) per address
    instance of that side, all of the address's node. It follows its node: a state in the
    model's "States" is removed, undoably, together with its node. */
class NodePreset final : public PresetBase,
                         public Comp::Component::Listener
{
public:
    NodePreset (const juce::String& name, Controller* controller, bool createCollections);
    ~NodePreset() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    bool isValid() const override { return true; }
    int getPresetType() const override { return nodePresetType; }

    /** Back in a list (an undone removal): follows its node again. */
    void unmarkDeleted() override;

    /** Stops following the old node and follows the new one. */
    void setNode (Node* node);
    Node* getNode() const;

    /** Captures the address's instances of the direction, undoably: the preset takes the
        address's node, the old tuples are deleted and one new tuple per instance is added
        (bound to its instance when includeAddressInstances is 1). Nothing while an undo
        or redo runs. */
    void populateTuples (Address* address, int includeAddressInstances, AiDirection direction, int selectedValue);

    void willBeDeleted (Comp::Component* component) override;

private:
    juce::WeakReference<Node> node;

    NodePreset& operator= (const NodePreset&) = delete;
};

/** The running pairs that move the address's instances of one side to the preset's
    values: direction 1 drives the destination instances' "Value", any other the source
    instances' "MessageValue". None unless the address's node is the preset's node. */
PresetRunningPairBase::List createNodePresetRunningPairs (Address* address, NodePreset* preset, Controller* controller,
                                                          AiDirection direction);
