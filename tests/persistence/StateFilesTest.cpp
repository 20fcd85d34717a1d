/*
 * Checks that a project's states, state keyframes, recordings and recording lanes survive being
 * written to XML and read back. The fixture builds a live project, `documentText` turns it into
 * text, and `readText` builds a second model from that text, kept in `read` so that `inRead` can
 * look objects up by path. Tests then compare texts, or compare pointers to see that references
 * point into the right model. Other tests feed hand-written elements with lower version numbers to
 * pin how their missing or differently named attributes are understood. The live project must be
 * complete before anything is written, and `read` is replaced by each new read.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"
#include "support/WriterSupport.h"

#include "Model/AddressInstance.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/ControllerPresetTuple.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Model/TypeTagInstance.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;
using WriterSupport::childTags;
using WriterSupport::toLine;

namespace
{
    /** A namespace Synth with the node Osc and its signature "ifsh", an address Dev on
        Synth with a destination and a source instance, a Global Editor, and the states:
        DevState (Dev's destination side, bound, with two keyframes in its key lane),
        EditorState (the editor's preset) and Show (a global state), recalled by three
        keyframes of the state lane. */
    class StateFiles : public EngineFixture
    {
    protected:
        // The steps build on one another: the node tree and its signature, then the address bound
        // to the tree, then its instances, then their values, and last the states that capture
        // those values. A state captured before the values are set would not hold the "said" and
        // the 64-bit number the tests look for.
        StateFiles()
        {
            synth = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (synth, -1);
            osc = new Node ("Osc", Node::continuous, 3, &controller, true);
            synth->insertSubNode (osc, -1);
            sig = new TypeTagString ("Sig", &controller, true);
            osc->addTypeTagString (sig);

            // The order of the tags gives the type string "ifsh", and later arrays of values and
            // keyframe values follow the same order by index. Just "f" starts from a double; the
            // other three start from an int 0, so `setType` names the type outright.
            for (auto* type : { "i", "f", "s", "h" })
            {
                auto* tag = new TypeTag (juce::String (type) == "f" ? juce::var (0.0) : juce::var (0), type, &controller);
                tag->setType (type);
                sig->addTypeTag (tag);
            }

            dev = new WrittenTestAddress ("Dev", &controller);
            model->insertAddress (dev, -1);
            dev->setNode (synth, false);
            destination = new AddressInstance (dev, osc, sig, "AI", &controller, AddressInstance::destinationSide);
            dev->addAddressInstance (destination);
            source = new AddressInstance (dev, osc, sig, "AI", &controller, AddressInstance::sourceSide);
            dev->addAddressInstance (source);

            // One value per tag, each with another `juce::var` type: int, double, string and
            // int64. The last is 1099511627776, whose low 32 bits are all zero, so anything that
            // squeezes it through an int turns it into 0 and the tests notice.
            const juce::var values[] = { 7, 0.5, "said", juce::int64 { 1 } << 40 };

            {
                const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router

                for (int i = 0; i < 4; ++i)
                    destination->getTypeTagInstance (i)->setValue (values[i], false);
            }

            editor = new ControllerME ("GlobalEditor", &controller, true);
            controller.addMappingEntity (editor, -1);

            devState = new NodePreset ("DevState", &controller, true);
            editorState = new ControllerPreset ("EditorState", &controller, true);
            show = new GlobalPreset ("Show", &controller, true);
            controller.addPreset (devState, -1);
            controller.addPreset (editorState, -1);
            controller.addPreset (show, -1);
            // The three states nest: the global state's tuple is a ControllerPreset, a
            // ControllerPreset's tuple carries an address and a NodePreset, and the NodePreset's
            // tuple carries an address instance with its values. Capturing all three here puts
            // each level of nesting into the written text.
            devState->populateTuples (dev, 1, 1, 1);
            editorState->captureState (editor, 1);
            show->captureState (1);

            auto* tuple = devTuple();

            // Both keyframes carry the full set of four values in tag order. They are appended, so
            // index 0 is the one at time 0 and index 1 the one at 500, which is how the tests
            // address them.
            for (juce::int64 time : { 0, 500 })
            {
                auto* k = new ValuesKeyframe ("V", &controller);
                k->getTimeValue().setValue (time);

                for (const auto& v : values)
                    k->addValue (v);

                tuple->getKeyLane()->addKeyframe (k, -1, true);
            }

            // One keyframe for each target mode: 1 targets an address, 2 a controller, 3 nothing
            // at all, since a global state has no single target. In the text these scopes are
            // "Selected", "ME" and "Global", and the missing target is written as "nullptr".
            addState (1000, 1, dev, devState, StateKeyframe::stopPlayback);
            addState (2000, 2, editor, editorState, StateKeyframe::noAction);
            addState (3000, 3, nullptr, show, StateKeyframe::noAction);
            controller.getCommandManager().commit();
        }

        // The read model was made with the fixture's controller, so it is released first, and the
        // command history is emptied next. Both happen in the destructor's body, while the base
        // class and its controller still exist.
        ~StateFiles() override
        {
            read.reset();
            controller.getCommandManager().clear();
        }

        AiPresetTuple* devTuple() { return dynamic_cast<AiPresetTuple*> (devState->getTuple (0)); }

        // Takes the model as a parameter because the tests ask for the lane both in the live model
        // and in the one read back. The state lane is found by position, as the first child of the
        // timeline lanes list; a child of another type gives null.
        StateTimelineLane* stateLaneOf (Model& m)
        {
            return dynamic_cast<StateTimelineLane*> (m.getList (Model::timelineLanesList)->getChild (0));
        }

        // Fills the keyframe completely before it joins the lane, and always adds to the live
        // model's lane. `scope` is the target mode from 1 to 3, and `target` may be null, as it is
        // for the global state.
        void addState (juce::int64 time, int scope, Comp::Component* target, PresetBase* preset, int action)
        {
            auto* k = new StateKeyframe ("StateKey", &controller);
            k->getTimeValue().setValue (time);
            k->setTargetMode (scope);
            k->setTarget (target);
            k->setPreset (preset);
            k->setActionOnEnd (action);
            stateLaneOf (*model)->addKeyframe (k, -1, true);
        }

        // Writes a single object instead of a whole document, so a test can look at one element's
        // attributes and children. `accept` hands back a raw pointer that the caller must own,
        // hence the wrapping; a new writer serves each call.
        std::unique_ptr<juce::XmlElement> elementOf (VisitorHost& host)
        {
            WriteModel writer (&controller);
            return std::unique_ptr<juce::XmlElement> (host.accept (writer));
        }

        // Parsing and building the model are separate steps. If the text does not parse, the
        // loader's error is recorded as a test failure and null is returned, so callers must check
        // `read` before using it. The check is an EXPECT because a fatal ASSERT cannot stand in a
        // function that returns a value.
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;
            return loaded.document != nullptr ? reader.readModelDocument (*loaded.document, "test") : nullptr;
        }

        // Searches `read` and not the live model, so a pointer from here can be compared with a
        // reference to prove that the reference stays inside the read model. An object of another
        // type than `Type` gives null, the same as no object.
        template <typename Type>
        Type* inRead (const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (read.get(), path));
        }

        // Plain pointers into the live project, kept for convenience; the fixture deletes none of
        // them. They stay fixed for the length of a test, and tests compare against them to
        // recognise live objects.
        NodeRoot* synth = nullptr;
        Node* osc = nullptr;
        TypeTagString* sig = nullptr;
        WrittenTestAddress* dev = nullptr;
        AddressInstance *destination = nullptr, *source = nullptr;
        ControllerME* editor = nullptr;
        NodePreset* devState = nullptr;
        ControllerPreset* editorState = nullptr;
        GlobalPreset* show = nullptr;

        // Given the kinds that include the test address, since Dev is written as an element of
        // that kind. It refers to the live controller, yet `readModelDocument` resolves paths
        // within the model being read.
        ReadModel reader { &controller, nullptr, kindsWithTestAddresses() };
        // Assigning a newly read model frees the one before it, so pointers obtained through
        // `inRead` must not be kept across a second read.
        std::unique_ptr<Model> read;
    };
}

