/*
 * Feeds project documents written as XML text in older layouts through the loader and the reader,
 * then checks that the model that comes out has today's shape and values. Text normally passes
 * through readText, which parses it, reads it with the test address kinds and returns the model,
 * or null where the read is refused. The checks then fetch components by path from that model, so
 * the returned pointer has to stay alive as long as they are used. Most tests walk a table of
 * cases whose expected columns mark the version at which an attribute starts or stops counting.
 * The last two tests also cover a custom keyframe kind and a save followed by a second read.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"
#include "Model/TimelineLanes/TimelineInterpolator.h"

#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    // readText needs the inherited controller and is therefore an ordinary member, while the other
    // helpers take a model alone and are static. GoogleTest creates a new object of this class for
    // each test.
    class OlderForms : public EngineFixture
    {
    protected:
        // A null result has two meanings: a parse failure, which is also recorded as a test
        // failure here, and a read that the reader refused, which is not. Tests that expect a
        // refusal rely on the second and compare the result with nullptr. EXPECT is used since the
        // fatal ASSERT macros only compile in functions returning void.
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            // EXPECT_NE records the failure and carries on, so without this return the null
            // document would be dereferenced below.
            if (loaded.document == nullptr)
                return nullptr;

            // The reader is local to this call, so drain() runs while it still exists and before
            // the caller sees the model.
            ReadModel reader (&controller, nullptr, kindsWithTestAddresses());
            auto read = reader.readModelDocument (*loaded.document, "test");
            drain();
            return read;
        }

        // The result is null when the path leads nowhere and also when the component there is not
        // a Type. One ASSERT_NE on it thus checks both place and class.
        template <typename Type = Comp::Component>
        static Type* at (Model& m, const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (&m, path));
        }

        // Names come in child order, so comparing the joined result checks the order of the lists
        // as well as their presence.
        static juce::StringArray listNames (Model& m)
        {
            juce::StringArray names;

            for (int i = 0; i < m.getNumChildren(); ++i)
                names.add (m.getChild (i)->getName());

            return names;
        }

        // A missing tag gives the text "no tag" and not a void value. Otherwise the cases that
        // expect no default, written as {}, would pass when the tag had not been read at all.
        static juce::var defaultOf (Model& m, const juce::String& path)
        {
            auto* tag = at<TypeTag> (m, path);
            return tag != nullptr ? tag->getDefaultValue().getValue() : juce::var ("no tag");
        }
    };

    // The order matters twice: it is compared as one joined string, and the Model list constants
    // are used as indexes into the same sequence of names.
    const juce::String upgradedLists = "Locations,Nodes,Addresses,Controllers,States,Global,GlobalTransport,"
                                       "TimelineLanes,Recordings,RecordingLanes,TimelineInterpolator";

    // Writes the named lists as empty elements in the order given, followed by the extra text. For
    // example, "Nodes" becomes a Composite of version 1 with the ID Nodes, while Global needs a
    // Collection and GlobalTransport a Composite with the transport element inside it.
    juce::String lists (std::initializer_list<const char*> names, const juce::String& extra = {})
    {
        juce::String text;

        for (auto* name : names)
        {
            // The copy into a juce::String makes the comparisons below compare text; on the raw
            // pointers they would compare addresses.
            const juce::String n (name);
            text << (n == "Global" ? R"(<Collection V="2" ID="Global"/>)"
                   : n == "GlobalTransport" ? R"(<Composite V="1" ID="GlobalTransport"><GlobalTransport V="4" ID="GlobalTransport"/></Composite>)"
                   : R"(<Composite V="1" ID=")" + n + R"("/>)");
        }

        return text + extra;
    }

    juce::String nodes (const juce::String& content) { return modelWith ({ { "Nodes", content } }); }

    /** A namespace root "R" with a node "N" holding a type-tag string "T" of the given
        version with the given tags. */
    juce::String namespaceWithTags (const juce::String& tags, int stringVersion)
    {
        // Only the string's version varies here; both nodes stay at version 7, so a difference in
        // the result can be traced to the string and its tags.
        return nodes (R"(<Node V="7" ID="R"><Node V="7" ID="N"><TTS V=")" + juce::String (stringVersion) + R"(" ID="T">)"
                      + tags + "</TTS></Node></Node>");
    }

    // SubNodes, TypeTagStrings and TypeTags are steps in a component path although the current XML
    // does not spell them out as elements. Callers append the tag's ID, such as "x".
    const juce::String tagPath = "/QEL/Nodes/R/SubNodes/N/TypeTagStrings/T/TypeTags/";
}

