/*
 * Checks the XML rules that several element kinds share: attribute order, optional descriptions,
 * view-object containers, references, typed values and document headers. Some tests go through
 * write(), which visits an object with the fixture's writer, and the others call WriteModel
 * methods directly. The results are compared as attribute names, child tags or the whole text on
 * one line. Named values are also read back through ProjectFormat::varFromText.
 */
#include "support/ModelFixture.h"
#include "support/TestViewContextObject.h"
#include "support/WriterSupport.h"

using WriterSupport::attributeNames;
using WriterSupport::childTags;
using WriterSupport::toLine;

namespace
{
    class ElementConventions : public ModelFixture
    {
    protected:
        std::unique_ptr<juce::XmlElement> write (VisitorHost& object)
        {
            return std::unique_ptr<juce::XmlElement> (object.accept (writer));
        }

        WriteModel writer { &controller };
    };
}

// An empty description leaves the attribute out altogether. Reading a missing attribute gives an
// empty string, so the value check in the loop holds for that row too.
TEST_F (ElementConventions, DescriptionOnlyWhenNotEmptyAndRightAfterTheId)
{
    struct Case { juce::String description; juce::StringArray attributes; };
    const Case cases[] = {
        { "", { "V", "ID", "Root_OSC_Address" } },
        { "x", { "V", "ID", "Description", "Root_OSC_Address" } },
        { "two\nlines", { "V", "ID", "Description", "Root_OSC_Address" } },
    };

    for (const auto& c : cases)
    {
        location->setDescription (c.description);
        auto element = write (*location);
        EXPECT_EQ (attributeNames (*element), c.attributes) << c.description;
        EXPECT_EQ (element->getStringAttribute ("Description"), c.description);
    }

    // The location still has the last row's description here. The line break has to be written as
    // a character reference, because an XML parser turns a raw one inside an attribute into a
    // space.
    EXPECT_TRUE (toLine (*write (*location)).contains (R"(Description="two&#10;lines")"));
}

TEST_F (ElementConventions, ViewContextObjectsComeFirstInKeyOrder)
{
    auto* tts = makeSignature ("i", root);
    EXPECT_FALSE (childTags (*write (*root)).contains ("VCOs"));

    // Enough keys that the host's hash order differs from their order.
    juce::StringArray keys;
    // The keys are set from Tree19 down to Tree0, so insertion order cannot pass for key order
    // either.
    for (int i = 19; i >= 0; --i)
        keys.add ("Tree" + juce::String (i));

    for (const auto& key : keys)
        root->setVCO (key, std::make_unique<TestViewContextObject> (key, &controller, key == "Tree3"));

    root->setVCO ("Plain", std::make_unique<ViewContextObject> ("Plain", &controller));   // writes nothing

    auto element = write (*root);
    EXPECT_EQ (childTags (*element), juce::StringArray ({ "VCOs", "TTS", "Node" }));

    auto* vcos = element->getFirstChildElement();
    EXPECT_EQ (vcos->getNumAttributes(), 0);
    // Key order is case-sensitive text order, not numeric order: Tree0, Tree1, Tree10 to Tree19,
    // then Tree2. Plain is missing from the expected list because its object writes no element.
    keys.sort (false);
    juce::StringArray written;
    for (auto* vco : vcos->getChildIterator())
        written.add (vco->getStringAttribute ("ID"));
    EXPECT_EQ (written, keys);
    EXPECT_EQ (toLine (*vcos->getChildByAttribute ("ID", "Tree3")), R"(<EditTreeVCO V="1" ID="Tree3" isOpen="1"/>)");

    // A component that holds only objects that write nothing has no container.
    tts->setVCO ("Plain", std::make_unique<ViewContextObject> ("Plain", &controller));
    EXPECT_EQ (childTags (*write (*tts)), juce::StringArray ({ "TT" }));
}

// With a target, each of the three forms writes its path. With null, pathOrNull and pathAlways
// write the word nullptr, while pathIfSet leaves the attribute out.
TEST_F (ElementConventions, ReferencesArePathsInTheirThreeForms)
{
    // The leading slash is part of the name and is not escaped, so the path to the instance holds
    // a double slash: /QEL/Addresses//synth.
    auto* slashed = new TestAddress ("/synth", &controller);
    model->insertAddress (slashed, -1);
    auto* instance = new AddressInstance (slashed, y, makeSignature ("i"), "AI 2", &controller, AddressInstance::sourceSide);
    slashed->addAddressInstance (instance);

    using Form = WriteModel::Reference;
    // In expected, a null pointer means that the attribute must be absent, while the text
    // "nullptr" is the literal value to be written.
    struct Case { Form form; Comp::Component* target; const char* expected; };
    const Case cases[] = {
        { Form::pathOrNull, location, "/QEL/Locations/Loc" },
        { Form::pathOrNull, nullptr, "nullptr" },
        { Form::pathIfSet, y, "/QEL/Nodes/Namespace/SubNodes/x/SubNodes/y" },
        { Form::pathIfSet, nullptr, nullptr },
        { Form::pathAlways, instance, "/QEL/Addresses//synth/AddressInstances/AI 2" },
        { Form::pathAlways, nullptr, "nullptr" },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement element ("E");
        WriteModel::setReference (element, "Ref", c.target, c.form);

        if (c.expected == nullptr)
            EXPECT_FALSE (element.hasAttribute ("Ref"));
        else
            EXPECT_EQ (element.getStringAttribute ("Ref"), c.expected);
    }
}

// The type attribute lets the text be turned back into the same kind of value: 8.0 is written as
// type 3 with its decimal point, -7 as type 4. The array and the undefined value get type -1 and
// come back void; their text is not compared.
TEST_F (ElementConventions, NamedValuesCarryTheirTypeAndReadBack)
{
    // The bytes include a zero and one above 127, so a blob treated as C text or as ASCII would
    // not survive.
    const char blobBytes[] = { 0, 1, 2, '\xff' };
    const juce::MemoryBlock blob (blobBytes, sizeof (blobBytes));

    struct Case { juce::var value; int type; juce::String text; bool readBack; };
    const Case cases[] = {
        { juce::var(), 0, "", true },
        { true, 2, "1", true },
        { false, 2, "0", true },
        { 2.5, 3, "2.5", true },
        { 8.0, 3, "8.0", true },
        { -7, 4, "-7", true },
        { juce::var (juce::int64 { 1 } << 40), 5, "1099511627776", true },
        { "a \"b\"", 8, "a \"b\"", true },
        { blob, 9, juce::Base64::toBase64 (blobBytes, sizeof (blobBytes)), true },
        { juce::MemoryBlock(), 9, "", true },
        { juce::Array<juce::var> { 1, 2 }, -1, "", false },
        { juce::var::undefined(), -1, "undefined", false },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement element ("E");
        writer.writeNamedValue ("PresetValue", c.value, element);
        auto* var = element.getChildByName ("Var");
        ASSERT_NE (var, nullptr);
        EXPECT_EQ (attributeNames (*var), juce::StringArray ({ "name", "type", "value" }));
        EXPECT_EQ (var->getStringAttribute ("name"), "PresetValue");
        EXPECT_EQ (var->getIntAttribute ("type"), c.type) << c.text;

        if (c.type != -1)
            EXPECT_EQ (var->getStringAttribute ("value"), c.text);

        const auto read = ProjectFormat::varFromText (var->getIntAttribute ("type"), var->getStringAttribute ("value"));

        if (c.readBack)
        {
            // Equality of juce::var ignores the type, so an int 2 equals a double 2.0; the type
            // needs its own check.
            EXPECT_TRUE (read.hasSameTypeAs (c.value)) << c.text;
            EXPECT_EQ (read, c.value) << c.text;
        }
        else
        {
            EXPECT_TRUE (read.isVoid());
        }
    }

    // Several values of one name stay in order.
    juce::XmlElement element ("RecorderMessage");
    for (int i = 0; i < 3; ++i)
        writer.writeNamedValue ("Value", i, element);
    EXPECT_EQ (toLine (element), R"(<RecorderMessage><Var name="Value" type="4" value="0"/>)"
                                 R"(<Var name="Value" type="4" value="1"/><Var name="Value" type="4" value="2"/></RecorderMessage>)");
}

TEST_F (ElementConventions, NodesHoldTheirSignaturesThenSubNodesDirectly)
{
    makeSignature ("i", x);
    makeSignature ("f", x);
    auto element = write (*x);
    EXPECT_EQ (childTags (*element), juce::StringArray ({ "TTS", "TTS", "Node" }));
    EXPECT_EQ (element->getChildElement (1)->getStringAttribute ("ID"), "Sig1");
    EXPECT_EQ (element->getChildElement (2)->getStringAttribute ("ID"), "y");

    // The same for a string and its tags: no list element between them.
    auto* tts = makeSignature ("ifs");
    EXPECT_EQ (childTags (*write (*tts)), juce::StringArray ({ "TT", "TT", "TT" }));
    EXPECT_EQ (attributeNames (*write (*tts)), juce::StringArray ({ "V", "ID" }));
}

// The method only adds attributes, to an element named by the test. StoreSwitch, MuteIn and
// EchoDefaults are not set here and show what the fixture's address already has.
TEST_F (ElementConventions, EveryAddressStartsWithTheSameAttributes)
{
    address->setCreator (Address::createdBySystem);
    address->setColour (7);
    address->setTrigger (false);
    address->getMuteOutValue().setValue (true);
    address->setEcho (true);

    juce::XmlElement element ("OSC_Address");
    writer.writeAddressAttributes (*address, element);
    EXPECT_EQ (toLine (element), R"(<OSC_Address Creator="1" Colour="7" Trigger="0" StoreSwitch="1" MuteIn="0")"
                                 R"( MuteOut="1" Echo="1" EchoDefaults="0"/>)");
}

// Mode 0 gives a namespace document, mode 1 a state document and mode 2 none at all.
TEST_F (ElementConventions, DocumentsCarryTheProgramAttributesInOrder)
{
    for (auto mode : { 0, 1 })
    {
        auto document = writer.createNodeTreeDocument (*root, mode);
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (document->getTagName(), mode == 0 ? "OSC-Namespace" : "OSC-State");
        EXPECT_EQ (toLine (*document).upToFirstOccurrenceOf (">", true, false),
                   "<" + document->getTagName() + R"( Version="1" User="" QEL_Version="0.13.0">)");
        EXPECT_EQ (childTags (*document), juce::StringArray ({ "Node" }));
    }

    EXPECT_EQ (writer.createNodeTreeDocument (*root, 2), nullptr);
}