TEST_F (StateFiles, WritingWhatWasReadGivesTheSameText)
{
    const auto first = documentText (*model, &controller);
    read = readText (first);

    // Any console message counts as a failure here, and the messages are listed before the null
    // check so that a failed read also shows its reason.
    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);
    EXPECT_EQ (documentText (*read, &controller), first);

    // Equal texts prove just that writer and reader agree with each other; something that neither
    // handles would pass unnoticed. These fragments pin element names, version numbers and the
    // order of attributes in the text itself.
    for (auto* expected : { "<Node_State V=\"3\" ID=\"DevState\"", "<Tuple V=\"6\"", "<ControllerME_Preset V=\"1\"",
                            "<ControllerME_PresetTuple V=\"2\"", "<Global_Preset V=\"1\"", "<StateTimelineLane V=\"2\"",
                            "<StateKeyframe V=\"3\" Time=\"1000\" Scope=\"Selected\"", "ActionOnEnd=\"stopPlayback\"",
                            "Scope=\"Global\" Target=\"nullptr\"", "<Keyframes>" })
        EXPECT_TRUE (first.contains (expected)) << expected;
}

TEST_F (StateFiles, ReadStatesReferToTheReadModel)
{
    read = readText (documentText (*model, &controller));
    ASSERT_NE (read, nullptr);

    // The comparisons below are between pointers. The live project has objects with the same names
    // and paths, so comparing names would not show a reference that still leads out of the read
    // model.
    auto* readSynth = inRead<Node> ("/QEL/Nodes/Synth");
    auto* readOsc = inRead<Node> ("/QEL/Nodes/Synth/SubNodes/Osc");
    auto* readSig = inRead<TypeTagString> ("/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/Sig");
    auto* readDev = inRead<Address> ("/QEL/Addresses/Dev");
    auto* readState = inRead<NodePreset> ("/QEL/States/DevState");
    ASSERT_NE (readState, nullptr);
    ASSERT_NE (readDev, nullptr);
    EXPECT_EQ (readState->getNode(), readSynth);

    auto* tuple = dynamic_cast<AiPresetTuple*> (readState->getTuple (0));
    ASSERT_NE (tuple, nullptr);
    EXPECT_EQ (tuple->getNode(), readOsc);
    EXPECT_EQ (tuple->getTypeTagString(), readSig);
    // Index 0 is the destination instance, because the fixture added it before the source
    // instance.
    EXPECT_EQ (tuple->getAddressInstance(), readDev->getAddressInstance (0));
    EXPECT_EQ (tuple->getTypeString(), "ifsh");
    ASSERT_EQ (tuple->getValues().size(), 4);
    // The stored type is checked apart from the value, because `juce::var` compares numbers across
    // types: an int 7 equals a double 7.0, so equality alone would miss a changed type.
    EXPECT_TRUE (tuple->getValues()[0]->isInt());
    EXPECT_TRUE (tuple->getValues()[1]->isDouble());
    EXPECT_EQ (*tuple->getValues()[2], juce::var ("said"));
    EXPECT_EQ (static_cast<juce::int64> (*tuple->getValues()[3]), juce::int64 { 1 } << 40);   // 64 bits kept
    ASSERT_NE (tuple->getKeyLane(), nullptr);
    EXPECT_EQ (tuple->getKeyLane()->getTransport(), read->getGlobalTransport());
    ASSERT_EQ (tuple->getKeyLane()->getNumKeyframes(), 2);
    auto* key = dynamic_cast<ValuesKeyframe*> (tuple->getKeyLane()->getKeyframe (1));
    EXPECT_EQ (key->getTime(), 500);
    EXPECT_EQ (key->getValue (3)->getValue(), juce::var (juce::int64 { 1 } << 40));
    // The fixture put keyframes into the key lane alone, so this one must come back empty; the two
    // lanes must not be mixed up on reading.
    EXPECT_EQ (tuple->getInterpolatedLane()->getNumKeyframes(), 0);

    auto* readEditorState = inRead<ControllerPreset> ("/QEL/States/EditorState");
    ASSERT_NE (readEditorState, nullptr);
    auto* editorTuple = dynamic_cast<ControllerPresetTuple*> (readEditorState->getTuple (0));
    ASSERT_NE (editorTuple, nullptr);
    EXPECT_EQ (editorTuple->getAddress(), readDev);
    ASSERT_NE (editorTuple->getNodePreset(), nullptr);
    EXPECT_EQ (editorTuple->getNodePreset()->getNode(), readSynth);
    EXPECT_EQ (editorTuple->getNodePreset()->getNumTuples(), 1);

    auto* readShow = inRead<GlobalPreset> ("/QEL/States/Show");
    ASSERT_NE (readShow, nullptr);
    EXPECT_NE (dynamic_cast<ControllerPreset*> (readShow->getTuple (0)), nullptr);

    // The keyframes come back in the order they were added, 1000, 2000 and 3000, so indices 0 to 2
    // stand for the address, controller and global cases.
    auto* lane = stateLaneOf (*read);
    ASSERT_NE (lane, nullptr);
    EXPECT_EQ (lane->getTransport(), read->getGlobalTransport());
    ASSERT_EQ (lane->getNumKeyframes(), 3);
    auto* first = dynamic_cast<StateKeyframe*> (lane->getKeyframe (0));
    auto* second = dynamic_cast<StateKeyframe*> (lane->getKeyframe (1));
    auto* third = dynamic_cast<StateKeyframe*> (lane->getKeyframe (2));
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (first->getPreset(), readState);
    EXPECT_EQ (first->getTarget(), readDev);
    EXPECT_EQ (first->getActionOnEnd(), StateKeyframe::stopPlayback);
    EXPECT_EQ (second->getTargetMode(), 2);
    EXPECT_EQ (second->getTarget(), inRead<ControllerME> ("/QEL/Controllers/GlobalEditor"));
    EXPECT_EQ (third->getTargetMode(), 3);
    EXPECT_EQ (third->getPreset(), readShow);
    EXPECT_EQ (third->getTarget(), nullptr);
}