// Each case lists only what its version held, and all must end with the same eleven lists. Each
// text that names its version stores a speed of 7, but versions 1 and 2 are expected to give 2.0,
// while version 5 and later keep the 7. The version 1 model is also called "Old" in the text and
// must come out as "QEL".
TEST_F (OlderForms, ModelsOfOlderVersionsGainTheirListsAndSpeed)
{
    struct Case { const char* name; juce::String text; double speed; };
    const Case cases[] = {
        { "v1: states under their older name", R"(<Model V="1" ID="Old">)" + lists ({ "Locations", "Nodes", "Addresses", "Controllers" })
          + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)", 2.0 },
        { "v2", R"(<Model V="2" ID="QEL">)" + lists ({ "Locations", "Nodes", "Addresses", "Controllers", "States" })
          + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)", 2.0 },
        { "v5", R"(<Model V="5" ID="QEL">)" + lists ({ "Locations", "Nodes", "Addresses", "Controllers", "States", "Global" })
          + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)", 7.0 },
        { "v6", R"(<Model V="6" ID="QEL">)" + lists ({ "Locations", "Nodes", "Addresses", "Controllers", "States", "Global",
          "GlobalTransport", "TimelineLanes" }) + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)", 7.0 },
        { "v7 without a wrapping root", project (R"(<Model V="7" ID="QEL">)" + lists ({ "Locations", "Nodes", "Addresses", "Controllers", "States", "Global",
          "GlobalTransport", "TimelineLanes", "Recordings", "RecordingLanes" }) + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)"), 7.0 },
        { "no version reads as the newest", juce::String (R"(<Model ID="QEL">)") + lists ({ "Locations", "Nodes", "Addresses", "Controllers",
          "States", "Global", "GlobalTransport", "TimelineLanes", "Recordings", "RecordingLanes", "TimelineInterpolator" })
          + R"(<Var name="InterpolationSpeed" type="3" value="7"/></Model>)", 7.0 },
    };

    for (const auto& c : cases)
    {
        auto read = readText (c.text);
        ASSERT_NE (read, nullptr) << c.name;
        auto names = listNames (*read);
        // The version 1 case yields a states list called "preset_Container". Replacing that name
        // lets one expected string serve all cases; where the list is already called "States" the
        // replacement changes nothing.
        names.set (Model::statesList, names[Model::statesList].replace ("preset_Container", "States"));
        EXPECT_EQ (names.joinIntoString (","), upgradedLists) << c.name;
        EXPECT_EQ (read->getName(), "QEL") << c.name;
        EXPECT_DOUBLE_EQ (static_cast<double> (read->getInterpolationSpeedValue().getValue()), c.speed) << c.name;
        EXPECT_NE (read->getGlobalTransport(), nullptr) << c.name;
        // Also where the list came empty, from files written before the interpolator was kept.
        ASSERT_NE (read->getTimelineInterpolator(), nullptr) << c.name;
        // Having an interpolator is not enough: it must be tied to this model's own transport,
        // including in the cases where the text contained no interpolator list.
        EXPECT_EQ (read->getTimelineInterpolator()->getTransport(), read->getGlobalTransport()) << c.name;

        // The loop stops before the interpolator's own list, so that list's flag is left
        // unchecked.
        for (int i = 0; i < Model::timelineInterpolatorList; ++i)
            EXPECT_FALSE (read->getChild (i)->getFlag()) << c.name << " " << i;
    }

    // The replacement in the loop accepts either name for the states list, so this line alone pins
    // the name that a version 1 read gives.
    EXPECT_EQ (listNames (*readText (cases[0].text))[Model::statesList], "preset_Container");
}

// The values 3, 1, 3, 1 and true are what a node ends up with when direction, continuity, size,
// type and the build switch are absent or not understood. A direction code of 9 therefore gives 3
// and a continuity of -1 gives 1, just as the unknown words "Up" and "Odd" do. Among the current
// words "In" gives 2, "XS" gives 1 and "Envelope" gives 6.
TEST_F (OlderForms, NodeAttributesByVersion)
{
    struct Case { const char* name; juce::String node; int direction, continuity, size, type; bool build; };
    const Case cases[] = {
        { "v2 integers", R"(<Node V="2" ID="R" MessageDirection="1" Continuity="2"/>)", 1, 2, 3, 1, true },
        { "v3: continuity as text, direction as integer", R"(<Node V="3" ID="R" MessageDirection="2" Continuity="Name" Behaviour="Continuous"/>)", 2, 2, 3, 1, true },
        { "v2: codes out of range stay", R"(<Node V="2" ID="R" MessageDirection="9" Continuity="-1"/>)", 3, 1, 3, 1, true },
        { "current words", R"(<Node V="7" ID="R" Direction="In" Behaviour="Discreet" ControlSize="XS" ControlType="Envelope" BuildNamespace="0"/>)", 2, 2, 1, 6, false },
        { "unknown words", R"(<Node V="7" ID="R" Direction="Up" Behaviour="Odd" ControlSize="huge" ControlType="Dial"/>)", 3, 1, 3, 1, true },
    };

    for (const auto& c : cases)
    {
        auto read = readText (nodes (c.node));
        ASSERT_NE (read, nullptr) << c.name;
        // The element is an ordinary Node, but at the top of the Nodes list it has to be read as a
        // NodeRoot, and the cast inside at() checks this.
        auto* root = at<NodeRoot> (*read, "/QEL/Nodes/R");
        ASSERT_NE (root, nullptr) << c.name;
        EXPECT_EQ (root->getMessageDirection(), c.direction) << c.name;
        EXPECT_EQ (root->getContinuity(), c.continuity) << c.name;
        EXPECT_EQ (static_cast<int> (root->getControlSizeValue().getValue()), c.size) << c.name;
        EXPECT_EQ (static_cast<int> (root->getControlTypeValue().getValue()), c.type) << c.name;
        EXPECT_EQ (static_cast<bool> (root->getBuildNamespaceValue().getValue()), c.build) << c.name;
    }
}

// The three texts describe one node with the string "T", the tags "a" and "b" and a child "Sub",
// so one set of expectations fits all of them. If a new layout is added, it must describe that
// same content.
TEST_F (OlderForms, TypeTagStringLayoutsGiveTheSameString)
{
    // Only the first layout sets Clip to 1. As the clip value must still be false, that layout
    // shows that a version 1 tag's Clip is not taken over; the other two have Clip at 0 in the
    // text.
    const char* const layouts[] = {
        // v1: every list written as a list element
        R"(<Node V="1" ID="R"><Composite V="1" ID="TypeTagStrings"><TypeTagString V="1" ID="T"><Composite V="1" ID="TypeTags">)"
        R"(<TypeTag V="1" ID="a" TypeTag="f" Range_From="0" Range_To="1" Clip="1"/><TypeTag V="1" ID="b" TypeTag="i"/></Composite>)"
        R"(</TypeTagString></Composite><Composite V="1" ID="SubNodes"><Node V="1" ID="Sub"/></Composite></Node>)",
        // v2 to 4: "TypeTagString" and "TypeTag" directly under their owners
        R"(<Node V="4" ID="R"><TypeTagString V="2" ID="T"><TypeTag V="2" ID="a" TypeTag="f" Range_From="0" Range_To="1" Clip="0"/>)"
        R"(<TypeTag V="2" ID="b" TypeTag="i"/></TypeTagString><Node V="4" ID="Sub"/></Node>)",
        // current
        R"(<Node V="7" ID="R"><TTS V="6" ID="T"><TT V="4" ID="a" Tag="f" Min="0" Max="1" Clip="0"/>)"
        R"(<TT V="4" ID="b" Tag="i" Min="0" Max="0"/></TTS><Node V="7" ID="Sub"/></Node>)",
    };

    for (auto* layout : layouts)
    {
        auto read = readText (nodes (layout));
        ASSERT_NE (read, nullptr) << layout;
        auto* root = at<Node> (*read, "/QEL/Nodes/R");
        ASSERT_NE (root, nullptr);
        ASSERT_EQ (root->getNumTypeTagStrings(), 1) << layout;
        auto* tts = root->getTypeTagString (0);
        // The type string is put together from the tags in order, "a" with f and then "b" with i,
        // so swapped tags would give "if".
        EXPECT_EQ (tts->getTypeString(), "fi") << layout;
        EXPECT_TRUE (static_cast<bool> (tts->getTypeTag (0)->getUseRangesValue().getValue())) << "range 0 to 1 in use";
        // Tag "b" has no range at all in the first two layouts and an explicit 0 to 0 in the
        // third. Both forms have to count as no range.
        EXPECT_FALSE (static_cast<bool> (tts->getTypeTag (1)->getUseRangesValue().getValue())) << "range 0 to 0 unused";
        EXPECT_FALSE (static_cast<bool> (tts->getTypeTag (0)->getClipValue().getValue())) << "clip from version 2 on";
        auto* sub = at<Node> (*read, "/QEL/Nodes/R/SubNodes/Sub");
        ASSERT_NE (sub, nullptr) << layout;
        EXPECT_EQ (sub->getAddressString(), "/Sub") << "the lists name no address part: " << layout;
    }
}

// Where a default is stored depends on the tag's version. Up to version 3 it comes from a Var
// child, at version 2 only if a DefaultValue element stands beside it; from version 4 on it is the
// Default attribute, converted according to the tag letter. The version 3 text holds both, 4 in
// the attribute and 2 in the Var, and must give 2.
TEST_F (OlderForms, TypeTagDefaultsByVersion)
{
    // The length is passed explicitly so that the literal's closing zero byte stays out of the
    // block. The case below takes its text from toBase64Encoding, since JUCE writes a form of its
    // own that differs from standard Base64.
    juce::MemoryBlock blob ("\x01\x02\x03", 3);

    // The expected value's type counts as well as its content. For tag "f" the text 0.1 must be
    // rounded through float, which gives about 0.100000001, whereas tag "d" keeps the double 0.1.
    // For tag "h" the number is 2 to the power 40, too large for a 32-bit int.
    struct Case { const char* name; juce::String tag; juce::var expected; };
    const Case cases[] = {
        { "v2 named DefaultValue", R"(<TypeTag V="2" ID="x" TypeTag="i"><DefaultValue/><Var name="DefaultValue" type="4" value="9"/></TypeTag>)", 9 },
        { "v2 without the DefaultValue element", R"(<TypeTag V="2" ID="x" TypeTag="i"><Var name="DefaultValue" type="4" value="9"/></TypeTag>)", {} },
        { "v3 named Default", R"(<TT V="3" ID="x" Tag="i" Default="4"><Var name="Default" type="4" value="2"/></TT>)", 2 },
        { "Version before V", R"(<TT Version="3" V="5" ID="x" Tag="i" Default="4"><Var name="Default" type="4" value="2"/></TT>)", 2 },
        { "v4 integer", R"(<TT V="4" ID="x" Tag="i" Default="4"/>)", 4 },
        { "v4 float in single precision", R"(<TT V="4" ID="x" Tag="f" Default="0.1"/>)", static_cast<double> (0.1f) },
        { "v4 double", R"(<TT V="4" ID="x" Tag="d" Default="0.1"/>)", 0.1 },
        { "v4 64-bit", R"(<TT V="4" ID="x" Tag="h" Default="1099511627776"/>)", juce::int64 { 1 } << 40 },
        { "v4 text", R"(<TT V="4" ID="x" Tag="s" Default="a b"/>)", "a b" },
        { "v4 boolean", R"(<TT V="4" ID="x" Tag="B" Default="true"/>)", true },
        { "v4 blob", R"(<TT V="4" ID="x" Tag="b" Default=")" + blob.toBase64Encoding() + R"("/>)", blob },
        { "v4 true has none", R"(<TT V="4" ID="x" Tag="T" Default="1"/>)", {} },
    };

    for (const auto& c : cases)
    {
        // The enclosing string needs a version that fits its tags: 2 around TypeTag elements and 6
        // around TT elements. The space in the prefix ends the element name, so only a tag called
        // exactly TypeTag matches.
        auto read = readText (namespaceWithTags (c.tag, c.tag.startsWith ("<TypeTag ") ? 2 : 6));
        ASSERT_NE (read, nullptr) << c.name;
        const auto value = defaultOf (*read, tagPath + "x");
        // Comparing two juce::var values converts between types, so the integer 4 equals the
        // double 4.0. The added type check makes a default of the wrong type fail.
        EXPECT_TRUE (value == c.expected && value.hasSameTypeAs (c.expected)) << c.name << ": " << value.toString();
    }
}

// The node asks for "VerticalSlider" in every case, and the string below it carries a handling
// word of its own. "Knob" is expected to give 2, 3 and 2 for string versions 4, 5 and 6, so the
// version has to be considered together with the word.
TEST_F (OlderForms, PreferredHandlingOfOlderStringsSetsTheNodeControl)
{
    struct Case { int version; const char* handling; int expected; };
    const Case cases[] = { { 4, "Envelope", 6 }, { 4, "NoPreference", 1 }, { 4, "Knob", 2 }, { 5, "Knob", 3 }, { 6, "Knob", 2 } };

    for (const auto& c : cases)
    {
        const auto text = nodes (R"(<Node V="4" ID="R"><Node V="4" ID="N" ControlType="VerticalSlider"><TypeTagString V=")"
                                 + juce::String (c.version) + R"(" ID="T" PreferredHandling=")" + c.handling + R"("/></Node></Node>)");
        // The text is written in the version 4 form. For string versions 5 and 6 the element is
        // renamed to TTS and the nodes are raised to version 7; the string's own version is not
        // "4" in those cases, so the second replacement leaves it alone.
        auto read = readText (c.version <= 4 ? text : text.replace ("TypeTagString", "TTS").replace ("V=\"4\"", "V=\"7\""));
        ASSERT_NE (read, nullptr);
        auto* node = at<Node> (*read, "/QEL/Nodes/R/SubNodes/N");
        ASSERT_NE (node, nullptr) << c.version;
        EXPECT_EQ (static_cast<int> (node->getControlTypeValue().getValue()), c.expected) << c.version << " " << c.handling;
    }
}

