/*
 * Covers the MIDI node tree: matching messages to nodes, signatures that follow a node's kind,
 * copies, and the address part of a root. The fixture binds an address to the root before any node
 * exists, so nodes and signatures added later show up as instances of that address. Tests build
 * trees with addNode, then compare either the names a lookup returns or the signatures the address
 * instances hold. A node made by addNode has no signature until a test asks for one.
 */
#include "support/ControllerEventLog.h"
#include "support/EngineFixture.h"
#include "support/ModelDoubles.h"

#include "Model/AddressInstance.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TypeTagString.h"

namespace
{
    /** A MIDI namespace "Midi" in the document with an address "Keys" bound to it. */
    class MidiNamespaceTest : public EngineFixture
    {
    protected:
        // The root enters the model first, then the address, and the two are bound last.
        // signaturesOfInstances depends on this binding, since it reads the address and not the
        // node.
        MidiNamespaceTest()
        {
            root = new MidiNodeRoot ("Midi", Node::discrete, &controller, true);
            model->insertNodeRoot (root, -1);
            address = new TestAddress ("Keys", &controller);
            model->insertAddress (address, -1);
            address->setNode (root, false);
        }

        // The kind is set without a rebuild, so the node starts without type tag strings. Call
        // resetTypeTagStrings when a test needs the signature of the kind. By default the node has
        // no channel of its own and follows the location's.
        MidiNode* addNode (Node* parent, const juce::String& name, int kind, bool ownChannel = false, int channel = 0)
        {
            auto* node = new MidiNode (name, Node::discrete, 3, &controller, true);
            node->setMessageType (kind, false);
            node->setInputOverride (ownChannel);
            node->setInputChannel (channel);
            parent->insertSubNode (node, -1);
            return node;
        }

        // Keeps the order of the lookup's result, so comparing the text also checks the order of
        // the matches. No match gives an empty text.
        static juce::String namesOf (const juce::Array<MidiNode*>& nodes)
        {
            juce::StringArray names;

            for (auto* n : nodes)
                names.add (n->getName());

            return names.joinIntoString (",");
        }

        // Lists "name:types" for the instances that have a type tag string and passes over the
        // others, so an empty list does not mean that the address has no instances.
        juce::StringArray signaturesOfInstances() const
        {
            juce::StringArray found;

            for (int i = 0; i < address->getNumAddressInstances(); ++i)
                if (auto* tts = address->getAddressInstance (i)->getTypeTagString())
                    found.add (tts->getName() + ":" + tts->getTypeString());

            return found;
        }

        MidiNodeRoot* root = nullptr;
        TestAddress* address = nullptr;
    };
}

TEST_F (MidiNamespaceTest, NewNodeHasKindZeroAndNoChannelSettings)
{
    MidiNode node ("n", Node::discrete, 2, &controller, true);

    EXPECT_EQ (node.getMessageType(), MidiNode::note);
    EXPECT_FALSE (static_cast<bool> (node.getInputOverrideValue().getValue()));
    EXPECT_FALSE (static_cast<bool> (node.getOutputOverrideValue().getValue()));
    EXPECT_EQ (static_cast<int> (node.getInputChannelValue().getValue()), 0);
    EXPECT_EQ (static_cast<int> (node.getOutputChannelValue().getValue()), 0);
    EXPECT_EQ (node.getNumTypeTagStrings(), 0);
    EXPECT_EQ (node.getNamespaceType(), Node::midiNamespace);
    EXPECT_EQ (node.getMessageDirection(), 2);

    EXPECT_EQ (root->getNamespaceType(), Node::midiNamespace);
    EXPECT_EQ (root->getMessageDirection(), 3);
    EXPECT_EQ (root->getContinuity(), Node::discrete);
    EXPECT_FALSE (root->isBuiltInRoot());
}

