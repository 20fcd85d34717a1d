/*
 * Checks that an OSCQuery address survives being written to project text and read back, and that
 * it connects once its model is the open document. The fixture writes a second document that is
 * not installed in the controller. From its text two routes lead back: readText parses and reads
 * in place, while load writes a file and runs a ReadModelOperation, whose completion installs the
 * result in the controller. The tests then compare the read objects, and the text written from
 * them, with what the fixture set.
 */
#include "support/OscQueryAddressFixture.h"
#include "support/ReaderSupport.h"

#include "Operations/Commands/ReadModelOperation.h"
#include "Operations/ProjectDocumentLoader.h"

using namespace ReaderSupport;

namespace
{
    /** Installs a loaded model as the open document, as the document owner does. */
    class InstallingCompletion final : public ReadModelCompletionCallback
    {
    public:
        explicit InstallingCompletion (Controller& c) : controller (c) {}

        // The controller gets a plain pointer while the vector keeps the ownership, so an
        // installed model lives until the vector is cleared. Moving the unique_ptr does not move
        // the model itself, so the controller's pointer stays valid.
        void installModel (std::unique_ptr<Model> model) override
        {
            controller.setModel (model.get());
            installed.push_back (std::move (model));
        }

        void readModelCompleted (const juce::Result& result) override { results.push_back (result); }

        Controller& controller;
        std::vector<std::unique_ptr<Model>> installed;
        std::vector<juce::Result> results;
    };

    /** A document (not the open one, so nothing connects) with an OSCQuery address
        "Synth" whose server, ports and switches are all set away from the defaults. */
    class OscQueryElements : public OscQueryAddressFixture
    {
    protected:
        OscQueryElements()
        {
            server.setNamespace (R"({ "FULL_PATH": "/", "CONTENTS": { "x": { "TYPE": "i", "VALUE": [1] } } })");
            document = std::make_unique<Model> ("QEL", &controller, true);

            auto* ns = new NodeRoot ("SynthNamespace", Node::continuous, 3, &controller, true);
            document->insertNodeRoot (ns, -1);

            // The query port is asked from the server, which is why the write test builds its
            // expected attribute from server.getPort() instead of naming a number.
            synth = new OSCQueryAddress (server.getPort(), 0, "Synth", &controller, true);
            synth->setNode (ns, false);
            synth->setLocation (nullptr, false);
            synth->setAddressPart ("synth");
            synth->setEchoOnLoad (false);
            synth->setZeroconfDevice ("Manual");
            synth->getOscQueryLocation()->setOutgoingPort (9300);
            document->insertAddress (synth, -1);
        }

        // The controller must point back at the fixture's own model before the loaded ones are
        // destroyed, otherwise it would keep a pointer to a model that is gone.
        ~OscQueryElements() override
        {
            controller.setModel (model.get());
            completion.installed.clear();
            document.reset();
        }

        // Gives nullptr and a recorded failure with the parser's error when the text does not
        // parse. EXPECT is used because googletest's fatal ASSERT macros return without a value
        // and so do not compile in a function that returns one.
        std::unique_ptr<Model> readText (const juce::String& text)
        {
            auto loaded = ProjectDocumentLoader::parseDocument (text, "test");
            EXPECT_NE (loaded.document, nullptr) << loaded.error;

            if (loaded.document == nullptr)
                return nullptr;

            ReadModel reader (&controller, nullptr);
            return reader.readModelDocument (*loaded.document, "test");
        }

        /** Loads the text as the open document, as the controller thread would. */
        Model* load (const juce::String& text)
        {
            EXPECT_TRUE (file.getFile().replaceWithText (text));
            juce::ReferenceCountedObjectPtr<ReadModelOperation> operation (
                new ReadModelOperation (&controller, &creator, file.getFile().getFullPathName(), &completion,
                                        ReadModelOperation::load, ReadElementKinds::standard()));
            // The operation runs on the calling thread and the result is looked up right after it,
            // so load relies on installModel having been called by the time execute() returns. If
            // nothing was installed, the caller gets nullptr.
            operation->execute();
            return completion.installed.empty() ? nullptr : completion.installed.back().get();
        }

        std::unique_ptr<Model> document;
        OSCQueryAddress* synth = nullptr;
        TestViewContextObjectCreator creator { &controller };
        InstallingCompletion completion { controller };
        juce::TemporaryFile file { ".qel" };
    };
}