// A plain root that carries an address part gets a new node named after it, so "/synth" on Synth
// puts a node "synth" between Synth and Osc. The references in the text still use the paths from
// before that step, such as /QEL/Nodes/Synth/SubNodes/Osc, and must find their targets at the new
// place.
TEST_F (OlderForms, RootAddressPartBecomesANodeAndReferencesFollowIt)
{
    // Both address instances have the ID "AI" on purpose. Nothing refers to either by path, so the
    // read goes through and the second one is renamed "AI1".
    const auto text = modelWith ({
        { "Nodes", R"(<Node V="6" ID="Synth" AddressPart="/synth" Behaviour="Discreet"><TTS V="6" ID="Top"><TT V="4" ID="f" Tag="f"/></TTS>)"
                   R"(<Node V="6" ID="Osc"><TTS V="6" ID="T"><TT V="4" ID="i" Tag="i"/></TTS></Node></Node>)" },
        { "Addresses", R"(<Test_Address V="8" ID="Dev" Node="/QEL/Nodes/Synth"><Composite V="1" ID="AddressInstances">)"
                       R"(<AddressInstance V="3" ID="AI" Address="/QEL/Addresses/Dev" Node="/QEL/Nodes/Synth/SubNodes/Osc")"
                       R"( TypeTagString="/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/T" MessageDirection="1">)"
                       R"(<Composite V="1" ID="TypeTagInstances"><TypeTagInstance V="2" ID="AI_i")"
                       R"( TypeTag="/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/T/TypeTags/i"/></Composite></AddressInstance>)"
                       R"(<AddressInstance V="3" ID="AI" Address="/QEL/Addresses/Dev" Node="/QEL/Nodes/Synth")"
                       R"( TypeTagString="/QEL/Nodes/Synth/TypeTagStrings/Top" MessageDirection="2"/></Composite></Test_Address>)"
                       R"(<Test_Address V="8" ID="OnOsc" Node="/QEL/Nodes/Synth/SubNodes/Osc"/>)" },
        // States of the address and of a node below the root, with tuples of both kinds.
        { "States", R"(<Node_State V="3" ID="DevState" NodeAP="/QEL/Nodes/Synth">)"
                    R"(<Tuple V="6" ID="OscTuple" tts="i" NodeAP="/QEL/Nodes/Synth/SubNodes/Osc")"
                    R"( TypeTagString="/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/T"><Value Tag="i" Val="3"/></Tuple>)"
                    R"(<Tuple V="6" ID="RootTuple" tts="f" NodeAP="/QEL/Nodes/Synth"><Value Tag="f" Val="0.5"/></Tuple>)"
                    R"(</Node_State>)"
                    R"(<Node_State V="3" ID="OscState" NodeAP="/QEL/Nodes/Synth/SubNodes/Osc"/>)" },
        { "GlobalTransport", R"(<GlobalTransport V="4" ID="GlobalTransport"/>)" } });

    auto read = readText (text);

    // Console messages are reported before the null check, because ASSERT_NE would end the test
    // and hide the reason for a failed read.
    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);

    auto* root = at<NodeRoot> (*read, "/QEL/Nodes/Synth");
    auto* middle = at<Node> (*read, "/QEL/Nodes/Synth/SubNodes/synth");
    auto* osc = at<Node> (*read, "/QEL/Nodes/Synth/SubNodes/synth/SubNodes/Osc");
    ASSERT_NE (root, nullptr);
    ASSERT_NE (middle, nullptr);
    ASSERT_NE (osc, nullptr);
    // The root gives up its string, its child and its behaviour to the inserted node: no strings
    // remain on it, its single child is "synth", and "Discreet" from the root's text is found on
    // that node.
    EXPECT_EQ (root->getNumTypeTagStrings(), 0);
    EXPECT_EQ (root->getSubNodeList()->getNumChildren(), 1);
    EXPECT_EQ (middle->getNumTypeTagStrings(), 1);
    EXPECT_EQ (middle->getContinuity(), Node::discrete);

    auto* instance = at<AddressInstance> (*read, "/QEL/Addresses/Dev/AddressInstances/AI");
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getNode(), osc);
    EXPECT_EQ (instance->getTypeTagString(), osc->getTypeTagString (0));
    EXPECT_EQ (instance->getTypeTagInstance (0)->getTypeTag(), osc->getTypeTagString (0)->getTypeTag (0));
    // The address is made from the inserted node and Osc; the root's own name, Synth, does not
    // appear in it.
    EXPECT_EQ (instance->getAddressString(), "/synth/Osc");

    // This instance named the root as its node. Since the root's string moved down, the instance
    // must follow it to the inserted node, unlike the address, which stays on the root.
    auto* onRoot = at<AddressInstance> (*read, "/QEL/Addresses/Dev/AddressInstances/AI1");
    ASSERT_NE (onRoot, nullptr);
    EXPECT_EQ (onRoot->getNode(), middle);
    EXPECT_EQ (onRoot->getTypeTagString(), middle->getTypeTagString (0));

    // Addresses and states keep the root; below it, they follow their nodes as the
    // instances do, and a tuple takes the node its instance took.
    EXPECT_EQ (at<Address> (*read, "/QEL/Addresses/Dev")->getNode(), root);
    EXPECT_EQ (at<Address> (*read, "/QEL/Addresses/OnOsc")->getNode(), osc);
    auto* devState = at<NodePreset> (*read, "/QEL/States/DevState");
    ASSERT_NE (devState, nullptr);
    EXPECT_EQ (devState->getNode(), root);
    // Must be fatal, as the tuples are fetched by index below.
    ASSERT_EQ (devState->getNumTuples(), 2);
    auto* oscTuple = dynamic_cast<AiPresetTuple*> (devState->getTuple (0));
    EXPECT_EQ (oscTuple->getNode(), osc);
    EXPECT_EQ (oscTuple->getTypeTagString(), osc->getTypeTagString (0));
    // RootTuple names no string in its text, only the tags "f" and the root as its node. It must
    // still end up on the inserted node and on that node's string.
    auto* rootTuple = dynamic_cast<AiPresetTuple*> (devState->getTuple (1));
    EXPECT_EQ (rootTuple->getNode(), middle);
    EXPECT_EQ (rootTuple->getTypeTagString(), middle->getTypeTagString (0));
    EXPECT_EQ (at<NodePreset> (*read, "/QEL/States/OscState")->getNode(), osc);

    // Saved again, the root carries no address part, so the next read adds no node.
    EXPECT_EQ (readText (documentText (*read, &controller))->getNode (0)->getSubNodeList()->getNumChildren(), 1);
}