TEST_F (StateFiles, ElementsWriteOnlyWhatIsSet)
{
    // A state without node names none; a tuple bound to nothing has no instance attribute.
    NodePreset bare ("Bare", &controller, true);
    auto unbound = AiPresetTuple::createFromAddressInstance (destination, &controller, 1);
    // The plain pointer is taken before `release` hands the tuple over to `bare`, because the test
    // still needs it further down. `bare` itself never joins the controller; it lives on the stack
    // and ends with the test.
    auto* unboundTuple = unbound.get();
    bare.addTuple (unbound.release());

    auto element = elementOf (bare);
    // Two ways of saying "none" meet here: a state's missing node is written out as the text
    // "nullptr", while a tuple's missing instance drops the attribute altogether.
    EXPECT_EQ (element->getStringAttribute ("NodeIDP"), "nullptr");
    auto* tupleElement = element->getChildByName ("Tuple");
    ASSERT_NE (tupleElement, nullptr);
    EXPECT_FALSE (tupleElement->hasAttribute ("AddressInstance"));
    EXPECT_EQ (WriterSupport::attributeNames (*tupleElement),
               juce::StringArray ({ "V", "ID", "NodeIDP", "TypeTagString" }));
    EXPECT_EQ (childTags (*tupleElement), juce::StringArray ({ "Value", "Value", "Value", "Value" }));   // no empty keyframe block

    juce::StringArray tags;

    for (auto* value : tupleElement->getChildWithTagNameIterator ("Value"))
        tags.add (value->getStringAttribute ("Tag"));

    // The tuple took its type string and values from the instance it was created from, though it
    // is not bound to that instance. The types are therefore written in full, one `Tag` per value.
    EXPECT_EQ (tags, juce::StringArray ({ "i", "f", "s", "h" }));
    EXPECT_EQ (unboundTuple->getTypeString(), "ifsh");

    // Keyframe blocks list the lane in its order.
    auto bound = elementOf (*devTuple());
    auto* keyframes = bound->getChildByName ("Keyframes");
    ASSERT_NE (keyframes, nullptr);
    EXPECT_EQ (keyframes->getNumChildElements(), 2);
    EXPECT_EQ (keyframes->getChildElement (0)->getStringAttribute ("Time"), "0");
    EXPECT_EQ (keyframes->getChildElement (1)->getStringAttribute ("Time"), "500");
    EXPECT_EQ (childTags (*keyframes->getChildElement (0)), juce::StringArray ({ "Val", "Val", "Val", "Val" }));
    // An empty lane yields no block at all, not an empty one, so the interpolated lane leaves no
    // trace in the element.
    EXPECT_EQ (bound->getChildByName ("InterpolatedKeyframes"), nullptr);

    // The state lane: its list, then its keyframes in order.
    auto lane = elementOf (*stateLaneOf (*model));
    EXPECT_EQ (childTags (*lane), juce::StringArray ({ "Composite", "StateKeyframe", "StateKeyframe", "StateKeyframe" }));
    // Child 0 is the lane's list, which shifts the keyframes by one: element 3 is the third
    // keyframe, the one at 3000.
    EXPECT_EQ (lane->getChildElement (3)->getStringAttribute ("Time"), "3000");
}

