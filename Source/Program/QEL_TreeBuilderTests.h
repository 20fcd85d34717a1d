#pragma once

#include "../SelfCheck.h"

class Address;
class Location;
class Model;
class Node;
class NodeRoot;
class OscAddress;
class OscAddressRoot;

/** Self-check "Qel NodeTreeBuilder": where learning builds the nodes, type-tag strings
    and type tags of an incoming OSC address that matches nothing, in fourteen
    sections, each in a new model with an internal location. */
class QEL_TreeBuilderTests final : public SelfCheck
{
public:
    QEL_TreeBuilderTests() : SelfCheck ("Qel NodeTreeBuilder") {}

    void runTest() override;

private:
    struct Section
    {
        const char* title;
        void (QEL_TreeBuilderTests::*run)();
    };

    static const Section sections[];

    void runSections();
    void prepareModel();
    void releaseModel();

    void repeatedIntermediateNodes();
    void matchingNamespaceAtWrongAddress();
    void locationWithNoAddress();
    void subAddressesWithoutNamespaces();
    void complexSubAddressHierarchy();
    void rootNodeWithoutTypeTagString();
    void addressHierarchy();
    void addressWithItsOwnFragment();
    void ownFragmentAndSubAddressFragment();
    void ownFragmentAndNodeHierarchy();
    void ownAndSubAddressFragmentIntoNodeHierarchy();
    void addressWithoutItsOwnFragment();
    void noOwnFragmentAndSubAddressFragment();
    void addressWithNoRootNode();

    NodeRoot* addNamespace (const juce::String& nodeName);
    Node* addNode (const juce::String& nodeName, Node* parent);
    /** The section's root "Address" on its internal location, with the path part if given. */
    OscAddressRoot* addSectionRoot (const juce::String& part = {});
    OscAddress* addSubAddress (const juce::String& addressName, Address* parent, const juce::String& part);
    void receive (const juce::String& address, const juce::String& typeTags = "f",
                  const juce::Array<juce::var>& values = {}, Location* from = nullptr);

    /** Expects the node to exist, named so, and answers whether it is. */
    bool expectNode (Node* node, const juce::String& nodeName);
    /** Expects the node to exist with one type-tag string of one type tag. */
    bool expectLearntLeaf (Node* node);
    /** Expects the model to hold one namespace whose root leads to one/qel, qel with one
        string of one tag. */
    bool expectOneQelNamespace();

    Model* model = nullptr;
    Location* location = nullptr;
    OscAddressRoot* sectionRoot = nullptr;
};