// Version 1 instances and lists refer to others by bare ID where later ones use full paths. "Dev"
// is the ID of both a node and an address here, so the Address reference only comes out right if
// the search also goes by class.
TEST_F (OlderForms, InstancesReferencesAndListsOfOlderVersions)
{
    const auto text = modelWith ({
        { "Nodes", R"(<Node V="7" ID="R"><Node V="7" ID="Dev"/><Node V="7" ID="Osc"><TTS V="6" ID="T"><TT V="4" ID="i" Tag="i" Default="5"/></TTS></Node></Node>)" },
        { "Addresses", R"(<Test_Address V="8" ID="Dev" Node="nullptr"><Composite V="1" ID="AddressInstances">)"
                       R"(<AddressInstance V="1" ID="AI" Address="Dev" Node="Osc" TypeTagString="T" Mute="0" MuteIn="1">)"
                       R"(<Composite V="1" ID="TypeTagInstances"><TypeTagInstance V="1" ID="AI_i" TypeTag="i">)"
                       R"(<Var name="Value" type="4" value="3"/><Var name="MessageValue" type="4" value="5"/></TypeTagInstance>)"
                       R"(</Composite></AddressInstance></Composite></Test_Address>)" },
        { "Global", R"(<CollectionItem childID="Osc"/>)" } });

    // The text is lowered to a version 1 Global list for this read alone and kept unchanged for
    // the last check. The replacement depends on modelWith writing exactly this opening tag; with
    // any other spelling it would do nothing.
    auto read = readText (text.replace (R"(<Collection V="2" ID="Global">)", R"(<Collection V="1" ID="Global">)"));
    ASSERT_NE (read, nullptr);
    auto* instance = at<AddressInstance> (*read, "/QEL/Addresses/Dev/AddressInstances/AI");
    auto* osc = at<Node> (*read, "/QEL/Nodes/R/SubNodes/Osc");
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getNode(), osc);
    EXPECT_EQ (instance->getAddress(), read->getAddress (0)) << "an ID names the first component of the class wanted";
    EXPECT_EQ (instance->getDirection(), AddressInstance::sourceSide) << "version 1 instances are source side";
    EXPECT_FALSE (instance->isMuted()) << "\"Mute\" wins over \"MuteIn\"";
    // The message value in the text is 5, the same as the tag's default, so the instance counts as
    // not set, even though its stored value is 3.
    EXPECT_FALSE (instance->getHasBeenSet()) << "its message value equals the default";
    EXPECT_EQ (instance->getTypeTagInstance (0)->getTypeTag(), osc->getTypeTagString (0)->getTypeTag (0));
    EXPECT_EQ (instance->getTypeTagInstance (0)->getValueObject().getValue(), juce::var (3));
    EXPECT_EQ (read->getList (Model::globalList)->getChild (0), osc);

    // A version-2 list names paths: a bare ID names only the root of a one-part path.
    EXPECT_EQ (readText (text), nullptr);
}

