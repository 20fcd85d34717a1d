/*
 * Checks how MIDI addresses and MIDI locations are written to and read from project documents. The
 * tests either write the fixture's open model and read it back, or feed the reader small
 * hand-written documents with older or incomplete elements. Reading is only the first half of
 * loading: opening devices is put off into actions that the shared `reader` collects and a test
 * takes out and runs. Trees that were read are destroyed under the controller's model lock, in the
 * destructor for `read` and by hand for local ones.
 */
#include "support/MidiFixture.h"
#include "support/ReaderSupport.h"
#include "support/WriterSupport.h"

using namespace ReaderSupport;

namespace
{
    class MidiElements : public MidiFixture
    {
    protected:
        // Gives input and output different channels, 3 and 16, and sets the description and echo
        // to recognisable values, so that a swapped or dropped attribute shows up in the tests.
        MidiElements()
        {
            openDevices();
            location->setInputChannel (3);
            location->setOutputChannel (16);
            location->setRootOscAddress ("Keyboard");
            address->setDescription ("the keys");
            address->setEcho (true);
            commands().commit();
        }

        ~MidiElements() override
        {
            const juce::ScopedLock sl (controller.getModelLock());
            // Reset by hand inside the locked scope; left to the member's own destructor, it would
            // happen after the lock had been released.
            read.reset();
        }

        /** Reads a project document; its devices stay closed until the after-install work runs. */
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto document = juce::parseXML (text);
            EXPECT_NE (document, nullptr);
            // Held for the whole read and released on return. A null result means either text that
            // is not XML, which also fails the test, or a document the reader refused.
            const juce::ScopedLock sl (controller.getModelLock());
            return document != nullptr ? reader.readModelDocument (*document, "test") : nullptr;
        }

        // Collects entries of every kind, not only errors, and empties the console. Streamed
        // behind an assertion it runs only when that assertion fails, so a passing check leaves
        // the console as it was.
        juce::String errors()
        {
            controller.processGuiQueue (1.0e9);
            juce::StringArray texts;

            for (auto& e : owner.consoleEntries)
                texts.add (e->message);

            owner.consoleEntries.clear();
            return texts.joinIntoString ("\n");
        }

        // Looks at the first address with this name only: if that one is not a MIDI address the
        // result is null, even if a later one would fit.
        MidiAddress* readAddress (Model& m, const juce::String& name)
        {
            for (int i = 0; i < m.getNumAddresses(); ++i)
                if (m.getAddress (i)->getName() == name)
                    return dynamic_cast<MidiAddress*> (m.getAddress (i));

            return nullptr;
        }

        // A member and not a local of readText(), because the actions put off while reading stay
        // in it until a test takes them.
        ReadModel reader { &controller, nullptr };
        std::unique_ptr<Model> read;
    };
}

TEST_F (MidiElements, AnAddressIsWrittenWithItsInstancesThenItsOwnLocation)
{
    WriteModel writer (&controller);
    // The writer is passed to the address as a visitor, and the element that comes back belongs to
    // the caller.
    std::unique_ptr<juce::XmlElement> element (address->accept (writer));
    ASSERT_NE (element, nullptr);

    EXPECT_EQ (element->getTagName(), "MIDI_Address");
    EXPECT_EQ (WriterSupport::childTags (*element), juce::StringArray ({ "Composite", "MidiLocation" }));
    // There is no Location attribute in this list: a location the address owns is written as its
    // child element, and only one owned elsewhere is named by path.
    EXPECT_EQ (WriterSupport::attributeNames (*element),
               juce::StringArray ({ "V", "ID", "Description", "Creator", "Colour", "Trigger", "StoreSwitch", "MuteIn",
                                    "MuteOut", "Echo", "EchoDefaults", "Node" }));
    EXPECT_EQ (element->getStringAttribute ("V"), "8");
    EXPECT_EQ (element->getStringAttribute ("Echo"), "1");
    EXPECT_EQ (element->getStringAttribute ("Node"), "/QEL/Nodes/Midi");
    EXPECT_EQ (element->getChildElement (0)->getStringAttribute ("ID"), "AddressInstances");

    EXPECT_EQ (WriterSupport::toLine (*element->getChildElement (1)),
               R"(<MidiLocation V="3" ID="Keys_Location" Root_OSC_Address="Keyboard" InputDeviceName="keys in" )"
               R"(InputChannel="3" OutputDeviceName="synth out" OutputChannel="16"/>)");
}

TEST_F (MidiElements, AReadAddressIsBoundToItsOwnLocationAndNode)
{
    const auto text = documentText (*model, &controller);
    read = readText (text);
    ASSERT_NE (read, nullptr) << errors();

    auto* keys = readAddress (*read, "Keys");
    ASSERT_NE (keys, nullptr);
    auto* own = keys->getOwnLocation();
    ASSERT_NE (own, nullptr);
    // Index 0 is the list of address instances, so the read tree keeps the order in which the
    // children were written.
    EXPECT_EQ (keys->indexOfChild (own), 1);
    EXPECT_EQ (own->getName(), "Keys_Location");
    EXPECT_EQ (own->getMidiAddress(), keys);
    EXPECT_EQ (own->getRootOscAddress(), "Keyboard");
    EXPECT_EQ (static_cast<int> (own->getInputChannelValue().getValue()), 3);
    EXPECT_EQ (static_cast<int> (own->getOutputChannelValue().getValue()), 16);
    // The node is named by path in the text and has to resolve to the object in the read tree, not
    // to the open model's node at the same path.
    EXPECT_EQ (keys->getNode(), Comp::findComponentByPath (read.get(), "/QEL/Nodes/Midi"));
    EXPECT_EQ (keys->getNumAddressInstances(), address->getNumAddressInstances());
    EXPECT_EQ (keys->getDescriptionValue().toString(), "the keys");
    EXPECT_TRUE (keys->isEchoOn());

    // The read tree may be discarded: its devices open only once it is installed.
    EXPECT_EQ (own->getAppliedInputDevice(), "");
    EXPECT_FALSE (own->hasOutput());

    // Stands in for installing the model: running the collected actions is what opens the devices.
    for (auto& action : reader.takeActionsAfterInstall())
        action();

    EXPECT_EQ (own->getAppliedInputDevice(), "keys in");
    EXPECT_TRUE (own->hasOutput());

    // Compared after the devices were opened, so it also shows that opening them changes nothing
    // that is written.
    EXPECT_EQ (documentText (*read, &controller), text);
}

