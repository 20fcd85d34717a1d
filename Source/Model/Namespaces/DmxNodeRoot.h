#pragma once

#include "DmxNode.h"

/** The root of a DMX namespace: the slots of a universe as a tree of DmxNodes. It keeps
    a name of its own as its addressing ID; renaming it stores the name as given, with no
    adjustment against other roots. */
class DmxNodeRoot : public Node
{
public:
    /** Continuity 1 (continuous). */
    DmxNodeRoot (const juce::String& name, int direction, Controller* controller, bool createChildren);
    /** Copies the source's name; a copy is never built in. */
    DmxNodeRoot (const DmxNodeRoot& other);
    ~DmxNodeRoot() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    juce::Value& getIDValue() override { return nameValue; }
    void renameUnique (const juce::String& name) override;
    int getNamespaceType() const override { return dmxNamespace; }
    bool isBuiltInRoot() const override   { return builtIn; }

    /** Only the program's default DMX namespaces are built in. */
    void setBuiltInRoot (bool isBuiltIn) noexcept { builtIn = isBuiltIn; }

private:
    juce::Value nameValue;
    bool builtIn = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DmxNodeRoot)
    DmxNodeRoot& operator= (const DmxNodeRoot&) = delete;
};