TEST_F (MidiNamespaceTest, EachNodeMatchesByItsOwnChannelSettings)
{
    // Two nodes follow the location's channel, one of them nested, while "onFive" listens on
    // channel 5 alone. "system" has its own channel 0, which is the channel its messages are
    // looked up with below.
    auto* onLocation = addNode (root, "onLocation", MidiNode::note);
    auto* onFive = addNode (root, "onFive", MidiNode::note, true, 5);
    auto* child = addNode (onLocation, "child", MidiNode::note);
    addNode (root, "cc7", MidiNode::firstControlChange + 7);
    addNode (root, "system", MidiNode::allNotesOff, true, 0);

    struct Case { int kind, channel, locationChannel; const char* expected; };
    // A node without its own channel matches when the message channel equals the location's. One
    // with its own channel ignores the location. With a note on channel 5 and the location on 5,
    // both rules hold at once: "onLocation" and "child" match by the location, "onFive" by its own
    // 5. "child" comes before "onFive" although it was added later, since the tree order decides.
    const Case cases[] = {
        { MidiNode::note, 3, 3, "onLocation,child" },   // parent first
        { MidiNode::note, 3, 4, "" },
        { MidiNode::note, 5, 3, "onFive" },             // not on the location's channel...
        { MidiNode::note, 5, 5, "onLocation,child,onFive" },
        { MidiNode::note, 4, 4, "onLocation,child" },   // ...and only on its own
        { MidiNode::firstControlChange + 7, 1, 1, "cc7" },
        { MidiNode::firstControlChange + 8, 1, 1, "" },
        { MidiNode::allNotesOff, 0, 1, "system" },
        { MidiNode::allNotesOff, 1, 1, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (namesOf (root->findMatchingNodes (c.kind, c.channel, c.locationChannel)), c.expected)
            << "kind " << c.kind << " channel " << c.channel << " location " << c.locationChannel;

    // The settings are read at each lookup.
    onFive->setInputOverride (false);
    // Now the child has a channel its parent does not share. The lookup for channel 9 finds it
    // although the parent does not match, so a failed parent must not end the descent.
    child->setInputOverride (true);
    child->setInputChannel (9);
    EXPECT_EQ (namesOf (root->findMatchingNodes (MidiNode::note, 3, 3)), "onLocation,onFive");
    EXPECT_EQ (namesOf (root->findMatchingNodes (MidiNode::note, 9, 3)), "child");
}

TEST_F (MidiNamespaceTest, LookupWalksTheTreeInPreOrder)
{
    // This root stays outside the model and has no children. The lookup gives an empty result.
    MidiNodeRoot empty ("Empty", Node::discrete, &controller, true);
    EXPECT_TRUE (empty.findMatchingNodes (MidiNode::note, 1, 1).isEmpty());

    // a(b(c), d) e: pre-order is a b c d e.
    auto* a = addNode (root, "a", MidiNode::pitchBend);
    auto* b = addNode (a, "b", MidiNode::pitchBend);
    addNode (b, "c", MidiNode::pitchBend);
    addNode (a, "d", MidiNode::pitchBend);
    addNode (root, "e", MidiNode::pitchBend);
    EXPECT_EQ (namesOf (root->findMatchingNodes (MidiNode::pitchBend, 2, 2)), "a,b,c,d,e");
}

TEST_F (MidiNamespaceTest, ChangingTheKindWithRebuildReplacesSignatureAndInstances)
{
    auto* node = addNode (root, "key", MidiNode::note);
    // Builds the signature from the kind. Its name comes from the kind too: the node is called
    // "key", but the string is "Note_TTS".
    node->resetTypeTagStrings();

    ASSERT_EQ (node->getNumTypeTagStrings(), 1);
    EXPECT_EQ (node->getTypeTagString (0)->getName(), "Note_TTS");
    // The address holds two instances for the one signature, so each expected text appears twice.
    EXPECT_EQ (signaturesOfInstances(), (juce::StringArray { "Note_TTS:iii", "Note_TTS:iii" }));

    // 1005 is controller 5. The rebuilt string is called "CC_TTS" whatever the controller number,
    // and it takes the place of the note signature, so the count stays at one.
    node->setMessageType (1005, true);
    EXPECT_EQ (node->getMessageType(), 1005);
    ASSERT_EQ (node->getNumTypeTagStrings(), 1);
    EXPECT_EQ (node->getTypeTagString (0)->getName(), "CC_TTS");
    EXPECT_EQ (node->getTypeTagString (0)->getTypeString(), "i");
    EXPECT_EQ (signaturesOfInstances(), (juce::StringArray { "CC_TTS:i", "CC_TTS:i" }));

    {
        // The same kind again changes nothing, rebuild or not.
        ControllerEventLog log (controller);
        // Keeps the pointer and not the text: a rebuild would make an equal string at another
        // place, which a comparison of names would not show.
        auto* before = node->getTypeTagString (0);
        node->setMessageType (1005, true);
        EXPECT_EQ (node->getTypeTagString (0), before);
        EXPECT_TRUE (log.lines.isEmpty()) << log.lines.joinIntoString ("; ");
    }

    // Removing the kind takes the signature away, and the address loses the instances that
    // belonged to it.
    node->setMessageType (MidiNode::noKind, true);
    EXPECT_EQ (node->getNumTypeTagStrings(), 0);
    EXPECT_TRUE (signaturesOfInstances().isEmpty());

    // Kinds without a signature leave the node without one too.
    node->setMessageType (MidiNode::note, true);
    // 500 lies between the plain kinds and the controllers, which start at 1000. The node gets a
    // note signature first, so that its removal can be seen.
    node->setMessageType (500, true);
    EXPECT_EQ (node->getNumTypeTagStrings(), 0);
}

TEST_F (MidiNamespaceTest, WithoutRebuildOnlyTheKindIsStored)
{
    // As the project reader restores a node: its signatures come from the file.
    auto* node = addNode (root, "key", MidiNode::note);
    auto* fromFile = new TypeTagString ("FromFile", &controller, true);
    node->addTypeTagString (fromFile);

    node->setMessageType (MidiNode::programChange, false);

    EXPECT_EQ (node->getMessageType(), MidiNode::programChange);
    ASSERT_EQ (node->getNumTypeTagStrings(), 1);
    // Compares pointers, as a string rebuilt with the same content would also be wrong here.
    EXPECT_EQ (node->getTypeTagString (0), fromFile);
}

TEST_F (MidiNamespaceTest, CopiesKeepKindAndChannelsButRootsLoseAddressPartAndBuiltInFlag)
{
    // Input channel 7 and output channel 12 differ, so a copy that mixed up the two would fail.
    auto* node = addNode (root, "key", MidiNode::aftertouch, true, 7);
    node->setOutputOverride (true);
    node->setOutputChannel (12);
    node->resetTypeTagStrings();
    addNode (node, "sub", MidiNode::note);

    std::unique_ptr<Comp::Component> copy (node->clone());
    auto* nodeCopy = dynamic_cast<MidiNode*> (copy.get());
    ASSERT_NE (nodeCopy, nullptr);
    EXPECT_EQ (nodeCopy->getMessageType(), MidiNode::aftertouch);
    EXPECT_TRUE (static_cast<bool> (nodeCopy->getInputOverrideValue().getValue()));
    EXPECT_EQ (static_cast<int> (nodeCopy->getInputChannelValue().getValue()), 7);
    EXPECT_TRUE (static_cast<bool> (nodeCopy->getOutputOverrideValue().getValue()));
    EXPECT_EQ (static_cast<int> (nodeCopy->getOutputChannelValue().getValue()), 12);
    ASSERT_EQ (nodeCopy->getNumTypeTagStrings(), 1);
    EXPECT_EQ (nodeCopy->getTypeTagString (0)->getTypeString(), "ii");
    ASSERT_EQ (nodeCopy->getNumSubItems(), 1);
    EXPECT_NE (dynamic_cast<MidiNode*> (nodeCopy->getSubItem (0)), nullptr);

    // The copy's Values are its own.
    nodeCopy->setInputChannel (1);
    EXPECT_EQ (static_cast<int> (node->getInputChannelValue().getValue()), 7);

    // Both are set only so that the copy can be seen to drop them. A DMX root differs here: its
    // copy keeps the ID.
    root->getIDValue().setValue ("keys");
    root->setBuiltInRoot (true);
    std::unique_ptr<Comp::Component> rootCopy (root->clone());
    auto* copiedRoot = dynamic_cast<MidiNodeRoot*> (rootCopy.get());
    ASSERT_NE (copiedRoot, nullptr);
    EXPECT_EQ (copiedRoot->getIDValue().toString(), "");
    EXPECT_FALSE (copiedRoot->isBuiltInRoot());
    EXPECT_EQ (copiedRoot->getName(), "Midi");
    // The copied tree answers lookups by itself. "key" matches through its own channel 7 although
    // the location is on 1, and "sub" is of another kind, so one node is found.
    EXPECT_EQ (copiedRoot->findMatchingNodes (MidiNode::aftertouch, 7, 1).size(), 1);
}

TEST_F (MidiNamespaceTest, TheAddressPartIsTheRootsAddressingIdAndLeavesItsNameAlone)
{
    auto* node = addNode (root, "key", MidiNode::note);
    // An empty ID adds no part to the address, so it is "/key" and not "//key".
    EXPECT_EQ (node->getAddressString(), "/key");

    root->getIDValue().setValue ("piano");
    EXPECT_EQ (root->getName(), "Midi");
    EXPECT_EQ (node->getAddressString(), "/piano/key");

    // Renaming a MIDI root changes neither its name nor its ID, unlike a DMX root, where it sets
    // the ID.
    root->renameUnique ("Other");
    EXPECT_EQ (root->getName(), "Midi");
    EXPECT_EQ (root->getIDValue().toString(), "piano");
}
