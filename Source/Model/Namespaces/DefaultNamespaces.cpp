/*
 * Assembles the MIDI and DMX namespaces as detached trees and hands ownership of the root to the
 * caller. Both builders make a root, mark it built in and pass its nodes through appendNode, which
 * fixes the order of naming, inserting and signing. The MIDI tree comes from two tables with a
 * generated run of control-change nodes between them; the DMX tree is one flat run of numbered
 * nodes. The factory supplies both the signatures and the controller.
 */
#include "DefaultNamespaces.h"
#include "../TypeTagString.h"
#include "../../QelFactory.h"

namespace
{
    constexpr int bothDirections = 3;

    struct MidiKindNode
    {
        // Serves twice: as the node's name and, with "_Node" appended, as its ID.
        const char* name;
        const char* typeTags;
        // One name per character of typeTags, or empty when the tags go unnamed.
        juce::StringArray tagNames;
        int kind;
    };

    /** Gives a built-in node its name, puts it below the parent and hands it the
        signature, in the order the names and signatures depend on. */
    template <typename NodeType>
    NodeType* appendNode (Node& parent, std::unique_ptr<NodeType> node, const juce::String& name,
                          std::unique_ptr<TypeTagString> signature)
    {
        node->renameUnique (name);
        // Ownership leaves the unique_ptr here, so nothing in this function frees the node
        // afterwards.
        auto* added = node.release();
        parent.insertSubNode (added, -1);

        // A null signature is legitimate: the "CC" grouping node has none.
        if (signature != nullptr)
            added->addTypeTagString (signature.release());

        return added;
    }

    MidiNode* appendMidiNode (const QelFactory& factory, Node& parent, const juce::String& id, const juce::String& name,
                              const juce::String& typeTags, const juce::StringArray& tagNames, int kind)
    {
        auto node = std::make_unique<MidiNode> (id, Node::discrete, bothDirections, factory.getController(), true);
        // Pitch bend takes the kind's own signature, which ranges over all 14 bits.
        auto signature = kind == MidiNode::pitchBend ? factory.createMidiTypeTagString (kind)
                       : typeTags.isNotEmpty()     ? factory.makeTypeTagString (name, typeTags, tagNames)
                                                   : nullptr;
        auto* added = appendNode (parent, std::move (node), name, std::move (signature));
        // The signature is already installed, so no rebuild is asked for; passing true would
        // remove it and fetch another from the factory.
        added->setMessageType (kind, false);
        return added;
    }
}

std::unique_ptr<MidiNodeRoot> DefaultNamespaces::buildMidiNamespace (const QelFactory& factory)
{
    auto root = std::make_unique<MidiNodeRoot> ("DefaultMidiNamespace", Node::discrete, factory.getController(), true);
    root->setBuiltInRoot (true);
    root->setFlag (false);

    // Nodes are appended in table order, so the kinds are split into two tables to let "CC" fall
    // between them.
    const MidiKindNode before[] = {
        { "Note", "iii", { "Note", "OnOff", "Velocity" }, MidiNode::note },
        { "SustainPedal", "i", {}, MidiNode::sustainPedal },
        { "SostenutoPedal", "i", {}, MidiNode::sostenutoPedal },
        { "SoftPedal", "i", {}, MidiNode::softPedal },
        { "Program Change", "i", {}, MidiNode::programChange },
        { "Pitch Bend", "i", {}, MidiNode::pitchBend },
        { "Aftertouch", "ii", { "NoteNumber", "AfterTouchValue" }, MidiNode::aftertouch },
        { "Channel Pressure", "i", {}, MidiNode::channelPressure },
    };
    const MidiKindNode after[] = {
        { "AllNotesOff", "i", {}, MidiNode::allNotesOff },
        { "AllSoundOff", "i", {}, MidiNode::allSoundOff },
    };

    for (const auto& n : before)
        appendMidiNode (factory, *root, juce::String (n.name) + "_Node", n.name, n.typeTags, n.tagNames, n.kind);

    // With noKind this node answers none of the real message kinds; it only groups the controllers
    // below it.
    auto* controlChanges = appendMidiNode (factory, *root, "ControlChange_Node", "CC", {}, {}, MidiNode::noKind);

    // Runs from 0 to 1127 - 1000 = 127, so 128 nodes. For n = 64 the node is "CC_64" with kind
    // 1064, distinct from "SustainPedal", which has kind 1.
    for (int n = 0; n <= MidiNode::lastControlChange - MidiNode::firstControlChange; ++n)
    {
        const auto name = "CC_" + juce::String (n);
        appendMidiNode (factory, *controlChanges, name + "_Node", name, "i", {}, MidiNode::firstControlChange + n);
    }

    for (const auto& n : after)
        appendMidiNode (factory, *root, juce::String (n.name) + "_Node", n.name, n.typeTags, n.tagNames, n.kind);

    return root;
}

juce::String DefaultNamespaces::dmxNamespaceName (int direction)
{
    switch (direction)
    {
        case 1:  return "DefaultDestinationDmxNamespace";
        case 2:  return "DefaultSourceDmxNamespace";
        default: return "DefaultBidirectionalDmxNamespace";
    }
}

std::unique_ptr<DmxNodeRoot> DefaultNamespaces::buildDmxNamespace (const QelFactory& factory, int direction)
{
    auto* controller = factory.getController();
    auto root = std::make_unique<DmxNodeRoot> (dmxNamespaceName (direction), direction, controller, true);
    root->setBuiltInRoot (true);
    root->setFlag (false);

    // Slots count from 1 and the upper bound is included, so the last node is "512" with the ID
    // "512_Node".
    for (int n = 1; n <= dmxSlotCount; ++n)
    {
        const juce::String name (n);
        appendNode (*root, std::make_unique<DmxNode> (name + "_Node", Node::continuous, direction, controller, true),
                    name, factory.createTypeTagString (name, "i", {}));
    }

    return root;
}
