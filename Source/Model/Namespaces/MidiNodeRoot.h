#pragma once

#include "MidiNode.h"

/** The root of a MIDI namespace. Like a namespace root it presents an address part of
    its own (empty at first) as its addressing ID; its name is not renamed from it. Every
    node below it is a MidiNode. */
class MidiNodeRoot : public Node
{
public:
    /** Direction 3 (both). */
    MidiNodeRoot (const juce::String& name, int continuity, Controller* controller, bool createChildren);
    /** A copy of any node; the address part starts void and the root is not built in. */
    explicit MidiNodeRoot (const Node& other);
    ~MidiNodeRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    juce::Value& getIDValue() override { return addressPart; }
    void renameUnique (const juce::String&) override {}
    int getNamespaceType() const override { return midiNamespace; }
    bool isBuiltInRoot() const override   { return builtIn; }

    /** Only the program's default MIDI namespace is built in. */
    void setBuiltInRoot (bool isBuiltIn) noexcept { builtIn = isBuiltIn; }

    /** Every node below the root (depth first, pre-order; the root itself is not tested)
        whose kind is the message's and whose compared channel equals the message's
        channel: its own input channel when its input override is on, else the location's
        channel. A parent and its sub-node can both be in the list, the parent first.

        Takes the model lock; the pointers stay valid while the caller holds it. */
    juce::Array<MidiNode*> findMatchingNodes (int kind, int channel, int locationChannel) const;

private:
    juce::Value addressPart;
    bool builtIn = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiNodeRoot)
    MidiNodeRoot& operator= (const MidiNodeRoot&) = delete;
};
