/*
 * Walks the MIDI and DMX trees that DefaultNamespaces builds and compares every node with what it
 * should be. The MIDI test holds the root's children against a table in order, goes on to the 128
 * nodes below "CC", and ends with value ranges and a lookup. The DMX test counts through 512 slots
 * for two directions. Both reduce a node's first type tag string to one text with signatureOf, so
 * a single comparison covers its name, its types and its tag names.
 */
#include "support/EngineFixture.h"

#include "Model/Namespaces/DefaultNamespaces.h"
#include "Model/TypeTagString.h"

namespace
{
    using DefaultNamespacesTest = EngineFixture;

    // Gives "name:types:tag,tag", for example "Aftertouch_TTS:ii:NoteNumber,AfterTouchValue". Only
    // the first type tag string is read. A node without one gives "none", which also keeps index 0
    // from being read on an empty list.
    juce::String signatureOf (const Node& node)
    {
        if (node.getNumTypeTagStrings() == 0)
            return "none";

        auto* tts = node.getTypeTagString (0);
        juce::StringArray tags;

        for (int i = 0; i < tts->getNumTypeTags(); ++i)
            tags.add (tts->getTypeTag (i)->getName());

        return tts->getName() + ":" + tts->getTypeString() + ":" + tags.joinIntoString (",");
    }
}

TEST_F (DefaultNamespacesTest, TheMidiNamespaceHasOneNodePerMessageKind)
{
    auto root = DefaultNamespaces::buildMidiNamespace (factory);

    EXPECT_EQ (root->getName(), "DefaultMidiNamespace");
    EXPECT_TRUE (root->isBuiltInRoot());
    EXPECT_FALSE (root->getFlag());
    EXPECT_EQ (root->getContinuity(), Node::discrete);
    EXPECT_EQ (root->getMessageDirection(), 3);

    struct Case { const char* name; int kind; const char* signature; };
    // The order counts: row i is compared with child i of the root. The row with kind -1 is a node
    // that only groups others, so it has no signature.
    const Case cases[] = {
        { "Note", 0, "Note_TTS:iii:Note,OnOff,Velocity" },
        { "SustainPedal", 1, "SustainPedal_TTS:i:SustainPedal_TT_0" },
        { "SostenutoPedal", 2, "SostenutoPedal_TTS:i:SostenutoPedal_TT_0" },
        { "SoftPedal", 3, "SoftPedal_TTS:i:SoftPedal_TT_0" },
        { "Program Change", 4, "Program Change_TTS:i:Program Change_TT_0" },
        { "Pitch Bend", 5, "Pitch Bend_TTS:i:Pitch Bend_TT_0" },
        { "Aftertouch", 6, "Aftertouch_TTS:ii:NoteNumber,AfterTouchValue" },
        { "Channel Pressure", 7, "Channel Pressure_TTS:i:Channel Pressure_TT_0" },
        { "CC", -1, "none" },
        { "AllNotesOff", 8, "AllNotesOff_TTS:i:AllNotesOff_TT_0" },
        { "AllSoundOff", 9, "AllSoundOff_TTS:i:AllSoundOff_TT_0" },
    };

    // Stops the test on a wrong count, because the loop below uses the same 11 to index both the
    // children and the table. A new row has to change all three places.
    ASSERT_EQ (root->getNumSubItems(), 11);

    for (int i = 0; i < 11; ++i)
    {
        auto* node = dynamic_cast<MidiNode*> (root->getSubItem (i));
        ASSERT_NE (node, nullptr) << i;
        EXPECT_EQ (node->getName(), cases[i].name);
        EXPECT_EQ (node->getMessageType(), cases[i].kind) << cases[i].name;
        EXPECT_EQ (signatureOf (*node), cases[i].signature);
        EXPECT_EQ (node->getContinuity(), Node::discrete);
        EXPECT_EQ (node->getMessageDirection(), 3);
    }

    // Index 8 is the "CC" row of the table, so a row put in before it moves this index too.
    auto* cc = root->getSubItem (8);
    ASSERT_EQ (cc->getNumSubItems(), 128);

    for (int n = 0; n < 128; ++n)
    {
        auto* node = dynamic_cast<MidiNode*> (cc->getSubItem (n));
        ASSERT_NE (node, nullptr);
        const auto name = "CC_" + juce::String (n);
        EXPECT_EQ (node->getName(), name);
        // Controller n has kind 1000 + n, for example 1007 for controller 7, which keeps
        // controllers clear of the kinds 0 to 9 in the table.
        EXPECT_EQ (node->getMessageType(), 1000 + n);
        EXPECT_EQ (signatureOf (*node), name + "_TTS:i:" + name + "_TT_0");
    }

    // Values are MIDI bytes, and the namespace answers the lookup of the last controller.
    auto* tag = root->getSubItem (0)->getTypeTagString (0)->getTypeTag (2);
    EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 127.0);
    EXPECT_TRUE (static_cast<bool> (tag->getUseRangesValue().getValue()));
    EXPECT_TRUE (static_cast<bool> (tag->getClipValue().getValue()));

    // Pitch bend keeps all 14 bits of the wheel.
    auto* bendTag = root->getSubItem (5)->getTypeTagString (0)->getTypeTag (0);
    EXPECT_EQ (static_cast<double> (bendTag->getRangeToValue().getValue()), 16383.0);
    EXPECT_EQ (static_cast<double> (bendTag->getRangeFromValue().getValue()), 0.0);

    // Kind 1127 is 1000 + 127. The message channel and the location's channel are both 16, so a
    // node without a channel of its own matches. One result also shows that no second node carries
    // this kind.
    const auto last = root->findMatchingNodes (1127, 16, 16);
    ASSERT_EQ (last.size(), 1);
    EXPECT_EQ (last[0]->getName(), "CC_127");
}