// The same attributes are given to every version, and each begins to count at its own: Creator at
// 2, Colour at 3, Trigger at 4 and StoreSwitch at 5. Before that the expected values are creator
// 2, trigger on and store on, so a version 4 address has its trigger off but its store switch
// still on.
TEST_F (OlderForms, AddressAttributesByAddressVersion)
{
    // Upper limit for a colour that does not come from the file; 100 stands in when the settings
    // hold no palette colours.
    const int colours = settings.getNumPaletteColours() > 0 ? settings.getNumPaletteColours() : 100;
    const juce::String attributes = R"( Creator="1" Colour="7" Trigger="0" StoreSwitch="0" Node="nullptr")";

    struct Case { int version; int creator; bool colourFromFile, trigger, store; };
    const Case cases[] = {
        { 1, 2, false, true, true },
        { 2, 1, false, true, true },
        { 3, 1, true, true, true },
        { 4, 1, true, false, true },
        { 5, 1, true, false, false },
    };

    for (const auto& c : cases)
    {
        auto read = readText (modelWith ({ { "Addresses", R"(<Test_Address V=")" + juce::String (c.version) + R"(" ID="A")" + attributes + "/>" } }));
        ASSERT_NE (read, nullptr) << c.version;
        auto* address = read->getAddress (0);
        ASSERT_NE (address, nullptr);
        EXPECT_EQ (address->getCreator(), c.creator) << c.version;
        EXPECT_EQ (address->getTrigger(), c.trigger) << c.version;
        EXPECT_EQ (address->getStoreSwitch(), c.store) << c.version;

        // From version 3 on the colour must be exactly the 7 in the text. Below that no particular
        // colour is promised, so only the range from 0 up to the limit, excluding it, is checked.
        if (c.colourFromFile)
            EXPECT_EQ (address->getColour(), 7) << c.version;
        else
            EXPECT_TRUE (juce::isPositiveAndBelow (address->getColour(), colours)) << c.version;
    }
}

