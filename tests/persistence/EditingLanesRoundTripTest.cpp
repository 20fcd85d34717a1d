/*
 * Checks that editing lanes, their sub-lanes and their state keyframes come back from project text
 * bound to the right objects. The fixture builds a node with a three-tag signature, an address and
 * a clip lane, and lets a command create the editing lane. Tests write that model as text,
 * sometimes alter the text, and parse it into a second model held in read. Both models share one
 * controller, so objects are looked up by path in the second model and compared with others from
 * there. Commands and the read model are dropped before the base fixture goes.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"
#include "support/WriterSupport.h"

#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/TtsEditingLane.h"
#include "Model/TimelineLanes/TypeTagEditingLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/CreateTtsEditingLane.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    /** A namespace Synth with the node Osc and its signature "ffi", an address Dev on
        Synth, and a clip lane Row for Dev holding an editing lane for the signature, made
        as the clip-lane row makes it. */
    class EditingLanesRoundTrip : public EngineFixture
    {
    protected:
        EditingLanesRoundTrip()
        {
            synth = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (synth, -1);
            osc = new Node ("Osc", Node::continuous, 3, &controller, true);
            synth->insertSubNode (osc, -1);
            sig = new TypeTagString ("Sig", &controller, true);
            osc->addTypeTagString (sig);

            for (auto* type : { "f", "f", "i" })
            {
                // The starting value matches the tag type: a double for "f" and an int for "i".
                auto* tag = new TypeTag (juce::String (type) == "f" ? juce::var (0.0) : juce::var (0), type, &controller);
                tag->setType (type);
                sig->addTypeTag (tag);
            }

            dev = new WrittenTestAddress ("Dev", &controller);
            model->insertAddress (dev, -1);
            dev->setNode (synth, false);
            row = new ClipLane ("Row", &controller, model->getGlobalTransport(), dev, true);
            controller.addClipLane (row);

            auto command = std::make_unique<CreateTtsEditingLane> (&controller, row);
            command->setTarget (dev, sig, osc);
            // The lane has to be fetched before the next line, because moving the command into the
            // manager leaves this pointer null.
            lane = command->getLane();
            commands().perform (std::move (command));
            commands().commit();
        }

        ~EditingLanesRoundTrip() override
        {
            // This body runs before the base fixture is destroyed, so the controller is still
            // there when the commands and the read model go.
            commands().clear();
            read.reset();
        }

        CommandManager& commands() { return controller.getCommandManager(); }

        // Reads from memory, without a file. When parsing fails, the expectation reports the
        // parser's error and the result is null, so callers assert on it before using it.
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;
            return loaded.document != nullptr ? reader.readModelDocument (*loaded.document, "test") : nullptr;
        }

        // Searches the model in read, so that has to be assigned first. Null means a missing path
        // or a component of another type.
        template <typename Type>
        Type* inRead (const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (read.get(), path));
        }

        // The fixture gives the row a single editing lane, hence index 0. A missing row and a lane
        // of another kind both give null.
        TtsEditingLane* readLane()
        {
            auto* readRow = inRead<ClipLane> ("/QEL/RecordingLanes/Row");
            return readRow != nullptr ? dynamic_cast<TtsEditingLane*> (readRow->getEditingLane (0)) : nullptr;
        }

        // Searches depth first and starts with the given element itself, so the first match in
        // document order is returned. The result points into the document passed in and must not
        // outlive it.
        static juce::XmlElement* findElement (juce::XmlElement& from, const juce::String& tag)
        {
            if (from.hasTagName (tag))
                return &from;

            for (auto* child : from.getChildIterator())
                if (auto* found = findElement (*child, tag))
                    return found;

            return nullptr;
        }

        // Keeps the order in which the attributes are stored, so comparing the line checks their
        // order and number as well as their values.
        static juce::String attributesOf (const juce::XmlElement& e)
        {
            juce::StringArray parts;

            for (int i = 0; i < e.getNumAttributes(); ++i)
                parts.add (e.getAttributeName (i) + "=" + e.getAttributeValue (i));

            return parts.joinIntoString (" ");
        }

        // Serves both as the reference expected in the text and as the path for looking up the
        // signature in the read model.
        static constexpr auto sigPath = "/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/Sig";

        NodeRoot* synth = nullptr;
        Node* osc = nullptr;
        TypeTagString* sig = nullptr;
        WrittenTestAddress* dev = nullptr;
        ClipLane* row = nullptr;
        TtsEditingLane* lane = nullptr;
        // The added kinds let the reader make the fixture's test address "Dev", which the lane
        // refers to.
        ReadModel reader { &controller, nullptr, kindsWithTestAddresses() };
        std::unique_ptr<Model> read;
    };
}

