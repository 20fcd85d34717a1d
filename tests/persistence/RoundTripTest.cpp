/*
 * Builds one model with nodes, addresses, instances, MIDI and DMX trees, timeline and controller
 * settings, writes it to a file and reads it into a second model. writeAndRead makes that trip;
 * the tests then compare the two texts, follow the links between the read objects, change the read
 * model to see whether it reacts, and check tag defaults one by one. Objects of the written model
 * are held by plain pointers, while their counterparts in the read model are found by path. The
 * constructor works from nodes to addresses to the things that refer to them, since each step uses
 * pointers made in an earlier one.
 */
#include "support/EngineFixture.h"
#include "support/ReaderSupport.h"

#include "Model/MappingEntities/ControllerME.h"
#include "Model/Namespaces/DmxNode.h"
#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNode.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/Node.h"
#include "Operations/Commands/CommandManager.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"

using namespace ReaderSupport;

namespace
{
    /** A model with one element of every kind the writer and the reader know, with
        settings away from the defaults, and addresses whose IDs hold "/", spaces or
        nothing at all. */
    class RoundTrip : public EngineFixture
    {
    protected:
        RoundTrip()
        {
            synth = new NodeRoot ("Synth", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (synth, -1);
            synth->setBuildNamespace (false);
            // The line break, ampersand and angle brackets all need escaping in an attribute; the
            // first test looks for the escaped form in the text.
            synth->setDescription ("two\nlines & <marks>");
            synth->setVCO ("tree", std::make_unique<TestViewContextObject> ("tree", &controller, true));

            osc = new Node ("Osc", Node::discrete, 2, &controller, true);
            synth->insertSubNode (osc, -1);
            osc->setMuteIn (true);
            // A negative position checks that the sign is kept.
            osc->setPositionX (-12);
            osc->setPositionY (40);
            osc->setControlSize (Node::extraLarge);
            osc->setControlType (Node::knob);

            sig = new TypeTagString ("Sig", &controller, true);
            osc->addTypeTagString (sig);
            addTag (sig, "i", 3, -2.0, 10.0, true, false);
            addTag (sig, "f", 0.25, 0.0, 1.0, false, true);
            addTag (sig, "s", "text", 0.0, 0.0, false, false);
            // 2 to the power of 40 does not fit into 32 bits, so a reader that went through int
            // would lose it.
            addTag (sig, "h", juce::int64 { 1 } << 40, 0.0, 0.0, false, false);

            auto* lights = new NodeRoot ("Lights", Node::continuous, 1, &controller, true);
            model->insertNodeRoot (lights, -1);
            lamp = new Node ("Lamp", Node::continuous, 1, &controller, true);
            lights->insertSubNode (lamp, -1);
            lampSig = new TypeTagString ("Level", &controller, true);
            lamp->addTypeTagString (lampSig);
            addTag (lampSig, "f", 0.5, 0.0, 1.0, true, true);

            // Dev is bound to the root Synth while its instances are bound to Osc below it, which
            // decides the address string checked later: "/Osc", without the root's name.
            dev = addAddress ("Dev", synth);
            source = addInstance (dev, osc, sig, 2);
            // Both instances of Dev are created under the name "AI". The second is found at AI1
            // after reading, so the paths in the link test depend on this order.
            destination = addInstance (dev, osc, sig, 1);
            source->setExpression ("result = messages[0];\nresult *= 2;");
            source->setUseExpression (true);
            source->setMute (true);
            source->setHasBeenSet (true);
            // The index of a tag instance follows the order of the tags in Sig: 0 is the "i", 1
            // the "f" and 2 the "s". Message value, value and trigger are spread over them so that
            // each is written at least once.
            source->getTypeTagInstance (0)->setMessageValue (7);
            source->getTypeTagInstance (1)->setValue (0.75, false);
            source->getTypeTagInstance (2)->setMessageValue ("said");
            destination->getTypeTagInstance (1)->setTrigger (true);

            sub = new WrittenTestAddress ("Sub", &controller);
            dev->insertSubAddress (sub, -1);
            sub->setNode (lamp, false);
            addInstance (sub, lamp, lampSig, 1);

            // IDs with a slash make paths that cannot simply be split at each slash: this address
            // is at "/QEL/Addresses//synth", and "a/b" looks like two levels but is one.
            slashed = addAddress ("/synth", osc);
            addInstance (slashed, osc, sig, 2);
            addInstance (addAddress ("a/b", lamp), lamp, lampSig, 2);
            addInstance (addAddress ("", lamp), lamp, lampSig, 1);
            addInstance (addAddress ("with spaces", lamp), lamp, lampSig, 2);
            auto* internal = new WrittenTestAddress ("Internal", &controller, true, true);   // its node is required when named
            model->insertAddress (internal, -1);
            // Has no node, so its Node attribute is written as "nullptr" and must be read back as
            // unbound without an error.
            unbound = addAddress ("Unbound", nullptr);
            unbound->setDescription ("no node");
            unbound->setEcho (true);
            unbound->setTrigger (false);

            auto* midi = new MidiNodeRoot ("Keys", Node::continuous, &controller, true);
            model->insertNodeRoot (midi, -1);
            // A MIDI root has an ID value of its own beside its name: here "keys" and "Keys". They
            // differ in case, so the link test can tell which one was read.
            midi->getIDValue().setValue ("keys");
            midiNote = new MidiNode ("Note", Node::continuous, 3, &controller, true);
            midi->insertSubNode (midiNote, -1);
            midiNote->setMessageType (MidiNode::note, true);
            midiNote->setInputOverride (true);
            midiNote->setInputChannel (5);
            auto* pedal = new MidiNode ("Pedal", Node::discrete, 2, &controller, true);
            midiNote->insertSubNode (pedal, -1);
            pedal->setMessageType (MidiNode::sustainPedal, true);

            auto* dmx = new DmxNodeRoot ("Rig", 1, &controller, true);
            model->insertNodeRoot (dmx, -1);
            dmx->getIDValue().setValue ("rig");
            dimmer = new DmxNode ("Dimmer", Node::continuous, 1, &controller, true);
            dmx->insertSubNode (dimmer, -1);
            auto* channels = new TypeTagString ("Channels", &controller, true);
            dimmer->addTypeTagString (channels);
            addTag (channels, "i", 0, 0.0, 255.0, true, true);

            // The instance of "Piano" below takes the note's first type-tag string, and the link
            // test expects exactly one, so a string is added only if the node has none yet.
            if (midiNote->getNumTypeTagStrings() == 0)   // without a factory the kind brings none
            {
                auto* noteSig = new TypeTagString ("Note", &controller, true);
                midiNote->addTypeTagString (noteSig);
                addTag (noteSig, "i", 60, 0.0, 127.0, true, false);
                addTag (noteSig, "f", 0.0, 0.0, 1.0, true, false);
            }

            addInstance (addAddress ("Piano", midi), midiNote, midiNote->getTypeTagString (0), 2);

            addInstance (addAddress ("Lamp 1", dmx), dimmer, channels, 1);

            // These three already have a place elsewhere in the model; the list only refers to
            // them. Their order matters, because the link test checks it by index.
            auto* global = model->getList (Model::globalList);
            global->insertChild (source, -1, false);
            global->insertChild (lamp, -1, false);
            global->insertChild (slashed, -1, false);

            // The settings are chosen away from those of a new model, for example zoom 2.5 instead
            // of 8 and a 3/8 time signature instead of 4/4, so that an attribute that is not read
            // shows up as a default.
            auto& transport = *model->getGlobalTransport();
            transport.setTimeFormat (GlobalTransport::barsBeatsSixteenths);
            transport.setLaneChoice (1);
            transport.setLoopEnabled (false);
            transport.getZoomValue().setValue (2.5);
            transport.getPlaybackSpeedValue().setValue (1.5);
            transport.getNumeratorValue().setValue (3);
            transport.getDenominatorValue().setValue (8);
            transport.setViewPosition (12);
            transport.getLoopStartValue().setValue (juce::int64 { 1000 });
            transport.setLoopEnd (60000);
            // Five thousand million is above the 32-bit range, so the duration must be written and
            // read as a 64-bit number.
            transport.getTotalDurationValue().setValue (juce::int64 { 5000000000 });
            transport.setCurrentTime (2500);
            transport.getSnapValue().setValue (false);
            transport.getFollowScrollValue().setValue (false);

            // The lane is given the transport it belongs to. After reading, it must point at the
            // read model's transport instead.
            auto* lane = new TimelineLane ("Lane", &controller, &transport, true);
            model->getList (Model::timelineLanesList)->insertChild (lane, -1, true);
            auto* keyframe = new ValuesKeyframe ("Key", &controller);
            keyframe->addValue (1.0);
            lane->addKeyframe (keyframe, -1, true);

            model->setInterpolationSpeed (3.5);

            // Comes after the addresses and instances. None are handed to the editor here, yet the
            // link test needs at least one destination instance in it, so it depends on what the
            // model holds by now.
            editor = new ControllerME ("Editor", &controller, true);
            model->insertMappingEntity (editor, -1);
            editor->setShowAll (false);
            editor->setSelectedValue (2);
            commands().commit();
        }

        CommandManager& commands() { return controller.getCommandManager(); }

        ~RoundTrip() override
        {
            read.reset();
        }

        // The tag gets its type, range and switches before it joins the string. The order of the
        // calls fixes the type string: "i", "f", "s" and "h" give "ifsh". Range limits are set
        // even when useRanges is false.
        void addTag (TypeTagString* tts, const juce::String& type, const juce::var& defaultValue,
                     double from, double to, bool useRanges, bool clip)
        {
            auto* tag = new TypeTag (defaultValue, type, &controller);
            tag->setType (type);
            tag->setRangeFrom (from);
            tag->setRangeTo (to);
            tag->setUseRanges (useRanges);
            tag->setClip (clip);
            tts->addTypeTag (tag);
        }

        // A null node is allowed and leaves the address unbound.
        WrittenTestAddress* addAddress (const juce::String& name, Node* node)
        {
            auto* address = new WrittenTestAddress (name, &controller);
            model->insertAddress (address, -1);
            address->setNode (node, false);
            return address;
        }

        // All instances are called "AI". A direction of 2 is used for sources and 1 for
        // destinations.
        AddressInstance* addInstance (Address* address, Node* node, TypeTagString* tts, int direction)
        {
            auto* ai = new AddressInstance (address, node, tts, "AI", &controller, direction);
            address->addAddressInstance (ai);
            return ai;
        }

        /** Writes the fixture, reads the file back and returns the first text. */
        juce::String writeAndRead()
        {
            const auto text = documentText (*model, &controller);
            EXPECT_TRUE (file.getFile().replaceWithText (text));
            // Assigning the result destroys a model read earlier, so pointers into it end here. If
            // the file is refused, read is null; the text is returned all the same, and so the
            // tests check read themselves.
            read = reader.readModelFile (file.getFile().getFullPathName());
            drain();
            return text;
        }

        // Finds a top-level address by its plain name and gives the first match or nullptr. It
        // serves the address whose name is empty, which leaves nothing between two slashes in a
        // path. read must not be null.
        Address* readAddressNamed (const juce::String& name)
        {
            for (int i = 0; i < read->getNumAddresses(); ++i)
                if (read->getAddress (i)->getName() == name)
                    return read->getAddress (i);

            return nullptr;
        }

        // Gives nullptr both when nothing is found and when the object at the path is of another
        // type, so a non-null result confirms place and type together.
        template <typename Type>
        Type* inRead (const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (read.get(), path));
        }

