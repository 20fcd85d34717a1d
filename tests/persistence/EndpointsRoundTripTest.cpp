/*
 * Writes a project with OSC and internal endpoints, reads it back and checks that the text and the
 * links between objects survive. The fixture builds the project in its constructor; writeAndRead()
 * turns it into text, swaps in a fresh model and reads the text into a second model kept in read.
 * The swap must come before the read, because the read device needs the UDP port that the written
 * one holds. Two further tests feed hand-written XML straight to readText().
 */
#include "support/BuiltInsFixture.h"
#include "support/ReaderSupport.h"

#include "Model/Addresses/InternalAddress.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/InternalLocation.h"
#include "Model/Locations/OscLocation.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    // Binding to port 0 makes the system pick a free port. The probe closes on return, so the
    // location made later can bind the same number.
    int freeUdpPort()
    {
        juce::DatagramSocket probe;
        probe.bindToPort (0, "127.0.0.1");
        return probe.getBoundPort();
    }

    /** A document with every OSC and internal kind: an OSC location "Dev", a root "Synth"
        on it with a sub-address, a root "Loose" on its own internal location, an
        internal address "Fader" with its own location and an instance, and the model's
        references to the built-in global roots. */
    class EndpointsRoundTrip : public BuiltInsFixture
    {
    protected:
        // The nodes and the device come first because the addresses refer to them. With a null
        // parent, addAddress puts an address at the top level; given synth, it puts Voice under
        // /QEL/Addresses/Synth/SubAddresses.
        EndpointsRoundTrip()
        {
            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            level = new Node ("level", Node::continuous, 3, &controller, true);
            ns->insertSubNode (level, -1);
            auto* tts = new TypeTagString ("Sig", &controller, true);
            level->addTypeTagString (tts);
            auto* tag = new TypeTag (0.0, "v", &controller);
            tag->setType ("f");
            tts->addTypeTag (tag);

            incomingPort = freeUdpPort();
            device = new OscLocation ("dev", "127.0.0.2", 9001, incomingPort, false, "Dev", &controller);
            model->insertLocation (device, -1);

            synth = new OscAddressRoot ("Synth", &controller, true);
            synth->setAddressPart ("synth");
            synth->setLocation (device, false);
            synth->setAddedPattern ("Hello");
            synth->setQueryPattern ("/status");
            synth->setEchoOnLoad (false);
            controller.addAddress (synth, nullptr, -1);

            auto* voice = new OscAddress ("Voice", &controller, true);
            voice->setAddressPart ("voice1");
            // Voice refers to the namespace root, yet its path tokens are expected to come from
            // the address parts: synth and voice1.
            voice->setNode (ns, false);
            controller.addAddress (voice, synth, -1);

            loose = new OscAddressRoot ("Loose", &controller, true);
            // Without a location the root falls back to an internal one of its own, named
            // Loose_Location after it.
            loose->setLocation (nullptr, false);
            controller.addAddress (loose, nullptr, -1);

            fader = new InternalAddress ("Fader", &controller, true);
            fader->setNode (level, false);
            fader->getLocation()->setRootOscAddress ("mix");
            controller.addAddress (fader, nullptr, -1);
            controller.getCommandManager().commit();
        }

        /** Writes the document, lets the written model go (its sockets with it) and reads
            the text back into the open document's place. */
        juce::String writeAndRead()
        {
            // The text must be taken before the model is replaced. Afterwards device, synth,
            // loose, fader and level belong to a model that is gone, so a test may follow them
            // only before this call. incomingPort is a plain number and stays usable.
            const auto text = documentText (*model, &controller);
            replaceModel (std::make_unique<Model> ("QEL", &controller, true));
            read = readText (text);
            return text;
        }

        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            // A function that returns a value cannot use a fatal ASSERT, so the failure is
            // recorded, null is returned and the tests check for it.
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            ReadModel reader (&controller, nullptr);
            auto result = reader.readModelDocument (*loaded.document, "test");

            // The reader collects these actions instead of running them during the read. They are
            // run here, followed by drain(), before a test looks at the model.
            for (auto& action : reader.takeActionsAfterInstall())
                action();

            drain();
            return result;
        }

        void replaceModel (std::unique_ptr<Model> next)
        {
            // The controller gets the new model first. The assignment after it destroys the old
            // one, so the controller does not point at a destroyed model in between.
            controller.setModel (next.get());
            model = std::move (next);
        }

        // Searches the read model, not the controller's current one. The cast gives null when the
        // object at the path is of another kind, so a test that goes on to use the object asserts
        // first.
        template <typename Type>
        Type* inRead (const juce::String& path)
        {
            return dynamic_cast<Type*> (Comp::findComponentByPath (read.get(), path));
        }

        ~EndpointsRoundTrip() override { read.reset(); }

        Node* level = nullptr;
        int incomingPort = 0;
        OscLocation* device = nullptr;
        OscAddressRoot* synth = nullptr;
        OscAddressRoot* loose = nullptr;
        InternalAddress* fader = nullptr;
        std::unique_ptr<Model> read;
    };
}