TEST_F (EditingLanesRoundTrip, AnEditingLaneWithItsSubLanesReadsBackBoundAsWritten)
{
    // One sub-lane for each of the tags f, f and i.
    ASSERT_EQ (lane->getNumTypeTagEditingLanes(), 3);
    // Value keyframes of editing lanes are not written.
    auto* key = new ValuesKeyframe ("ValueKey", &controller);
    key->addValue (0.5);
    lane->getTypeTagEditingLane (0)->addKeyframe (key, -1, true);

    const auto first = documentText (*model, &controller);
    const auto document = juce::parseXML (first);
    ASSERT_NE (document, nullptr);
    auto* written = findElement (*document, "TTS_EditingLane");
    ASSERT_NE (written, nullptr) << first;
    const juce::String sigRef (sigPath);

    EXPECT_EQ (WriterSupport::toLine (*written->getChildByName ("Composite")), R"(<Composite V="1" ID="Keyframes"/>)");
    EXPECT_EQ (attributesOf (*written), "V=1 ID=TTS_Editing_Lane Address=/QEL/Addresses/Dev "
                                        "Node=/QEL/Nodes/Synth/SubNodes/Osc TypeTagString=" + sigRef);
    // The keyframe list is child 0 and the list of sub-lanes child 1.
    auto* subLanes = written->getChildElement (1);
    ASSERT_NE (subLanes, nullptr);
    EXPECT_EQ (subLanes->getStringAttribute ("ID"), "TT_EditingLanes");
    ASSERT_EQ (subLanes->getNumChildElements(), 3);
    EXPECT_EQ (written->getNumChildElements(), 2) << "no element for the value keyframe";

    for (int i = 0; i < 3; ++i)
    {
        auto* sub = subLanes->getChildElement (i);
        EXPECT_EQ (sub->getTagName(), "TT_EditingLane");
        // Sub-lane 0 holds the value keyframe added above and must still have a single child.
        EXPECT_EQ (sub->getNumChildElements(), 1) << "its keyframe list only";
        EXPECT_EQ (attributesOf (*sub), "V=1 ID=" + lane->getTypeTagEditingLane (i)->getName()
                                            + " Address=/QEL/Addresses/Dev TypeTagString=" + sigRef
                                            + " TypeTag=" + sigRef + "/TypeTags/" + sig->getTypeTag (i)->getName());
    }

    read = readText (first);

    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);
    // Compares from the recording lanes onward, so differences in nodes and addresses, which are
    // written earlier, do not count here.
    const auto lanesOf = [] (const juce::String& text) { return text.fromFirstOccurrenceOf ("ID=\"RecordingLanes\"", true, false); };
    EXPECT_EQ (lanesOf (documentText (*read, &controller)), lanesOf (first)) << "writing what was read gives the same lanes";
    EXPECT_EQ (commands().getNumPending(), 0) << "binding read lanes makes no sub-lanes";

    auto* copy = readLane();
    auto* readSig = inRead<TypeTagString> (sigPath);
    ASSERT_NE (copy, nullptr);
    ASSERT_NE (readSig, nullptr);
    // The expected objects are looked up in the read model: a lane still pointing at the written
    // model's address, node or signature would fail.
    EXPECT_EQ (copy->getAddress(), inRead<Address> ("/QEL/Addresses/Dev"));
    EXPECT_EQ (copy->getNode(), inRead<Node> ("/QEL/Nodes/Synth/SubNodes/Osc"));
    EXPECT_EQ (copy->getTypeTagString(), readSig);
    EXPECT_EQ (copy->getTransport(), read->getGlobalTransport());
    ASSERT_EQ (copy->getNumTypeTagEditingLanes(), 3);

    // Two of the tags are "f", so comparing by index also catches a second sub-lane that came back
    // bound to the first tag.
    for (int i = 0; i < 3; ++i)
    {
        auto* sub = copy->getTypeTagEditingLane (i);
        EXPECT_EQ (sub->getTypeTag(), readSig->getTypeTag (i)) << i;
        EXPECT_EQ (sub->getTypeTagString(), readSig);
        EXPECT_EQ (sub->getAddress(), copy->getAddress());
    }

    // The read lanes listen to what they follow: a new tag gets its sub-lane.
    auto* added = new TypeTag (0, "s", &controller);
    readSig->addTypeTag (added);
    EXPECT_EQ (copy->getNumTypeTagEditingLanes(), 4);
    EXPECT_EQ (copy->getTypeTagEditingLane (3)->getTypeTag(), added);
    // Drops commands left by the added tag while the read lanes still exist.
    commands().clear();
}