TEST_F (StateFiles, AKeyframeOfARemovedStateNamesNone)
{
    // Index 2 in the state lane is the keyframe that recalls `show`. Once the state has left the
    // project the keyframe must write "nullptr" instead of a path that leads nowhere.
    controller.removePreset (show);
    auto keyframe = elementOf (*stateLaneOf (*model)->getKeyframe (2));
    EXPECT_EQ (toLine (*keyframe), R"(<StateKeyframe V="3" Time="3000" Scope="Global" Target="nullptr" State="nullptr" ActionOnEnd="noAction"/>)");
    // The same object goes back in, so removing a preset has to leave the object itself alive.
    controller.addPreset (show, -1);
}

TEST_F (StateFiles, AStateFileHoldsOnePresetAndReadsBackIntoTheOpenProject)
{
    juce::TemporaryFile file (".state");
    WriteModel writer (&controller);
    ASSERT_TRUE (writeNodeTreeFile (writer, file.getFile(), editorState, ProjectFormat::stateFile).wasOk());

    auto document = juce::parseXML (file.getFile());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "OSC-State");
    EXPECT_EQ (childTags (*document), juce::StringArray ({ "ControllerME_Preset" }));
    auto* tuples = document->getChildElement (0)->getChildByName ("Composite");
    ASSERT_NE (tuples, nullptr);

    // Each captured address state is written inside its tuple, so the file carries the values
    // itself. Nodes, addresses and instances are still named by path and have to be found in the
    // project that opens the file.
    for (auto* tuple : tuples->getChildIterator())
        EXPECT_EQ (childTags (*tuple), juce::StringArray ({ "Node_State" }));

    // Unlike a whole document, a single state is read against the open project. Its references
    // must therefore be the fixture's own `dev` and `destination`, not fresh copies.
    auto loaded = reader.readNodeTreeFile (file.getFile(), ProjectFormat::stateFile);
    auto* preset = dynamic_cast<ControllerPreset*> (loaded.get());
    ASSERT_NE (preset, nullptr);
    auto* tuple = dynamic_cast<ControllerPresetTuple*> (preset->getTuple (0));
    ASSERT_NE (tuple, nullptr);
    EXPECT_EQ (tuple->getAddress(), dev);
    EXPECT_EQ (dynamic_cast<AiPresetTuple*> (tuple->getNodePreset()->getTuple (0))->getAddressInstance(), destination);

    // Into a project that lacks a node the state names, it does not load.
    loaded.reset();
    // The preset loaded above refers to this node, so it is released before the node is taken out.
    // The file on disk still names the node, which makes the next read fail.
    controller.removeNode (synth);
    ReadModel another (&controller, nullptr, kindsWithTestAddresses());
    EXPECT_EQ (another.readNodeTreeFile (file.getFile(), ProjectFormat::stateFile), nullptr);
    drain();
    // This must stop the test when it fails, because calling `back()` on an empty container is
    // undefined. The message is then compared by its beginning, leaving the details after it free.
    ASSERT_FALSE (owner.consoleEntries.empty());
    EXPECT_TRUE (owner.consoleEntries.back()->message.startsWith (ProjectFormat::missingReferenceText))
        << owner.consoleEntries.back()->message;
}