TEST_F (OscQueryElements, TheAddressIsWrittenWithItsLocationAndReadBackAsItWas)
{
    const auto text = documentText (*document, &controller);

    for (auto* expected : { "<OSCQuery_Address V=\"1\" ID=\"Synth\"", "Location=\"/QEL/Addresses/Synth/Synth_Location\"",
                            "Node=\"/QEL/Nodes/SynthNamespace\"", "OSC_AddressPart=\"synth\"", "EchoOnLoad=\"0\"",
                            "Incoming_Port=\"0\"", "ZeroconfDevice=\"Manual\"",
                            "<OSC_Query_Location V=\"2\" ID=\"Synth_Location\"", "Outgoing_IP=\"127.0.0.1\"",
                            "Outgoing_Port=\"9300\"" })
        EXPECT_TRUE (text.contains (expected)) << expected;

    EXPECT_TRUE (text.contains ("OutgoingOScQuery_Port=\"" + juce::String (server.getPort()) + "\""));

    auto read = readText (text);
    ASSERT_NE (read, nullptr);
    // Comparing the whole text also covers the attributes that the list above does not name.
    EXPECT_EQ (documentText (*read, &controller), text);

    auto* address = dynamic_cast<OSCQueryAddress*> (read->getAddress (0));
    ASSERT_NE (address, nullptr);
    auto* location = address->getOscQueryLocation();
    ASSERT_NE (location, nullptr);
    EXPECT_EQ (location->getParent(), address);
    // An address holds the lists AddressInstances and SubAddresses, and the location is the third
    // child. A location added twice would show here as a fourth.
    EXPECT_EQ (address->getNumChildren(), 3);
    EXPECT_EQ (location->getOutgoingPortValue().toString(), "9300");
    EXPECT_EQ (address->getNode(), read->getNode (0));
    EXPECT_EQ (address->getAddressPart(), "synth");
    EXPECT_FALSE (static_cast<bool> (address->getEchoOnLoadValue().getValue()));
    EXPECT_EQ (address->getConnectionThreadName(), "OSC_QUERY_THREAD_");
    EXPECT_FALSE (address->isConnectionThreadRunning()) << "a read tree is not the open document";
}

TEST_F (OscQueryElements, ALoadedAddressConnectsOnceItIsTheOpenDocument)
{
    auto* loaded = load (documentText (*document, &controller));
    ASSERT_NE (loaded, nullptr);
    ASSERT_EQ (completion.results.size(), 1u);
    EXPECT_TRUE (completion.results[0].wasOk());

    auto* address = dynamic_cast<OSCQueryAddress*> (loaded->getAddress (0));
    ASSERT_NE (address, nullptr);
    address->setMirrorOptions (fastOptions());
    ASSERT_TRUE (settle (address));
    EXPECT_TRUE (address->isConnected());
    // The document was written with no node below SynthNamespace, so "x" can only have come from
    // the server's namespace.
    EXPECT_NE (nodeAt (address->getNode(), "x"), nullptr);
}

TEST_F (OscQueryElements, OlderAddressesGetTheDefaultsAndALocationOfTheirOwn)
{
    // Without ports, service and the location element, as older writers left it.
    auto read = readText (project (modelWith ({ { "Addresses",
        R"(<OSCQuery_Address V="1" ID="Q" Creator="2" Colour="3" Trigger="1" StoreSwitch="1" Node="nullptr")"
        R"( Location="/QEL/Addresses/Q/Q_Location" OSC_AddressPart="">)"
        R"(<Composite V="1" ID="AddressInstances"/><Composite V="1" ID="SubAddresses"/></OSCQuery_Address>)" } })));
    ASSERT_NE (read, nullptr);

    auto* address = dynamic_cast<OSCQueryAddress*> (read->getAddress (0));
    ASSERT_NE (address, nullptr);
    // These are the values an address has when the attributes are absent. Echo is on by default
    // but off in the fixture, so the two tests together cover both states.
    EXPECT_EQ (address->getQueryPortValue().toString(), "5678");
    EXPECT_EQ (address->getIncomingPortValue().toString(), "1234");
    EXPECT_EQ (address->getZeroconfDeviceValue().toString(), "Manual");
    EXPECT_TRUE (static_cast<bool> (address->getEchoOnLoadValue().getValue()));

    auto* location = address->getOscQueryLocation();
    ASSERT_NE (location, nullptr);
    // The Location attribute names Q_Location but no such element follows, so the reader has to
    // make the location itself and name it after the address.
    EXPECT_EQ (location->getName(), "Q_Location");
    EXPECT_EQ (location->getParent(), address);
    EXPECT_EQ (address->getUrl(), "ws://127.0.0.1:5678");
    EXPECT_EQ (address->getColour(), 3);
}
