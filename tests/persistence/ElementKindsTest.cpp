/*
 * Pins the exact XML text of many element kinds, down to attribute order and number format. The
 * fixture sets up a signature with two tags, an instance of it, two nodes and a location; the
 * tests add roots, lists, a transport, lanes and MIDI and DMX trees. Each test fills a table of
 * objects and expected texts and runs elementOf over it, where "null" stands for an object that
 * writes no element. Longer expectations embed the text of their children.
 */
#include "support/ModelFixture.h"
#include "support/WriterSupport.h"

#include "Model/Namespaces/DmxNodeRoot.h"
#include "Model/Namespaces/MidiNodeRoot.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Patterns/Composite/Leaf.h"

using WriterSupport::elementOf;

namespace
{
    /** One written object per element kind, each with settings that show its forms. */
    class ElementKinds : public ModelFixture
    {
    protected:
        ElementKinds()
        {
            tts = makeSignature ("if");
            auto* i = tts->getTypeTag (0);
            i->setRangeFrom (-2.0);
            i->setRangeTo (10.0);
            i->setUseRanges (true);
            // The int 3 is written as Default="3" and the double further down as 0.5. The same
            // values show up as the Value entries of the type-tag instances, with types 4 and 3.
            i->setDefault (3);
            auto* f = tts->getTypeTag (1);
            f->setClip (true);
            f->setDefault (0.5);

            instance = makeInstance (tts, AddressInstance::sourceSide);
            instance->setMute (true);
            instance->setHasBeenSet (true);
            // Only the second tag instance gets a message value, a string. The first keeps what it
            // had and is expected as type 3 with 0.0, although its tag is an i.
            instance->getTypeTagInstance (0)->setTrigger (true);
            instance->getTypeTagInstance (1)->setMessageValue ("text");
            instance->getTypeTagInstance (1)->setTrigger (false);

            y->setContinuity (Node::discrete);
            // Direction 2 is written as In; the MIDI and DMX rows further down show 1 as Out and 3
            // as Bi.
            y->setMessageDirection (2);
            y->setMuteIn (true);
            y->setPositionX (10);
            y->setPositionY (-4);
            y->setControlSize (Node::extraLarge);
            y->setControlType (Node::envelope);

            // None of these four numbers has a keyword, so the writer leaves Behaviour, Direction,
            // ControlSize and ControlType out of x's element instead of writing a number.
            x->setContinuity (0);
            x->setMessageDirection (0);
            x->setControlSize (0);
            x->setControlType (7);

            location->setRootOscAddress ("/stage");
        }

        TypeTagString* tts = nullptr;
        AddressInstance* instance = nullptr;
    };

    const juce::String sig = "/QEL/Nodes/Namespace/SubNodes/x/SubNodes/y/TypeTagStrings/Sig";
}

// Type tags stand directly inside their TTS element, whereas type-tag instances sit in a Composite
// of their own. Line breaks in the Expression attribute are expected as character references.
TEST_F (ElementKinds, EachKindIsWrittenWithItsAttributesInOrder)
{
    const auto y1 = juce::String ("/QEL/Nodes/Namespace/SubNodes/x/SubNodes/y");

    // The expected texts are built when the table is filled, so elementOf already runs there for
    // rows with embedded children. Settings that affect those children must be made before the
    // table.
    struct Case { const char* kind; VisitorHost* object; juce::String expected; };
    const Case cases[] = {
        { "type tag", tts->getTypeTag (0),
          R"(<TT V="4" ID="i" Min="-2.0" Max="10.0" Clip="0" Tag="i" Default="3" UseRanges="1"/>)" },
        { "type-tag string", tts,
          R"(<TTS V="6" ID="Sig"><TT V="4" ID="i" Min="-2.0" Max="10.0" Clip="0" Tag="i" Default="3" UseRanges="1"/>)"
          R"(<TT V="4" ID="f" Min="0.0" Max="0.0" Clip="1" Tag="f" Default="0.5" UseRanges="0"/></TTS>)" },
        { "node", y,
          R"(<Node V="7" ID="y" Behaviour="Discreet" Direction="In" MuteIn="1" MuteOut="0" PositionX="10" PositionY="-4")"
          R"( ControlSize="XL" ControlType="Envelope"><TTS V="6" ID="Sig"><TT V="4" ID="i" Min="-2.0" Max="10.0" Clip="0")"
          R"( Tag="i" Default="3" UseRanges="1"/><TT V="4" ID="f" Min="0.0" Max="0.0" Clip="1" Tag="f" Default="0.5")"
          R"( UseRanges="0"/></TTS></Node>)" },
        { "node with values outside the keywords", x,
          R"(<Node V="7" ID="x" MuteIn="0" MuteOut="0" PositionX="0" PositionY="0">)" + elementOf (*y, &controller) + "</Node>" },
        { "type-tag instance", instance->getTypeTagInstance (1),
          R"(<TypeTagInstance V="2" ID="AI_f" TypeTag=")" + sig + R"(/TypeTags/f" Trigger="0">)"
          R"(<Var name="Value" type="3" value="0.5"/><Var name="MessageValue" type="8" value="text"/></TypeTagInstance>)" },
        { "address instance", instance,
          R"(<AddressInstance V="3" ID="AI" Address="/QEL/Addresses/Dev" Node=")" + y1 + R"(" TypeTagString=")" + sig
          + R"(" MessageDirection="2" Expression="result=0;&#10;for (i = 0; i &lt; messages.length; i++) {&#10;)"
            R"(result += messages[i];&#10;}" UseExpression="" MuteIn="1" HasBeenSet="1">)"
            R"(<Composite V="1" ID="TypeTagInstances"><TypeTagInstance V="2" ID="AI_i" TypeTag=")" + sig
          + R"(/TypeTags/i" Trigger="1"><Var name="Value" type="4" value="3"/><Var name="MessageValue" type="3" value="0.0"/>)"
            R"(</TypeTagInstance>)" + elementOf (*instance->getTypeTagInstance (1), &controller) + "</Composite></AddressInstance>" },
        { "location", location,
          R"(<Location V="1" ID="Loc" Root_OSC_Address="/stage"/>)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (elementOf (*c.object, &controller), c.expected) << c.kind;
}