TEST_F (StateFiles, OlderElementsReadAsTheirVersionsSay)
{
    // The state names two different nodes, Synth in "NodeAP" and Osc in "NodeIDP", so the test can
    // tell which attribute wins. T4 has no type string and must get "is" from the tags of its
    // values, T5 has "fi" in `tts`, and the last tuple names a node that does not exist.
    const juce::String state = R"(<Node_State V="3" ID="Old" NodeAP="/QEL/Nodes/Synth" NodeIDP="/QEL/Nodes/Synth/SubNodes/Osc">)"
                               R"(<Tuple V="4" ID="T4" NodeAP="/QEL/Nodes/Synth/SubNodes/Osc"><Value Tag="i" Val="3"/><Value Tag="s" Val="x"/></Tuple>)"
                               R"(<Tuple V="5" ID="T5" tts="fi" NodeAP="/QEL/Nodes/Synth/SubNodes/Osc"><Value Tag="f" Val="0.5"/><Value Tag="i" Val="2"/>)"
                               R"(<Keyframes><Key Time="250"><Val Val="1.5"/><Val Val="4"/></Key></Keyframes></Tuple>)"
                               R"(<Tuple V="6" ID="Lost" NodeIDP="/QEL/Nodes/Gone"/></Node_State>)";
    // The first keyframe has an unknown scope and an action its version does not know; the second
    // has a valid state but a target that cannot be found. Neither may stop the read.
    const juce::String lane = R"(<StateTimelineLane V="2" ID="State_TimelineLane"><Composite V="1" ID="Keyframes"/>)"
                              R"(<StateKeyframe V="1" Time="100" Scope="Whatever" ActionOnEnd="stopPlayback"/>)"
                              R"(<StateKeyframe V="3" Time="200" Scope="ME" State="/QEL/States/Old" Target="/QEL/Nowhere"/></StateTimelineLane>)";

    // The one signature in this project is "is", on Synth, and Osc has none. The "fi" expected of
    // T5 can therefore come just from the tuple itself.
    const juce::String nodes = R"(<Node V="7" ID="Synth"><TTS V="6" ID="Sig"><TT V="4" ID="i" Tag="i"/><TT V="4" ID="s" Tag="s"/></TTS>)"
                               R"(<Node V="7" ID="Osc"/></Node>)";

    read = readText (project (modelWith ({ { "Nodes", nodes }, { "States", state },
                                           { "GlobalTransport", R"(<GlobalTransport V="4" ID="GlobalTransport"/>)" },
                                           { "TimelineLanes", lane } })));

    // Applies to the tolerated cases too: the tuple with the lost node and the keyframe with the
    // lost target must both be read without a console message.
    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);
    auto* old = inRead<NodePreset> ("/QEL/States/Old");
    ASSERT_NE (old, nullptr);
    EXPECT_EQ (old->getNode(), inRead<Node> ("/QEL/Nodes/Synth"));   // "NodeAP" before "NodeIDP"
    ASSERT_EQ (old->getNumTuples(), 3);

    auto* four = dynamic_cast<AiPresetTuple*> (old->getTuple (0));
    EXPECT_EQ (four->getTypeString(), "is");
    EXPECT_TRUE (four->getValues()[0]->isInt());
    EXPECT_EQ (*four->getValues()[1], juce::var ("x"));

    auto* five = dynamic_cast<AiPresetTuple*> (old->getTuple (1));
    EXPECT_EQ (five->getTypeString(), "fi");
    ASSERT_EQ (five->getKeyLane()->getNumKeyframes(), 1);
    // The `Val` elements of a keyframe carry no tag, so their types follow the tuple's type string
    // by position. With "fi", "1.5" becomes a double and "4" an int.
    auto* key = dynamic_cast<ValuesKeyframe*> (five->getKeyLane()->getKeyframe (0));
    EXPECT_TRUE (key->getValue (0)->getValue().isDouble());
    EXPECT_TRUE (key->getValue (1)->getValue().isInt());

    // A tuple whose node is gone stays unbound and invalid; the read goes on.
    EXPECT_FALSE (old->getTuple (2)->isValid());

    auto* readLane = stateLaneOf (*read);
    ASSERT_NE (readLane, nullptr);
    ASSERT_EQ (readLane->getNumKeyframes(), 2);
    auto* first = dynamic_cast<StateKeyframe*> (readLane->getKeyframe (0));
    EXPECT_EQ (first->getTargetMode(), 1);                       // an unknown scope reads 1
    EXPECT_EQ (first->getActionOnEnd(), StateKeyframe::noAction); // below version 2 there is no action
    auto* second = dynamic_cast<StateKeyframe*> (readLane->getKeyframe (1));
    EXPECT_EQ (second->getTargetMode(), 2);
    EXPECT_EQ (second->getPreset(), old);
    EXPECT_EQ (second->getTarget(), nullptr);                    // a target not found is tolerated
}