TEST_F (EndpointsRoundTrip, WritingWhatWasReadGivesTheSameText)
{
    const auto first = writeAndRead();

    for (auto& entry : owner.consoleEntries)
        if (entry->kind == ConsoleEntry::error)
            ADD_FAILURE() << entry->message;

    ASSERT_NE (read, nullptr);
    EXPECT_EQ (documentText (*read, &controller), first);

    // Equal texts would also result if the writer left something out both times, so the first text
    // is checked for the expected pieces as well.
    for (auto* expected : { "<OSC_Location V=\"2\" ID=\"Dev\"", "Outgoing_IP=\"127.0.0.2\"", "Outgoing_Port=\"9001\"",
                            "Bundle=\"0\"", "<OSC_Address_Root V=\"3\" ID=\"Synth\"", "addressAddedAddressPattern=\"Hello\"",
                            "queryModelAddressPattern=\"/status\"", "EchoOnLoad=\"0\"", "<OSC_Address V=\"8\" ID=\"Voice\"",
                            "OSC_AddressPart=\"voice1\"", "<Internal_Address V=\"8\" ID=\"Fader\"",
                            "<InternalLocation V=\"1\" ID=\"Fader_Location\"", "Root_OSC_Address=\"mix\"",
                            "childID=\"/ZombieContainer/OwnedComponents_Collection/InterpolationSpeed\"" })
        EXPECT_TRUE (first.contains (expected)) << expected;

    // A root's own internal location is not written: the root takes a new one.
    EXPECT_FALSE (first.contains ("Loose_Location\" Root"));
}

TEST_F (EndpointsRoundTrip, LinksPointAtTheReadObjects)
{
    // Counted before writing, so that the same count after reading shows that no instance was lost
    // or doubled.
    ASSERT_EQ (fader->getNumAddressInstances(), 2);
    writeAndRead();
    ASSERT_NE (read, nullptr);

    auto* readDevice = inRead<OscLocation> ("/QEL/Locations/Dev");
    ASSERT_NE (readDevice, nullptr);
    EXPECT_EQ (static_cast<int> (readDevice->getIncomingPortValue().getValue()), incomingPort);
    EXPECT_FALSE (static_cast<bool> (readDevice->getBundleValue().getValue()));
    // The same port can be bound again only because the written device has already released it.
    EXPECT_EQ (readDevice->waitUntilListening (2000), incomingPort);

    auto* readSynth = inRead<OscAddressRoot> ("/QEL/Addresses/Synth");
    ASSERT_NE (readSynth, nullptr);
    EXPECT_EQ (readSynth->getLocation(), readDevice);
    EXPECT_EQ (readSynth->getQueryPattern(), "/status");
    EXPECT_FALSE (readSynth->isEchoOnLoad());

    auto* readVoice = inRead<OscAddress> ("/QEL/Addresses/Synth/SubAddresses/Voice");
    ASSERT_NE (readVoice, nullptr);
    EXPECT_EQ (readVoice->getNode(), inRead<Node> ("/QEL/Nodes/NS"));
    EXPECT_EQ (readVoice->getPathTokens(), juce::StringArray ({ "synth", "voice1" }));

    auto* readLoose = inRead<OscAddressRoot> ("/QEL/Addresses/Loose");
    ASSERT_NE (readLoose, nullptr);
    EXPECT_TRUE (readLoose->isOnOwnInternalLocation());
    EXPECT_EQ (readLoose->getLocation()->getName(), "Loose_Location");
    // The collection belongs to the built-ins and outlasts the written model. Index 0 and a count
    // of 1 mean that the written Loose is no longer listed and that Synth, which is on a device,
    // is not listed either.
    EXPECT_EQ (container->getExpanderAddressCollection()->indexOfChild (readLoose), 0);
    EXPECT_EQ (container->getExpanderAddressCollection()->getNumChildren(), 1);

    auto* readFader = inRead<InternalAddress> ("/QEL/Addresses/Fader");
    ASSERT_NE (readFader, nullptr);
    ASSERT_NE (readFader->getLocation(), nullptr);
    EXPECT_EQ (readFader->getLocation()->getName(), "Fader_Location");
    EXPECT_EQ (readFader->getNode(), inRead<Node> ("/QEL/Nodes/NS/SubNodes/level"));
    ASSERT_EQ (readFader->getNumAddressInstances(), 2);
    EXPECT_EQ (readFader->getAddressInstance (0)->getAddressString(), "/mix/level");
    EXPECT_EQ (readFader->getAddressInstance (1)->getAddressString(), "/mix/level");

    // The global list refers to objects outside the model, by the /ZombieContainer paths seen in
    // the text, so its first child must be the container's own root and not a copy.
    auto* global = read->getList (Model::globalList);
    ASSERT_EQ (global->getNumChildren(), 2);
    EXPECT_EQ (global->getChild (0), container->getInterpolationSpeedRoot());
}