// End and duration differ from version 2 on, 500 against 9000, so a mix-up of the two would show.
// Version 1 values are ignored altogether: End="5" still gives 120000. The time format counts from
// version 4, so the same word gives 1 in version 3 and 2 in version 4. For the lane choice "Key"
// gives 1, while "Interpolated" and the unknown "Other" both give 2.
TEST_F (OlderForms, TransportByVersion)
{
    struct Case { const char* name; juce::String transport; juce::int64 end, duration; double zoom; bool loop; int format, laneChoice; };
    const Case cases[] = {
        { "v1 takes the defaults", R"(<GlobalTransport V="1" ID="GlobalTransport" End="5" TotalDuration="5" Zoom="2" LoopPoints="false" TimeFormat="BarsBeatsSixteenths"/>)",
          120000, 120000, 8.0, true, 1, 1 },
        { "v2: loop on, no time format, old loop ignored", R"(<GlobalTransport V="2" ID="GlobalTransport" End="500" TotalDuration="9000" Zoom="2" Loop="0" TimeFormat="BarsBeatsSixteenths" LaneChoice="Interpolated"/>)",
          500, 9000, 2.0, true, 1, 2 },
        { "v3 reads the loop switch", R"(<GlobalTransport V="3" ID="GlobalTransport" End="500" TotalDuration="9000" Zoom="2" LoopPoints="false" TimeFormat="BarsBeatsSixteenths" LaneChoice="Key"/>)",
          500, 9000, 2.0, false, 1, 1 },
        { "v4 reads the time format", R"(<GlobalTransport V="4" ID="GlobalTransport" End="500" TotalDuration="9000" Zoom="2" LoopPoints="true" TimeFormat="BarsBeatsSixteenths" LaneChoice="Other"/>)",
          500, 9000, 2.0, true, 2, 2 },
    };

    for (const auto& c : cases)
    {
        auto read = readText (modelWith ({ { "GlobalTransport", c.transport } }));
        ASSERT_NE (read, nullptr) << c.name;
        auto* t = read->getGlobalTransport();
        ASSERT_NE (t, nullptr) << c.name;
        EXPECT_EQ (t->getLoopEnd(), c.end) << c.name;
        EXPECT_EQ (t->getTotalDuration(), c.duration) << c.name;
        EXPECT_DOUBLE_EQ (static_cast<double> (t->getZoomValue().getValue()), c.zoom) << c.name;
        EXPECT_EQ (t->isLoopEnabled(), c.loop) << c.name;
        EXPECT_EQ (t->getTimeFormat(), c.format) << c.name;
        EXPECT_EQ (t->getLaneChoice(), c.laneChoice) << c.name;
    }
}