TEST_F (StateFiles, AnOlderModelGetsItsStateLane)
{
    // This text has neither a timeline lanes section nor a transport, so the lane found below was
    // made during reading, and it must be tied to the read model's own transport.
    read = readText (project (R"(<Model V="5" ID="QEL"><Composite V="1" ID="Locations"/><Composite V="1" ID="Nodes"/>)"
                              R"(<Composite V="1" ID="Addresses"/><Composite V="1" ID="Controllers"/><Composite V="1" ID="States"/>)"
                              R"(<Collection V="2" ID="Global"/><Var name="InterpolationSpeed" type="3" value="2"/></Model>)"));
    ASSERT_NE (read, nullptr);
    auto* lane = stateLaneOf (*read);
    ASSERT_NE (lane, nullptr);
    EXPECT_EQ (lane->getName(), "TimelineLane");
    EXPECT_EQ (lane->getTransport(), read->getGlobalTransport());
}

// In the text a MessageClip is a `Recording`, a ClipLane a `RecordingLane` and a ClipKeyframe a
// `RecordingKeyframe`, which is why the expected fragments and paths use other words than the
// classes.
TEST_F (StateFiles, ClipAndClipLaneRoundTrip)
{
    auto* clip = new MessageClip ("Take", &controller, MessageClip::interpolatedLane, true);
    controller.addMessageClip (clip, MessageClip::interpolatedLane, -1);
    auto* state = new NodePreset ("Rec", &controller, true);
    state->populateTuples (dev, 0, AddressInstance::sourceSide, 1);
    clip->addNodePreset (state);
    clip->setTimeOfRecording ("26/12/2026 20:00");
    clip->getCurrentValue().setValue (1250);

    auto* lane = new ClipLane ("Row", &controller, model->getGlobalTransport(), dev, true);
    controller.addClipLane (lane);
    lane->setArmed (true);
    auto* placed = new ClipKeyframe ("ClipKeyframe", &controller);
    placed->getTimeValue().setValue (juce::int64 { 4000 });
    placed->getDurationValue().setValue (juce::int64 { 1500 });
    // The three times are independent numbers: the clip sits at 4000, lasts 1500 and starts 250
    // into the recording. Being all different, they reveal any attributes that get swapped.
    placed->getStartInRecordingValue().setValue (juce::int64 { 250 });
    placed->setMessageClip (clip);
    lane->getInterpolatedLane()->addKeyframe (placed, -1, true);
    controller.getCommandManager().commit();

    const auto first = documentText (*model, &controller);
    EXPECT_TRUE (first.contains ("<Recording V=\"1\" ID=\"Take\"")) << first;
    for (auto* expected : { "TimeOfRecording=\"26/12/2026 20:00\" Current=\"1250\"", "LaneChoice=\"Interpolated\"" })
        EXPECT_TRUE (first.contains (expected)) << expected;

    read = readText (first);
    ASSERT_NE (read, nullptr);
    EXPECT_EQ (documentText (*read, &controller), first);

    auto* readClip = inRead<MessageClip> ("/QEL/Recordings/Take");
    ASSERT_NE (readClip, nullptr);
    EXPECT_EQ (readClip->getLaneChoice(), MessageClip::interpolatedLane);
    EXPECT_EQ (static_cast<int> (readClip->getCurrentValue().getValue()), 1250);
    ASSERT_NE (readClip->getNodePreset(), nullptr);
    EXPECT_EQ (readClip->getNodePreset()->getNode(), inRead<Node> ("/QEL/Nodes/Synth"));
    EXPECT_EQ (readClip->getNodePreset()->getNumTuples(), 1);

    EXPECT_TRUE (first.contains ("<RecordingLane V=\"4\" ID=\"Row\"")) << first;
    EXPECT_TRUE (first.contains ("<RecordingKeyframe V=\"2\" Time=\"4000\" StartInRecording=\"250\" Duration=\"1500\"")) << first;
    auto* readLane = inRead<ClipLane> ("/QEL/RecordingLanes/Row");
    ASSERT_NE (readLane, nullptr);
    EXPECT_EQ (readLane->getAddress(), inRead<Address> ("/QEL/Addresses/Dev"));
    EXPECT_TRUE (static_cast<bool> (readLane->getArmedValue().getValue()));
    ASSERT_NE (readLane->getInterpolatedLane(), nullptr);
    ASSERT_EQ (readLane->getInterpolatedLane()->getNumKeyframes(), 1);
    auto* readKey = dynamic_cast<ClipKeyframe*> (readLane->getInterpolatedLane()->getKeyframe (0));
    ASSERT_NE (readKey, nullptr);
    // The keyframe has to refer to the very clip in the recordings list, not to a copy of it.
    EXPECT_EQ (readKey->getMessageClip(), readClip);
    EXPECT_EQ (readKey->getDuration(), 1500);
    EXPECT_EQ (readKey->getStartInRecording(), 250);
    EXPECT_EQ (readLane->getKeyLane()->getNumKeyframes(), 0);
}