// These elements have lower version numbers and less content: the location uses IP and Port
// instead of Outgoing_IP and Outgoing_Port, the root lacks its pattern attributes, and the
// internal address has no InternalLocation child, so it gets a new one named after it.
TEST_F (EndpointsRoundTrip, OlderForms)
{
    const auto lists = [] (const juce::String& locations, const juce::String& addresses)
    {
        return project (modelWith ({ { "Locations", locations }, { "Addresses", addresses } }));
    };

    auto older = readText (lists (R"(<OSC_Location V="1" ID="Old" Root_OSC_Address="" IP="127.0.0.3" Port="9100"/>)",
                                  R"(<OSC_Address_Root V="1" ID="R" OSC_AddressPart="r" Location="/QEL/Locations/Old">)"
                                  R"(<Composite V="1" ID="AddressInstances"/><Composite V="1" ID="SubAddresses"/></OSC_Address_Root>)"
                                  R"(<Internal_Address V="6" ID="Synth" Node="nullptr"><Composite V="1" ID="AddressInstances"/></Internal_Address>)"));
    ASSERT_NE (older, nullptr);

    auto* old = dynamic_cast<OscLocation*> (Comp::findComponentByPath (older.get(), "/QEL/Locations/Old"));
    ASSERT_NE (old, nullptr);
    EXPECT_EQ (old->getOutgoingIpValue().toString(), "127.0.0.3");
    EXPECT_EQ (static_cast<int> (old->getOutgoingPortValue().getValue()), 9100);

    auto* root = dynamic_cast<OscAddressRoot*> (Comp::findComponentByPath (older.get(), "/QEL/Addresses/R"));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getLocation(), old);
    EXPECT_EQ (root->getAddressPart(), "r");
    // The text gives none of these three patterns, so the root must supply Reset, Renamed and ? by
    // itself.
    EXPECT_EQ (root->getResetPatternValue().toString(), "Reset");
    EXPECT_EQ (root->getRenamedPatternValue().toString(), "Renamed");
    EXPECT_EQ (root->getQueryPattern(), "?");

    auto* internal = dynamic_cast<InternalAddress*> (Comp::findComponentByPath (older.get(), "/QEL/Addresses/Synth"));
    ASSERT_NE (internal, nullptr);
    ASSERT_NE (internal->getLocation(), nullptr);
    EXPECT_EQ (internal->getLocation()->getName(), "Synth_Location");
}

// The word nullptr means no node and is accepted. A path that leads to no node makes the whole
// document fail: readText() returns null and the console names the path.
TEST_F (EndpointsRoundTrip, AnInternalAddressNeedsTheNodeItNames)
{
    const auto withNode = [] (const juce::String& node)
    {
        return project (modelWith ({ { "Addresses", R"(<Internal_Address V="8" ID="F" Node=")" + node + R"(">)"
                                                    R"(<Composite V="1" ID="AddressInstances"/><InternalLocation V="1" ID="F_Location"/>)"
                                                    R"(</Internal_Address>)" } }));
    };

    EXPECT_NE (readText (withNode ("nullptr")), nullptr);
    EXPECT_EQ (readText (withNode ("/QEL/Nodes/Gone")), nullptr);
    EXPECT_TRUE (takeConsoleTexts().joinIntoString ("\n").contains ("/QEL/Nodes/Gone"));
}
