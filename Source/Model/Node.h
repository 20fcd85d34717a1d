#pragma once

#include "../Patterns/Composite/Composite.h"
#include "../Patterns/ValueMirror.h"

class TypeTagString;

/** One node of a namespace: it contributes its ID to the addresses below it, owns the
    type-tag strings that give the signatures of messages at its address, and carries
    the switches the engine and the views read (direction, continuity, mutes, control). */
class Node : public Comp::Composite
{
public:
    enum NamespaceType { plainNamespace = 1, midiNamespace = 2, dmxNamespace = 3 };
    enum Continuity { continuous = 1, discrete = 2 };
    enum ControlType { horizontalSlider = 1, verticalSlider, knob, colourRgbA, colourHsvA, envelope };
    enum ControlSize { extraSmall = 1, small, medium, large, extraLarge };

    Node (const juce::String& name, int continuity, int direction, Controller* controller, bool createChildren);
    Node (const Node& other);
    ~Node() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    TypeTagString* getTypeTagString (int index) const override;
    int getNumTypeTagStrings() const override;
    bool affectsAddressLookup() const override { return true; }

    /** Stores the name, made unique among the siblings. */
    virtual void renameUnique (const juce::String& name);
    virtual int getNamespaceType() const { return plainNamespace; }
    virtual bool isBuiltInRoot() const   { return false; }
    /** Back in the model: its strings and sub-nodes, marked with it when it was taken
        out, come back too. */
    void unmarkDeleted() override;

    void setContinuity (int code);
    void setMessageDirection (int code);
    void setMuteIn (bool mute);
    void setMuteOut (bool mute);
    bool isMutedIn() const noexcept  { return mutedIn.get(); }
    bool isMutedOut() const noexcept { return mutedOut.get(); }
    void setControlType (int type);
    void setControlSize (int size);
    void setPositionX (int x);
    void setPositionY (int y);

    juce::Value& getMuteOutValue() noexcept     { return muteOut; }
    juce::Value& getMuteInValue() noexcept      { return muteIn; }
    juce::Value& getControlTypeValue() noexcept { return controlType; }
    juce::Value& getControlSizeValue() noexcept { return controlSize; }
    juce::Value& getPositionXValue() noexcept   { return positionX; }
    juce::Value& getPositionYValue() noexcept   { return positionY; }

    /** Appends (index -1) or inserts at the index. */
    void addTypeTagString (TypeTagString* tts, int index = -1);
    /** Takes the string out without deleting it and marks it deleted. */
    void removeTypeTagString (TypeTagString* tts);
    void insertSubNode (Node* node, int index);
    void removeSubNode (Node* node, bool deleteIt);
    void moveSubNode (Node* node, int index);

    Comp::Component* getTypeTagStringList() const { return getChild (0); }
    Comp::Component* getSubNodeList() const       { return getChild (1); }

    void valueChanged (juce::Value& value) override;

    /** The persisted words of the control kinds and sizes. */
    static juce::String controlTypeName (int type);
    static juce::String controlSizeName (int size);

private:
    juce::Value muteOut, muteIn, controlType, controlSize, positionX, positionY;
    ValueMirror<bool> mutedOut { muteOut }, mutedIn { muteIn };

    JUCE_DECLARE_WEAK_REFERENCEABLE (Node)
    Node& operator= (const Node&) = delete;
};

/** The root of a namespace. It presents a separate address part (empty at first) as its
    addressing ID, so that a namespace's name does not show in the addresses under it. */
class NodeRoot : public Node
{
public:
    NodeRoot (const juce::String& name, int continuity, int direction, Controller* controller, bool createChildren);
    /** A root made from a copy of any node; its address part and BuildNamespace start void. */
    explicit NodeRoot (const Node& other);
    ~NodeRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    juce::Value& getIDValue() override { return addressPart; }
    void renameUnique (const juce::String&) override {}

    void setBuildNamespace (bool build);
    juce::Value& getBuildNamespaceValue() noexcept { return buildNamespace; }

private:
    juce::Value addressPart, buildNamespace;

    JUCE_DECLARE_WEAK_REFERENCEABLE (NodeRoot)
};