TEST_F (DefaultNamespacesTest, TheDmxNamespaceOfADirectionHasOneNodePerSlot)
{
    struct Case { int direction; const char* name; };
    const Case cases[] = {
        { 1, "DefaultDestinationDmxNamespace" },
        { 2, "DefaultSourceDmxNamespace" },
        { 3, "DefaultBidirectionalDmxNamespace" },
        { 0, "DefaultBidirectionalDmxNamespace" },
    };

    // Direction 0 gets the same name as direction 3.
    for (const auto& c : cases)
        EXPECT_EQ (DefaultNamespaces::dmxNamespaceName (c.direction), c.name);

    for (int direction : { 1, 3 })
    {
        auto root = DefaultNamespaces::buildDmxNamespace (factory, direction);

        EXPECT_EQ (root->getName(), DefaultNamespaces::dmxNamespaceName (direction));
        EXPECT_TRUE (root->isBuiltInRoot());
        EXPECT_FALSE (root->getFlag());
        EXPECT_EQ (root->getContinuity(), Node::continuous);
        EXPECT_EQ (root->getMessageDirection(), direction);
        ASSERT_EQ (root->getNumSubItems(), 512);

        for (int n = 1; n <= 512; ++n)
        {
            // Slots are named from 1 but children are indexed from 0: slot 1 is child 0 and slot
            // 512 is child 511.
            auto* node = dynamic_cast<DmxNode*> (root->getSubItem (n - 1));
            ASSERT_NE (node, nullptr);
            const juce::String name (n);
            EXPECT_EQ (node->getName(), name);
            EXPECT_EQ (node->getMessageDirection(), direction);
            EXPECT_EQ (node->getContinuity(), Node::continuous);
            EXPECT_EQ (signatureOf (*node), name + "_TTS:i:" + name + "_TT_0");
        }

        auto* tag = root->getSubItem (511)->getTypeTagString (0)->getTypeTag (0);
        EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), 255.0);
        EXPECT_TRUE (static_cast<bool> (tag->getClipValue().getValue()));
    }
}