TEST_F (StateFiles, OlderClipLanesAndClipKeyframesReadAsTheirVersionsSay)
{
    // A keyframe's duration: "Duration", else "EndTime" less "StartInRecording", else 0.
    const juce::String keys = R"(<RecordingKeyframe V="2" Time="100" StartInRecording="50" Duration="400"/>)"
                              R"(<RecordingKeyframe V="1" Time="1000" StartInRecording="100" EndTime="350"/>)"
                              R"(<RecordingKeyframe V="1" Time="2000" EndTime="600"/>)"
                              R"(<RecordingKeyframe V="1" Time="3000"/>)";
    // A version 4 lane brings its own pair of timeline lanes. All four keyframes go into the
    // first, so it is the key lane whose durations are checked at the end.
    const juce::String pair = R"(<Composite V="1" ID="TimelineLanes"><TimelineLane V="2" ID="Row_Key">)" + keys
                            + R"(</TimelineLane><TimelineLane V="2" ID="Row_Interpolated"/></Composite>)";
    const juce::String editing = R"(<Composite V="1" ID="EditingLanes"/>)";

    // Below 4 the lane held no timeline lanes (a pair named after it is made), below 2
    // no editing lanes; "Arm" absent reads as on.
    struct Case { int version; juce::String content; const char* arm; bool armed; const char* keyLaneName; };
    // Version 4 appears twice to try "Arm" both absent and "false". The last column tells whether
    // the lanes were read or made: "Row_Key" comes from the text, while "Row" is the name given to
    // a key lane made during reading.
    const Case cases[] = {
        { 4, editing + pair, nullptr, true, "Row_Key" },
        { 4, editing + pair, "false", false, "Row_Key" },
        { 3, editing, "true", true, "Row" },
        { 2, editing, nullptr, true, "Row" },
        { 1, {}, "false", false, "Row" },
    };

    for (const auto& c : cases)
    {
        // "Arm" is left out entirely when the case has null, which differs from an empty value.
        // The last case gives `<RecordingLane V="1" ID="Row" Arm="false"
        // Address="/QEL/Addresses/Dev"></RecordingLane>`.
        const auto lane = R"(<RecordingLane V=")" + juce::String (c.version) + R"(" ID="Row")"
                        + (c.arm != nullptr ? R"( Arm=")" + juce::String (c.arm) + "\"" : juce::String())
                        + R"( Address="/QEL/Addresses/Dev">)" + c.content + "</RecordingLane>";
        read = readText (project (modelWith ({ { "Nodes", R"(<Node V="7" ID="Synth"/>)" },
                                               { "Addresses", R"(<Test_Address V="8" ID="Dev" Node="/QEL/Nodes/Synth"/>)" },
                                               { "GlobalTransport", R"(<GlobalTransport V="4" ID="GlobalTransport"/>)" },
                                               { "RecordingLanes", lane } })));

        for (auto& entry : owner.consoleEntries)
            ADD_FAILURE() << c.version << ": " << entry->message;

        // Cleared so that one case's messages are not reported again under the next version
        // number.
        owner.consoleEntries.clear();
        ASSERT_NE (read, nullptr) << c.version;
        auto* readLane = inRead<ClipLane> ("/QEL/RecordingLanes/Row");
        ASSERT_NE (readLane, nullptr) << c.version;
        EXPECT_EQ (static_cast<bool> (readLane->getArmedValue().getValue()), c.armed) << c.version;
        EXPECT_EQ (readLane->getAddress(), inRead<Address> ("/QEL/Addresses/Dev")) << c.version;
        // Checked for all cases: version 1 has no such element in its text, so there the list must
        // have been made during reading.
        EXPECT_NE (inRead<Comp::Component> ("/QEL/RecordingLanes/Row/EditingLanes"), nullptr) << c.version;
        ASSERT_NE (readLane->getKeyLane(), nullptr) << c.version;
        ASSERT_NE (readLane->getInterpolatedLane(), nullptr) << c.version;
        EXPECT_NE (readLane->getKeyLane(), readLane->getInterpolatedLane()) << c.version;
        EXPECT_EQ (readLane->getKeyLane()->getName(), c.keyLaneName) << c.version;
        EXPECT_EQ (readLane->getKeyLane()->getTransport(), read->getGlobalTransport()) << c.version;

        if (c.version < 4)
        {
            // Both made lanes are named after "Row", and the second gets a number so that the two
            // names differ. They hold no keyframes, so the duration checks below do not apply to
            // these versions.
            EXPECT_EQ (readLane->getInterpolatedLane()->getName(), "Row1") << c.version;
            EXPECT_EQ (readLane->getKeyLane()->getNumKeyframes(), 0) << c.version;
            continue;
        }

        ASSERT_EQ (readLane->getKeyLane()->getNumKeyframes(), 4);
        // In order: "Duration" is taken as it stands, 400, without subtracting the start of 50;
        // 350 less 100 gives 250; 600 with no start given stays 600; and with neither attribute
        // the duration is 0.
        const juce::int64 durations[] = { 400, 250, 600, 0 };

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (dynamic_cast<ClipKeyframe*> (readLane->getKeyLane()->getKeyframe (i))->getDuration(), durations[i]) << i;
    }
}