        // These point into the written model. They must not be expected to equal anything in read,
        // where each object is a new one.
        NodeRoot* synth = nullptr;
        MidiNode* midiNote = nullptr;
        DmxNode* dimmer = nullptr;
        ControllerME* editor = nullptr;
        Node *osc = nullptr, *lamp = nullptr;
        TypeTagString *sig = nullptr, *lampSig = nullptr;
        WrittenTestAddress *dev = nullptr, *sub = nullptr, *slashed = nullptr, *unbound = nullptr;
        AddressInstance *source = nullptr, *destination = nullptr;

        TestViewContextObjectCreator creator { &controller };
        ReadModel reader { &controller, &creator, kindsWithTestAddresses() };
        juce::TemporaryFile file { ".qel" };
        std::unique_ptr<Model> read;
    };
}

TEST_F (RoundTrip, WritingWhatWasReadGivesTheSameText)
{
    const auto first = writeAndRead();
    // Console entries are reported as failures before the pointer is checked, so a refused read
    // shows its cause and not just a null model.
    for (auto& entry : owner.consoleEntries)
        ADD_FAILURE() << entry->message;
    ASSERT_NE (read, nullptr);

    const auto second = documentText (*read, &controller);
    // Both texts come from the same writer, so a value that is lost or changed in reading shows as
    // a difference even if no check names it.
    EXPECT_EQ (second, first);

    // The fixture holds what it is meant to show.
    for (auto* expected : { "ID=\"/synth\"", "ID=\"a/b\"", "ID=\"\"", "ID=\"with spaces\"", "Node=\"nullptr\"",
                            "EditTreeVCO", "Description=\"two&#10;lines &amp; &lt;marks&gt;\"", "ID=\"Sub\"",
                            "NamespaceType=\"MIDI\"", "NamespaceType=\"DMX\"", "MidiMessageType", "<ControllerME",
                            "<Test_BoundAddress V=\"8\" ID=\"Internal\"" })
        EXPECT_TRUE (first.contains (expected)) << expected;
}