// Mystery is dropped together with the node inside it, and a Location does not count in the Nodes
// list. B is the fourth element in the text but the second node in the model, so references must
// not depend on element positions.
TEST_F (OlderForms, UnknownElementsAreDroppedAndTheirSiblingsStillResolve)
{
    auto read = readText (modelWith ({
        { "Nodes", R"(<Node V="7" ID="A"/><Mystery ID="M"><Node V="7" ID="X"/></Mystery><Location V="1" ID="L"/><Node V="7" ID="B"/>)" },
        { "Global", R"(<CollectionItem childID="/QEL/Nodes/B"/>)" } }));

    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getNumNodes(), 2);
    EXPECT_EQ (read->getList (Model::globalList)->getChild (0), read->getNode (1));
    EXPECT_EQ (read->getNode (1)->getName(), "B");
}

// Two siblings may share an ID as long as no path goes through it; the second is then raised from
// "A" to "A1". Once a reference uses the shared ID the whole read is refused.
TEST_F (OlderForms, SiblingsWithOneIdGetRaisedNamesUnlessAReferenceNamesThem)
{
    const auto twice = R"(<Node V="7" ID="A"/><Node V="7" ID="A"/>)";
    auto read = readText (modelWith ({ { "Nodes", twice } }));
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (read->getNode (0)->getName(), "A");
    EXPECT_EQ (read->getNode (1)->getName(), "A1");

    // A path through the shared ID could mean either: the read fails and says so.
    EXPECT_EQ (readText (modelWith ({ { "Nodes", twice }, { "Global", R"(<CollectionItem childID="/QEL/Nodes/A"/>)" } })), nullptr);
    // Counted after both reads, so it also shows that the renaming in the first one wrote nothing
    // to the console. It has to be fatal, because the entry is used by index below.
    ASSERT_EQ (owner.consoleEntries.size(), 1u);
    EXPECT_EQ (owner.consoleEntries[0]->kind, ConsoleEntry::error);
    EXPECT_TRUE (owner.consoleEntries[0]->message.contains ("share an ID")) << owner.consoleEntries[0]->message;
}