TEST_F (MidiElements, AnAddressOnALocationOwnedElsewhereNamesIt)
{
    auto* listed = new MidiLocation ("Listed", "Synth", &controller);
    controller.addLocation (listed, -1);
    // Replaces the address's own location by one that belongs to the model's list, so the address
    // now refers to it without owning it.
    address->setLocation (listed, true);

    const auto text = documentText (*model, &controller);
    EXPECT_TRUE (text.contains (R"(Location="/QEL/Locations/Synth")"));

    read = readText (text);
    ASSERT_NE (read, nullptr) << errors();
    auto* keys = readAddress (*read, "Keys");
    ASSERT_NE (keys, nullptr);
    // The one child is the instance list; no location of its own was created beside the one
    // referred to.
    EXPECT_EQ (keys->getNumChildren(), 1);
    EXPECT_EQ (keys->getLocation(), Comp::findComponentByPath (read.get(), "/QEL/Locations/Synth"));
    EXPECT_EQ (documentText (*read, &controller), text);
}

TEST_F (MidiElements, OlderLocationElementsReadTheirDevicesAndChannels)
{
    struct Case
    {
        const char* element;
        const char* inputDevice;
        int inputChannel;
        const char* outputDevice;
        int outputChannel;
    };

    // A missing attribute and an empty one differ: version 1 names no device and gets "None
    // Selected" on channel 1, while empty version 3 attributes stay an empty name and channel 0.
    // The single device of version 2 becomes the input, so Channel="4" sets the input channel and
    // the output keeps its defaults.
    const Case cases[] = {
        { R"(<MidiLocation V="1" ID="L" Root_OSC_Address="MIDI"/>)", "None Selected", 1, "None Selected", 1 },
        { R"(<MidiLocation V="2" ID="L" Root_OSC_Address="MIDI" DeviceName="Keys" Channel="4"/>)", "Keys", 4, "None Selected", 1 },
        { R"(<MidiLocation V="3" ID="L" Root_OSC_Address="MIDI" InputDeviceName="In" InputChannel="2" )"
          R"(OutputDeviceName="Out" OutputChannel="9"/>)", "In", 2, "Out", 9 },
        { R"(<MidiLocation V="3" ID="L" Root_OSC_Address="MIDI" InputDeviceName="" InputChannel="" )"
          R"(OutputDeviceName="" OutputChannel=""/>)", "", 0, "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.element);
        auto document = project (modelWith ({ { "Locations", c.element } }));
        auto m = readText (document);
        ASSERT_NE (m, nullptr) << errors();
        auto* l = dynamic_cast<MidiLocation*> (m->getLocation (0));
        ASSERT_NE (l, nullptr);
        EXPECT_EQ (l->getRootOscAddress(), "MIDI");
        EXPECT_EQ (l->getInputDeviceValue().toString(), c.inputDevice);
        EXPECT_EQ (static_cast<int> (l->getInputChannelValue().getValue()), c.inputChannel);
        EXPECT_EQ (l->getOutputDeviceValue().toString(), c.outputDevice);
        EXPECT_EQ (static_cast<int> (l->getOutputChannelValue().getValue()), c.outputChannel);

        // Each pass frees its own tree under the lock, before the local pointer would do so
        // without it.
        const juce::ScopedLock sl (controller.getModelLock());
        m.reset();
    }
}

TEST_F (MidiElements, AnAddressWithoutALocationReadsUnboundAndAMissingNodeFailsTheRead)
{
    const juce::String instances = R"(<Composite V="1" ID="AddressInstances"/>)";
    const juce::String attributes = R"( Creator="2" Colour="1" Trigger="1" StoreSwitch="1" MuteIn="0" MuteOut="0" Echo="0" EchoDefaults="0")";

    // With neither a location child nor a Location attribute the address is read unbound, and
    // Node="nullptr" means no node, which is not an error.
    auto m = readText (project (modelWith ({ { "Addresses", R"(<MIDI_Address V="8" ID="Bare")" + attributes
                                                              + R"( Node="nullptr">)" + instances + "</MIDI_Address>" } })));
    ASSERT_NE (m, nullptr) << errors();
    auto* bare = readAddress (*m, "Bare");
    ASSERT_NE (bare, nullptr);
    EXPECT_EQ (bare->getLocation(), nullptr);
    EXPECT_EQ (bare->getNode(), nullptr);

    {
        // Without this block the assignment below would destroy the first tree with no lock held.
        const juce::ScopedLock sl (controller.getModelLock());
        m.reset();
    }

    m = readText (project (modelWith ({ { "Addresses", R"(<MIDI_Address V="8" ID="Lost")" + attributes
                                                         + R"( Node="/QEL/Nodes/Gone">)" + instances + "</MIDI_Address>" } })));
    // One path that leads nowhere refuses the whole document, and the message names that path.
    EXPECT_EQ (m, nullptr);
    EXPECT_TRUE (errors().contains ("/QEL/Nodes/Gone"));
}