TEST_F (RoundTrip, LinksPointAtTheReadObjects)
{
    writeAndRead();
    ASSERT_NE (read, nullptr);

    // A sub node's path holds the name of the list it is in, so Osc is at Synth/SubNodes/Osc.
    const juce::String oscPath = "/QEL/Nodes/Synth/SubNodes/Osc";
    auto* readOsc = inRead<Node> (oscPath);
    auto* readSig = inRead<TypeTagString> (oscPath + "/TypeTagStrings/Sig");
    auto* readDev = inRead<Address> ("/QEL/Addresses/Dev");
    ASSERT_NE (readOsc, nullptr);
    ASSERT_NE (readSig, nullptr);
    ASSERT_NE (readDev, nullptr);
    EXPECT_EQ (readDev->getNode(), inRead<Node> ("/QEL/Nodes/Synth"));

    // A null node in a row means that node and type-tag string are not compared; address,
    // direction and tag instances still are.
    struct Case { const char* path; Address* address; Node* node; TypeTagString* tts; int direction; };
    const Case instances[] = {
        { "/QEL/Addresses/Dev/AddressInstances/AI", readDev, readOsc, readSig, 2 },
        { "/QEL/Addresses/Dev/AddressInstances/AI1", readDev, readOsc, readSig, 1 },
        { "/QEL/Addresses//synth/AddressInstances/AI", inRead<Address> ("/QEL/Addresses//synth"), readOsc, readSig, 2 },
        { "/QEL/Addresses/a/b/AddressInstances/AI", inRead<Address> ("/QEL/Addresses/a/b"),
          inRead<Node> ("/QEL/Nodes/Lights/SubNodes/Lamp"), inRead<TypeTagString> ("/QEL/Nodes/Lights/SubNodes/Lamp/TypeTagStrings/Level"), 2 },
        { "/QEL/Addresses//AddressInstances/AI", readAddressNamed (""), nullptr, nullptr, 1 },
        { "/QEL/Addresses/with spaces/AddressInstances/AI", inRead<Address> ("/QEL/Addresses/with spaces"), nullptr, nullptr, 2 },
        { "/QEL/Addresses/Dev/SubAddresses/Sub/AddressInstances/AI", inRead<Address> ("/QEL/Addresses/Dev/SubAddresses/Sub"),
          nullptr, nullptr, 1 },
    };

    for (const auto& c : instances)
    {
        auto* ai = inRead<AddressInstance> (c.path);
        ASSERT_NE (ai, nullptr) << c.path;
        // The table looks up its addresses while it is built, so a failed lookup appears here as
        // null. Without this check it would be compared with the instance's address as if it were
        // the expected value.
        ASSERT_NE (c.address, nullptr) << c.path;
        EXPECT_EQ (ai->getAddress(), c.address) << c.path;
        EXPECT_EQ (ai->getDirection(), c.direction) << c.path;

        if (c.node != nullptr)
        {
            EXPECT_EQ (ai->getNode(), c.node) << c.path;
            EXPECT_EQ (ai->getTypeTagString(), c.tts) << c.path;
        }

        // There must be one tag instance for each tag, in the same order; the loop below pairs
        // them by index.
        ASSERT_EQ (ai->getNumTypeTagInstances(), ai->getTypeTagString()->getNumTypeTags()) << c.path;

        for (int i = 0; i < ai->getNumTypeTagInstances(); ++i)
            EXPECT_EQ (ai->getTypeTagInstance (i)->getTypeTag(), ai->getTypeTagString()->getTypeTag (i)) << c.path;
    }

    auto* readSource = inRead<AddressInstance> ("/QEL/Addresses/Dev/AddressInstances/AI");
    // The values return as number and text, each at the tag it was set on.
    EXPECT_EQ (readSource->getTypeTagInstance (0)->getMessageValue(), juce::var (7));
    EXPECT_EQ (readSource->getTypeTagInstance (2)->getMessageValue(), juce::var ("said"));
    EXPECT_EQ (readSource->getExpressionValue().toString(), "result = messages[0];\nresult *= 2;");
    EXPECT_TRUE (readSource->isMuted());
    // The string starts below the node that Dev is bound to: Synth is left out and Osc remains.
    EXPECT_EQ (readSource->getAddressString(), "/Osc");

    auto* global = read->getList (Model::globalList);
    ASSERT_EQ (global->getNumChildren(), 3);
    // Identity is checked, not equality: the list must refer to the same objects that are found at
    // their own paths.
    EXPECT_EQ (global->getChild (0), readSource);
    EXPECT_EQ (global->getChild (1), inRead<Node> ("/QEL/Nodes/Lights/SubNodes/Lamp"));
    EXPECT_EQ (global->getChild (2), inRead<Address> ("/QEL/Addresses//synth"));

    EXPECT_EQ (inRead<Address> ("/QEL/Addresses/Unbound")->getNode(), nullptr);
    EXPECT_EQ (inRead<Address> ("/QEL/Addresses/Internal")->getNode(), nullptr);
    EXPECT_EQ (readSig->getTypeString(), "ifsh");
    // The "h" default comes back with all its 64 bits.
    EXPECT_EQ (readSig->getTypeTag (3)->getDefaultValue().getValue(), juce::var (juce::int64 { 1 } << 40));

    auto* readKeys = inRead<MidiNodeRoot> ("/QEL/Nodes/Keys");
    ASSERT_NE (readKeys, nullptr);
    // The read ID is the lower-case one that was set, not one made from the root's name.
    EXPECT_EQ (readKeys->getIDValue().toString(), "keys");
    EXPECT_EQ (readKeys->getSubNodeList()->getNumChildren(), 1) << "a MIDI root's address part stays its own";
    auto* readNote = inRead<MidiNode> ("/QEL/Nodes/Keys/SubNodes/Note");
    ASSERT_NE (readNote, nullptr);
    EXPECT_EQ (readNote->getMessageType(), MidiNode::note);
    EXPECT_EQ (static_cast<int> (readNote->getInputChannelValue().getValue()), 5);
    ASSERT_EQ (readNote->getNumTypeTagStrings(), 1);
    // The instance must share the note's own string. A second string made for it during reading
    // would also break the count just above.
    EXPECT_EQ (inRead<AddressInstance> ("/QEL/Addresses/Piano/AddressInstances/AI")->getTypeTagString(), readNote->getTypeTagString (0));
    EXPECT_NE (inRead<MidiNode> ("/QEL/Nodes/Keys/SubNodes/Note/SubNodes/Pedal"), nullptr);
    EXPECT_EQ (inRead<DmxNodeRoot> ("/QEL/Nodes/Rig")->getIDValue().toString(), "rig");
    auto* readDimmer = inRead<DmxNode> ("/QEL/Nodes/Rig/SubNodes/Dimmer");
    ASSERT_NE (readDimmer, nullptr);
    auto* lampInstance = inRead<AddressInstance> ("/QEL/Addresses/Lamp 1/AddressInstances/AI");
    ASSERT_NE (lampInstance, nullptr);
    EXPECT_EQ (lampInstance->getNode(), readDimmer);
    EXPECT_EQ (lampInstance->getTypeTagString()->getTypeString(), "i");

    auto* readEditor = dynamic_cast<ControllerME*> (read->getMappingEntity (0));
    ASSERT_NE (readEditor, nullptr);
    EXPECT_FALSE (static_cast<bool> (readEditor->getShowAllValue().getValue()));
    EXPECT_EQ (readEditor->getSelectedValue(), 2);
    // Fatal, because the loop uses one index for both editors.
    ASSERT_EQ (readEditor->getNumAddresses(), editor->getNumAddresses());

    // Each address of the written editor is turned into its path and looked up in the read model;
    // the read editor must hold that object at the same position.
    for (int i = 0; i < readEditor->getNumAddresses(); ++i)
        EXPECT_EQ (readEditor->getAddress (i), inRead<Address> (editor->getAddress (i)->updatePath().toString())) << i;

    // Without this the next loop could run zero times and prove nothing.
    ASSERT_GT (readEditor->getNumDestinationInstances(), 0);

    for (int i = 0; i < readEditor->getNumDestinationInstances(); ++i)
        EXPECT_EQ (readEditor->getDestinationInstance (i),
                   inRead<AddressInstance> (editor->getDestinationInstance (i)->updatePath().toString())) << i;

    // The view object was registered for "tree" and created with true, which comes back as its
    // open state.
    auto* vco = dynamic_cast<TestViewContextObject*> (inRead<Node> ("/QEL/Nodes/Synth")->getVCO ("tree"));
    ASSERT_NE (vco, nullptr);
    EXPECT_TRUE (vco->open);

    auto* transport = read->getGlobalTransport();
    ASSERT_NE (transport, nullptr);
    // The read model must have a transport of its own and not share the one of the model it was
    // written from.
    EXPECT_NE (transport, model->getGlobalTransport());
    EXPECT_EQ (transport->getTotalDuration(), 5000000000);
    EXPECT_EQ (dynamic_cast<TimelineLane*> (read->getList (Model::timelineLanesList)->getChild (0))->getTransport(), transport);
    // A new model is written with a speed of 5.0, so 3.5 can only come from the file.
    EXPECT_DOUBLE_EQ (static_cast<double> (read->getInterpolationSpeedValue().getValue()), 3.5);
}