// Objects that write no element give "null" when asked directly and are dropped from their
// parent's list: the lane holds two value keyframes, yet its Keyframes composite is expected to be
// empty.
TEST_F (ElementKinds, RootsListsTransportAndLanes)
{
    root->getIDValue().setValue ("synth");   // the address part: the file keeps the ID
    root->setBuildNamespace (false);

    Comp::Composite runningPairs ("RunningPairs", &controller);
    // A collection lists its members by path instead of writing them out, so the location and the
    // instance appear only as childID values.
    Comp::Collection sources ("SourceAI_Collection", &controller, false);
    sources.insertChild (location, -1, false);
    sources.insertChild (instance, -1, false);

    // Flags do not share one form in this element: LoopPoints and FollowScroll are written as
    // false, but Snap as 0.
    auto& transport = *model->getGlobalTransport();
    transport.setTimeFormat (GlobalTransport::barsBeatsSixteenths);
    transport.setLaneChoice (0);
    transport.getLoopSwitchValue().setValue (false);
    transport.getFollowScrollValue().setValue (false);
    transport.getSnapValue().setValue (false);
    transport.getZoomValue().setValue (2.5);
    transport.getPlaybackSpeedValue().setValue (1.23456789);   // 6 significant digits are kept
    transport.getNumeratorValue().setValue (3);
    transport.getDenominatorValue().setValue (8);
    transport.setViewPosition (12);
    transport.getLoopStartValue().setValue (juce::int64 { 1000 });
    transport.setLoopEnd (60000);
    // 5000000000 is above 2147483647, the largest 32-bit int, so it survives only if the duration
    // stays 64 bits wide from the value to the text.
    transport.getTotalDurationValue().setValue (juce::int64 { 5000000000 });

    // The last argument decides whether the lane has a keyframe list: true gives the Composite
    // named Keyframes, and false in bareLane gives an element without children.
    TimelineLane lane ("Lane", &controller, &transport, true);
    for (juce::int64 t : { 0, 500 })
    {
        auto* keyframe = new ValuesKeyframe ("Key", &controller);
        keyframe->getTimeValue().setValue (t);
        keyframe->addValue (1.0);
        lane.addKeyframe (keyframe, -1, true);
    }

    TimelineLane bareLane ("Bare", &controller, nullptr, false);
    // Made without lists, the model still writes its InterpolationSpeed value, here the 5.0 it
    // starts with.
    Model bareModel ("QEL", &controller, false);
    Comp::Leaf leaf ("Leaf", &controller);
    SpyMappingEntity entity ("Entity", &controller);
    ValuesKeyframe keyframe ("Key", &controller);

    struct Case { const char* kind; VisitorHost* object; juce::String expected; };
    const Case cases[] = {
        { "namespace root", root,
          R"(<Node V="7" ID="Namespace" Behaviour="Continuous" Direction="Bi" MuteIn="0" MuteOut="0" PositionX="0")"
          R"( PositionY="0" ControlSize="M" ControlType="HorisontalSlider" BuildNamespace="0">)"
          + elementOf (*x, &controller) + "</Node>" },
        { "owned list", &runningPairs, R"(<Composite V="1" ID="RunningPairs"/>)" },
        { "reference list", &sources,
          R"(<Collection V="2" ID="SourceAI_Collection"><CollectionItem childID="/QEL/Locations/Loc"/>)"
          R"(<CollectionItem childID="/QEL/Addresses/Dev/AddressInstances/AI"/></Collection>)" },
        { "transport", &transport,
          R"(<GlobalTransport V="4" ID="GlobalTransport" Start="1000" CurrentTime="0" End="60000" TotalDuration="5000000000")"
          R"( LoopPoints="false" Zoom="2.5" ViewPosition="12" PlaybackSpeed="1.23457" TimeFormat="BarsBeatsSixteenths")"
          R"( TimesigNumerator="3" TimesigDenominator="8" FollowScroll="false" Snap="0"/>)" },
        { "lane with value keyframes", &lane, R"(<TimelineLane V="2" ID="Lane"><Composite V="1" ID="Keyframes"/></TimelineLane>)" },
        { "lane without lists", &bareLane, R"(<TimelineLane V="2" ID="Bare"/>)" },
        { "model without lists", &bareModel, R"(<Model V="8" ID="QEL"><Var name="InterpolationSpeed" type="3" value="5.0"/></Model>)" },
        { "plain leaf", &leaf, "null" },
        { "address base", address, "null" },
        { "mapping-entity base", &entity, "null" },
        { "value keyframe", &keyframe, "null" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (elementOf (*c.object, &controller), c.expected) << c.kind;

    // Changed only after the loop, because the transport row expects a TimeFormat and, for choice
    // 0, no LaneChoice. Choice 1 is written as Key. Format 3 has no keyword, so its attribute is
    // left out.
    transport.setLaneChoice (1);
    transport.setTimeFormat (3);
    WriteModel writer (&controller);
    std::unique_ptr<juce::XmlElement> written (transport.accept (writer));
    EXPECT_EQ (written->getStringAttribute ("LaneChoice"), "Key");
    EXPECT_FALSE (written->hasAttribute ("TimeFormat"));
}

// Both roots carry NamespaceType and AP, the address part, next to an ID that keeps the name given
// at construction. The nodes below them have neither attribute: MIDI nodes add their message type
// and channels instead, and DMX nodes add nothing.
TEST_F (ElementKinds, MidiAndDmxNamespacesSayTheirKindOnTheRoot)
{
    auto* midiRoot = new MidiNodeRoot ("Keys", Node::discrete, &controller, true);
    model->insertNodeRoot (midiRoot, -1);
    auto* midiNode = new MidiNode ("Pad", Node::discrete, 2, &controller, true);
    midiRoot->insertSubNode (midiNode, -1);
    midiNode->setMessageType (1064, false);
    midiNode->setInputOverride (true);
    midiNode->setInputChannel (5);
    // A MIDI node with nothing set shows that its five MIDI attributes are written even so, with
    // type 0, both toggles 0 and empty channels.
    auto* fresh = new MidiNode ("Fresh", Node::continuous, 3, &controller, true);
    midiNode->insertSubNode (fresh, -1);

    auto* dmxRoot = new DmxNodeRoot ("Dmx", 1, &controller, true);
    model->insertNodeRoot (dmxRoot, -1);
    dmxRoot->renameUnique ("universe");
    auto* dmxNode = new DmxNode ("1", Node::continuous, 1, &controller, true);
    dmxRoot->insertSubNode (dmxNode, -1);
    dmxNode->addTypeTagString (new TypeTagString ("1_TTS", &controller, true));

    const juce::String common = R"( MuteIn="0" MuteOut="0" PositionX="0" PositionY="0" ControlSize="M" ControlType="HorisontalSlider")";
    const auto freshElement = R"(<Node V="5" ID="Fresh" Behaviour="Continuous" Direction="Bi")" + common
                            + R"( MidiMessageType="0" InputChannelToggle="0" OutputChannelToggle="0" InputChannel="" OutputChannel=""/>)";
    // The texts are nested as the objects are, fresh in pad and pad in the MIDI root, so a change
    // to the innermost form makes both MIDI rows fail.
    const auto padElement = R"(<Node V="5" ID="Pad" Behaviour="Discreet" Direction="In")" + common
                          + R"( MidiMessageType="1064" InputChannelToggle="1" OutputChannelToggle="0" InputChannel="5")"
                            R"( OutputChannel="">)" + freshElement + "</Node>";
    const auto dmxNodeElement = R"(<Node V="5" ID="1" Behaviour="Continuous" Direction="Out")" + common
                              + R"(><TTS V="6" ID="1_TTS"/></Node>)";

    struct Case { const char* kind; VisitorHost* object; juce::String expected; };
    const Case cases[] = {
        { "MIDI node", midiNode, padElement },
        { "MIDI root with an empty address part", midiRoot,
          R"(<Node V="5" ID="Keys" Behaviour="Discreet" Direction="Bi")" + common + R"( NamespaceType="MIDI" AP="">)"
          + padElement + "</Node>" },
        { "DMX node", dmxNode, dmxNodeElement },
        { "DMX root", dmxRoot,
          R"(<Node V="5" ID="Dmx" Behaviour="Continuous" Direction="Out")" + common + R"( NamespaceType="DMX" AP="universe">)"
          + dmxNodeElement + "</Node>" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (elementOf (*c.object, &controller), c.expected) << c.kind;

    midiRoot->getIDValue().setValue ("piano");
    EXPECT_TRUE (elementOf (*midiRoot, &controller).contains (R"(AP="piano")"));
}
