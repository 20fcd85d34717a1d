#pragma once

#include "../Node.h"

/** A node of a DMX namespace. Each type tag of its first type-tag string stands for one
    DMX channel; channels follow the tree order (a node before its sub-nodes). */
class DmxNode : public Node
{
public:
    DmxNode (const juce::String& name, int continuity, int direction, Controller* controller, bool createChildren);
    DmxNode (const DmxNode& other);
    ~DmxNode() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getNamespaceType() const override { return dmxNamespace; }

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (DmxNode)
    DmxNode& operator= (const DmxNode&) = delete;
};