// What an editing lane follows may be gone from a file: the lane is read unbound.
TEST_F (EditingLanesRoundTrip, ReferencesThatFindNothingLeaveTheLaneUnbound)
{
    const auto text = documentText (*model, &controller);
    const juce::String osc ("Node=\"/QEL/Nodes/Synth/SubNodes/Osc\"");

    // Two ways to have no node: the word "nullptr" written as the reference, and a path that leads
    // nowhere. The outcome must be the same.
    for (auto replacement : { juce::String ("Node=\"nullptr\""), juce::String ("Node=\"/QEL/Nodes/Gone\"") })
    {
        SCOPED_TRACE (replacement);
        // Sub-lanes 0 and 1 follow "f" tags, so their references do not match this text; sub-lane
        // 2 alone loses its tag.
        auto changed = text.replace (osc, replacement)
                           .replace ("TypeTag=\"" + juce::String (sigPath) + "/TypeTags/i\"", "TypeTag=\"nullptr\"");
        // Assigning destroys the model of the previous round, so pointers from that round must not
        // be kept.
        read = readText (changed);
        ASSERT_NE (read, nullptr);
        auto* copy = readLane();
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (copy->getNode(), nullptr);
        EXPECT_NE (copy->getTypeTagString(), nullptr);
        // Losing a tag or the node removes no sub-lane: three are read, the last one without a
        // tag.
        ASSERT_EQ (copy->getNumTypeTagEditingLanes(), 3);
        EXPECT_EQ (copy->getTypeTagEditingLane (2)->getTypeTag(), nullptr);
        EXPECT_NE (copy->getTypeTagEditingLane (1)->getTypeTag(), nullptr);
    }
}
// Editing lanes write their keyframes into the lane element from their first version on:
// the reader must find them there, not one level deeper as in older plain lanes.
TEST_F (EditingLanesRoundTrip, StateKeyframesOfEditingLanesSurviveTheRoundTrip)
{
    // The casts give the list one element type, so the lane and its sub-lane 1 go through the same
    // steps. Both get a keyframe with the same ID and time, which do not clash because they are in
    // separate lists.
    for (auto* on : { static_cast<TimelineLane*> (lane), static_cast<TimelineLane*> (lane->getTypeTagEditingLane (1)) })
    {
        auto* k = new StateKeyframe ("StateKey", &controller);
        k->getTimeValue().setValue (juce::int64 { 700 });
        k->setTargetMode (3);
        on->addKeyframe (k, -1, true);
    }

    const auto first = documentText (*model, &controller);
    read = readText (first);
    ASSERT_NE (read, nullptr);
    auto* copy = readLane();
    ASSERT_NE (copy, nullptr);

    for (auto* readOn : { static_cast<TimelineLane*> (copy), static_cast<TimelineLane*> (copy->getTypeTagEditingLane (1)) })
    {
        ASSERT_NE (readOn, nullptr);
        ASSERT_EQ (readOn->getNumKeyframes(), 1) << readOn->getName();
        auto* k = dynamic_cast<StateKeyframe*> (readOn->getKeyframe (0));
        ASSERT_NE (k, nullptr);
        EXPECT_EQ (k->getTime(), 700);
        EXPECT_EQ (k->getTargetMode(), 3);
    }

    // Sub-lane 0 was given no keyframe. A count of 0 shows that the keyframes of the lane and of
    // sub-lane 1 did not end up there.
    EXPECT_EQ (copy->getTypeTagEditingLane (0)->getNumKeyframes(), 0);
}