TEST_F (RoundTrip, ReadModelIsWorkingModel)
{
    writeAndRead();
    ASSERT_NE (read, nullptr);

    // A read tag change reaches the read instances and their type string.
    auto* readSig = inRead<TypeTagString> ("/QEL/Nodes/Synth/SubNodes/Osc/TypeTagStrings/Sig");
    // Changing the second tag from "f" to "d" must turn "ifsh" into "idsh" without a further call,
    // which shows that the read string listens to its tags.
    readSig->getTypeTag (1)->setType ("d");
    EXPECT_EQ (readSig->getTypeString(), "idsh");

    // A renamed node renames the addresses of the instances below it.
    auto* readSource = inRead<AddressInstance> ("/QEL/Addresses/Dev/AddressInstances/AI");
    // The lookup through a path with "Osc" in it is already done, since after the rename that path
    // would no longer lead there. The instance is reached through its address, whose path does not
    // change.
    inRead<Node> ("/QEL/Nodes/Synth/SubNodes/Osc")->setName ("Filter");
    EXPECT_EQ (readSource->getAddressString(), "/Filter");
}

TEST_F (RoundTrip, EveryTagDefaultReadsBackAsItWasSet)
{
    // Added to the model the constructor has built, so the defaults travel through the same file
    // as all the rest.
    auto* root = new NodeRoot ("Defaults", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (root, -1);
    auto* node = new Node ("Node", Node::continuous, 3, &controller, true);
    root->insertSubNode (node, -1);
    auto* tts = new TypeTagString ("Sig", &controller, true);
    node->addTypeTagString (tts);

    // A default that is none stays none, whatever the type; an empty text stays a text.
    struct Case { const char* type; juce::var defaultValue; };
    // For most types a missing default stands next to a real one. The cases 0 and empty text are
    // the delicate ones, as they are easily taken for "nothing set".
    const Case cases[] = {
        { "f", {} }, { "f", 0.5 }, { "i", {} }, { "i", 0 }, { "d", {} }, { "d", -2.5 }, { "h", {} },
        { "s", {} }, { "s", juce::String() }, { "s", "text" }, { "B", {} }, { "B", true },
    };

    for (const auto& c : cases)
        addTag (tts, c.type, c.defaultValue, 0.0, 0.0, false, false);

    writeAndRead();
    ASSERT_NE (read, nullptr);
    auto* readSig = inRead<TypeTagString> ("/QEL/Nodes/Defaults/SubNodes/Node/TypeTagStrings/Sig");
    ASSERT_NE (readSig, nullptr);
    // The tags were added in the order of the table, so with equal counts the index of a tag is
    // also the index of its case.
    ASSERT_EQ (readSig->getNumTypeTags(), static_cast<int> (std::size (cases)));

    for (int i = 0; i < readSig->getNumTypeTags(); ++i)
    {
        const auto& c = cases[i];
        const auto readDefault = readSig->getTypeTag (i)->getDefaultValue().getValue();
        // Whether a default exists is checked by itself, because comparing two juce::var values
        // converts between types and may treat a void one like a 0.
        EXPECT_EQ (readDefault.isVoid(), c.defaultValue.isVoid()) << i << " " << c.type;

        if (! c.defaultValue.isVoid())
        {
            EXPECT_EQ (readDefault, c.defaultValue) << i << " " << c.type;
            // For the same reason the kind is checked too: as a var, the number 1 and the text "1"
            // compare equal.
            EXPECT_EQ (readDefault.isString(), c.defaultValue.isString()) << i << " " << c.type;
        }
    }
}
