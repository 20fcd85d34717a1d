#pragma once

#include "EngineFixture.h"
#include "ModelDoubles.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "OSC/OscMessage.h"
#include "Program/NodeTreeBuilder.h"

/** An engine for address learning: the factory's internal loop-back location
    "InternalLocation" with an empty root, helpers that build namespaces and OSC address trees through the
    controller as a user would, and messages received through the OSC input. */
class LearningFixture : public EngineFixture
{
protected:
    LearningFixture()
    {
        loc = addLocation (factory.createLocation (Location::internal));
    }

    /** A location of the factory's, appended to "Locations". */
    Location* addLocation (std::unique_ptr<Location> made)
    {
        auto* l = made.release();
        controller.addLocation (l, -1);
        return l;
    }

    /** A test location that records what it sends. */
    TestLocation* addLocation (const juce::String& name, int type, const juce::String& root = {})
    {
        auto* l = new TestLocation (root, name, &controller, type);
        controller.addLocation (l, -1);
        return l;
    }

    NodeRoot* addNamespace (const juce::String& name)
    {
        auto* r = new NodeRoot (name, Node::continuous, 3, &controller, true);
        controller.addNodeRoot (r, -1);
        return r;
    }

    Node* addNode (const juce::String& name, Node* parent)
    {
        auto* n = new Node (name, Node::continuous, 3, &controller, true);
        controller.addNode (n, parent, -1);
        return n;
    }

    TypeTagString* addSignature (Node* node, const juce::String& types)
    {
        auto* tts = new TypeTagString ("TTS", &controller, true);
        controller.addTypeTagString (tts, node);

        for (auto c : types)
        {
            auto* tag = new TypeTag (0.0, "TT", &controller);
            tag->setType (juce::String::charToString (c));
            controller.addTypeTag (tag, tts);
        }

        return tts;
    }

    OscAddressRoot* addRootAddress (const juce::String& name, Location* on, const juce::String& part = {})
    {
        auto* a = new OscAddressRoot (name, &controller, true);
        a->setLocation (on, true);
        controller.addAddress (a, nullptr, -1);

        if (part.isNotEmpty())
            a->setAddressPart (part);

        return a;
    }

    OscAddress* addSubAddress (const juce::String& name, Address* parent, const juce::String& part)
    {
        auto* a = new OscAddress (name, &controller, true);
        controller.addAddress (a, parent, -1);
        a->setAddressPart (part);
        return a;
    }

    /** Executes a received message as the controller thread does; answers whether its
        first pass was delivered. */
    bool receive (const juce::String& address, const juce::String& tags = "f", const juce::Array<juce::var>& values = {},
                  Location* from = nullptr)
    {
        QelMessage::Ptr message = new OscMessage (values, address, tags, from != nullptr ? from : loc, 1, &controller);
        return message->execute();
    }

    /** The source-side instance the message would be delivered to now. */
    AddressInstance* findInstance (const juce::String& address, const juce::String& tags, Location* from = nullptr)
    {
        return checker.findAddressInstance (address, tags, AddressInstance::sourceSide, from != nullptr ? from : loc);
    }

    NodeTreeBuilder& builder() { return controller.getNodeTreeBuilder(); }

    juce::StringArray takeWarnings()
    {
        controller.processGuiQueue (1.0e9);
        juce::StringArray texts;

        for (auto& e : owner.consoleEntries)
            if (e->kind == ConsoleEntry::warning)
                texts.add (e->message);

        owner.consoleEntries.clear();
        return texts;
    }

    static Node* subNode (Comp::Component* node, int index)
    {
        return node != nullptr ? dynamic_cast<Node*> (node->getSubItem (index)) : nullptr;
    }

    /** The node reached from the node by following sub-node 0 the given number of times. */
    static Node* firstDescendant (Comp::Component* node, int steps)
    {
        auto* n = dynamic_cast<Node*> (node);

        for (int i = 0; i < steps && n != nullptr; ++i)
            n = subNode (n, 0);

        return n;
    }

    /** Type strings of the node's type-tag strings, one each, joined with ",". */
    static juce::String signaturesOf (Comp::Component* node)
    {
        juce::StringArray types;

        for (int i = 0; node != nullptr && i < node->getNumTypeTagStrings(); ++i)
            types.add (node->getTypeTagString (i)->getTypeString());

        return types.joinIntoString (",");
    }

    /** Every node of the tree under the component, the component included. */
    static int countNodes (Comp::Component* node)
    {
        if (node == nullptr)
            return 0;

        int count = 1;

        for (int i = 0; i < node->getNumSubItems(); ++i)
            count += countNodes (node->getSubItem (i));

        return count;
    }

    NodeRoot* namespaceAt (int index) const { return dynamic_cast<NodeRoot*> (model->getNode (index)); }

    /** The internal location "InternalLocation" with an empty root. */
    Location* loc = nullptr;
};