// Version 1 lanes keep their keyframes inside the Keyframes element, whereas version 2 lanes have
// them beside it, directly under the lane. Both texts must give the same keyframes, each paired in
// the second pass with the element it was made from.
TEST_F (OlderForms, LaneKeyframesSitOneLevelDeeperUpToLaneVersion1)
{
    // A keyframe kind that records the order in which the second pass pairs keyframes.
    juce::StringArray resolved;
    auto kinds = kindsWithTestAddresses();
    // A keyframe kind has two functions: the first creates a keyframe from its element, and the
    // second receives that keyframe and its element again once references can be resolved.
    kinds.addKeyframe ("StateKeyframe", {
        [] (ReadModel& r, juce::XmlElement& e) -> std::unique_ptr<KeyframeBase>
        {
            // Returning null makes the reader leave out this keyframe. It stands between two valid
            // ones, so pairing purely by position would join the keyframe of time 300 with the
            // "skip" element.
            if (e.getStringAttribute ("Time") == "skip")
                return nullptr;

            auto keyframe = std::make_unique<ValuesKeyframe> ("V", r.getController());
            // The time is copied from the element so that the second function can print both and
            // show whether they belong together.
            keyframe->getTimeValue().setValue (ReadModel::readTime (e, "Time"));
            return keyframe;
        },
        [&resolved] (ReadModelPointers&, KeyframeBase& k, juce::XmlElement& e)
        {
            resolved.add (juce::String (k.getTime()) + "=" + e.getStringAttribute ("Time"));
        } });

    const juce::String lanes[] = {
        R"(<TimelineLane V="2" ID="L"><Composite V="1" ID="Keyframes"/><StateKeyframe V="3" Time="100"/>)"
        R"(<StateKeyframe V="3" Time="skip"/><StateKeyframe V="3" Time="300"/></TimelineLane>)",
        R"(<TimelineLane V="1" ID="L"><Composite V="1" ID="Keyframes"><StateKeyframe V="1" Time="100"/>)"
        R"(<StateKeyframe V="1" Time="skip"/><StateKeyframe V="1" Time="300"/></Composite></TimelineLane>)",
    };

    for (const auto& lane : lanes)
    {
        // The list is shared by both rounds through the captured reference, so entries of the
        // first lane have to go before the second is read.
        resolved.clear();
        auto loaded = ProjectDocumentLoader::parseDocument (modelWith ({ { "GlobalTransport", R"(<GlobalTransport V="4" ID="GlobalTransport"/>)" },
                                                                         { "TimelineLanes", lane } }), "test");
        // The reader is built here and not through readText, which would use the standard test
        // kinds without the StateKeyframe added above.
        ReadModel reader (&controller, nullptr, kinds);
        auto read = reader.readModelDocument (*loaded.document, "test");
        ASSERT_NE (read, nullptr);

        auto* readLane = dynamic_cast<TimelineLane*> (read->getList (Model::timelineLanesList)->getChild (0));
        ASSERT_NE (readLane, nullptr);
        EXPECT_EQ (readLane->getNumKeyframes(), 2) << lane;
        EXPECT_EQ (readLane->getTransport(), read->getGlobalTransport());
        EXPECT_EQ (resolved.joinIntoString (","), "100=100,300=300") << lane;
    }
}

// Unlike a plain root, a MIDI or DMX root keeps its address part as its own ID value and gets no
// extra node. Only the roots state a NamespaceType, so Note and Dimmer must take their class from
// the root above them.
TEST_F (OlderForms, MidiAndDmxRootsKeepTheirAddressPartAndNodesTheirKind)
{
    const auto text = nodes (R"(<Node V="5" ID="Keys" NamespaceType="MIDI" AP="keys"><Node V="5" ID="Note" MidiMessageType="0")"
                             R"( InputChannelToggle="1" OutputChannelToggle="0" InputChannel="5" OutputChannel=""><TTS V="6" ID="T">)"
                             R"(<TT V="4" ID="n" Tag="i"/></TTS></Node></Node>)"
                             R"(<Node V="5" ID="Rig" NamespaceType="DMX" AP="rig"><Node V="5" ID="Dimmer"/></Node>)"
                             R"(<Node V="7" ID="Plain"><Node V="7" ID="Sub"/></Node>)");

    for (int round = 0; round < 3; ++round)
    {
        // Round 0 reads the older text itself, and the later rounds read a document saved from a
        // model of it, so the same checks cover what saving keeps. The temporary model lives until
        // the end of the full expression, which is long enough for documentText to use it.
        auto read = readText (round == 0 ? text : documentText (*readText (text), &controller));
        ASSERT_NE (read, nullptr) << round;

        auto* keys = dynamic_cast<MidiNodeRoot*> (read->getNode (0));
        auto* rig = dynamic_cast<DmxNodeRoot*> (read->getNode (1));
        ASSERT_NE (keys, nullptr) << round;
        ASSERT_NE (rig, nullptr) << round;
        EXPECT_EQ (keys->getIDValue().toString(), "keys");
        EXPECT_EQ (rig->getIDValue().toString(), "rig");
        ASSERT_EQ (keys->getSubNodeList()->getNumChildren(), 1) << "no node is made from the address part, " << round;
        ASSERT_EQ (rig->getSubNodeList()->getNumChildren(), 1) << round;
        EXPECT_NE (dynamic_cast<DmxNode*> (rig->getSubNodeList()->getChild (0)), nullptr);

        auto* note = dynamic_cast<MidiNode*> (keys->getSubNodeList()->getChild (0));
        ASSERT_NE (note, nullptr) << round;
        EXPECT_EQ (note->getMessageType(), MidiNode::note);
        EXPECT_TRUE (static_cast<bool> (note->getInputOverrideValue().getValue()));
        EXPECT_EQ (static_cast<int> (note->getInputChannelValue().getValue()), 5);
        EXPECT_TRUE (note->getOutputChannelValue().getValue().isVoid()) << "an empty channel stays unset";
        ASSERT_EQ (note->getNumTypeTagStrings(), 1) << "the kind's strings come from the file";
        EXPECT_EQ (note->getTypeTagString (0)->getTypeString(), "i");

        // The namespace kind ends with its root.
        EXPECT_NE (dynamic_cast<NodeRoot*> (read->getNode (2)), nullptr);
        // Plain comes after the DMX root in the text, so a namespace kind carried over from Rig
        // would show up on this child.
        auto* sub = read->getNode (2)->getSubNodeList()->getChild (0);
        EXPECT_EQ (dynamic_cast<Node*> (sub)->getNamespaceType(), Node::plainNamespace);
    }
}
