#pragma once

#include "PickBase.h"

#include "Model/Address.h"
#include "Model/Node.h"

/** The hidden root of the address-instance picker's type-tag-string tree: one row per
    type-tag string of the node the picker gave it, made when it opens with a node and
    removed when it closes. Message thread. */
class AIP_TTS_Root : public PickBase
{
public:
    explicit AIP_TTS_Root (Controller* controller);
    ~AIP_TTS_Root() override;

    juce::String getUniqueName() const override { return "RootItem"; }
    void itemOpennessChanged (bool isNowOpen) override;

    void setNode (Node* node, Address* address);
    Node* getNode() const { return node.get(); }
    Address* getAddress() const { return address.get(); }

private:
    juce::WeakReference<Node> node;
    juce::WeakReference<Address> address;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AIP_TTS_Root)
};
