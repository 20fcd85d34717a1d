/*
 * Runs the address against a separate server process instead of the in-process test server, and
 * takes one connection through a full round trip. The server's tree is learnt and compared row by
 * row, a value is sent from the model to the server's OSC port, and the server's printed log
 * proves its arrival. A second query then reads the value back before the connection is undone.
 * The environment supplies the ports and the log; without them the test is skipped.
 */
#include "support/OscQueryAddressFixture.h"
#include "support/TypeTagRanges.h"

#include "Model/Addresses/OscQueryRemoteTree.h"

#include <cstdlib>

// Runs from tests/interop/run-oscquery-npm-interop.sh, which starts a server made with the
// npm "oscquery" package (tests/interop/oscquery-npm-server.js) and names it in
// QEL_OSCQUERY_NPM_SERVER as "http port,osc port" and its output in
// QEL_OSCQUERY_NPM_SERVER_LOG.
namespace
{
    class OscQueryNpmServerInterop : public OscQueryAddressFixture
    {
    protected:
        void SetUp() override
        {
            auto* server = std::getenv ("QEL_OSCQUERY_NPM_SERVER");
            auto* log = std::getenv ("QEL_OSCQUERY_NPM_SERVER_LOG");

            // Skipping in SetUp also keeps the test body from running, so the ports and the log
            // file are never used unset.
            if (server == nullptr || log == nullptr)
                GTEST_SKIP() << "needs the npm oscquery server of tests/interop (ctest runs it as OscQueryInteropWithNpmOscQueryServer)";

            // A value of "8000,9000", for example, gives 8000 for HTTP and 9000 for OSC.
            auto fields = juce::StringArray::fromTokens (server, ",", {});
            httpPort = fields[0].getIntValue();
            oscPort = fields[1].getIntValue();
            serverLog = juce::File (log);
        }

        bool serverPrinted (const juce::String& line) const
        {
            // The file is read anew on every call, so polling sees lines the server has added
            // meanwhile. The whole line must match, not a part of it.
            return juce::StringArray::fromLines (serverLog.loadFileAsString()).contains (line);
        }

        /** What the mirror holds for a remote path, and what learning is told of it. */
        struct Remote
        {
            juce::String value;
            juce::Array<juce::var> recordValues;
        };

        // An unknown path gives an empty result, so the caller's comparisons fail with a message
        // instead of a null parameter being used.
        Remote remote (OSCQueryAddress* address, const std::string& path) const
        {
            auto parameter = address->findRemoteParameter (path);

            if (parameter == nullptr)
                return {};

            // Uses the same description that learning works from, which lets a test compare what
            // the mirror holds with what is handed on.
            const auto record = OscQueryRemoteTree::describeNode (std::nullopt, parameter.get());
            return { juce::String (parameter->getValue().describe()), record.values };
        }

        int httpPort = 0, oscPort = 0;
        juce::File serverLog;
    };
}

TEST_F (OscQueryNpmServerInterop, LearnsTheServersTreeAndSendsToItsOscPort)
{
    auto* address = makeAddress (httpPort, 5000);
    // The port is set between making the address and performing its command, so the location
    // already points at the OSC port when the address is added. HTTP queries and OSC messages go
    // to different ports here.
    address->getOscQueryLocation()->setOutgoingPort (oscPort);
    commands.back()->perform();
    ASSERT_TRUE (connectAndLearn (address));

    // Each row pairs a remote path with the learnt form. The boolean "gate" is only readable on
    // the server and so gets direction 2, while the colour keeps four floats but asks for the
    // colour control.
    const struct Row
    {
        const char* path;
        const char* types;
        int direction;
        int controlType;
        const char* ranges;  // empty: not checked
        const char* value;
    } table[] = {
        { "rack/synth/filter/cutoff",    "f",    3, Node::horizontalSlider, "0.0..1.0",                               "0.5" },
        { "rack/synth/envelope/attack",  "i",    3, Node::horizontalSlider, "0.0..100.0",                                "10" },
        { "rack/synth/oscillator/wave",  "s",    3, Node::horizontalSlider, "",                                       "\"saw\"" },
        { "rack/synth/mixer/levels",     "ffff", 3, Node::horizontalSlider, "0.0..1.0, 0.0..1.0, -1.0..1.0, 0.0..10.0", "(0.5, 0.5, 0, 2)" },
        { "rack/synth/look/colour",      "ffff", 3, Node::colourRgbA,       "",                                       "(255, 128, 0, 255)" },
        { "rack/synth/voice/gate",       "B",    2, Node::horizontalSlider, "",                                       "true" },
    };

    auto* root = address->getNode();

    for (auto& row : table)
    {
        SCOPED_TRACE (row.path);
        auto* node = nodeAt (root, row.path);
        ASSERT_NE (node, nullptr);
        ASSERT_EQ (node->getNumTypeTagStrings(), 1);
        auto* tts = node->getTypeTagString (0);
        EXPECT_EQ (tts->getTypeString(), row.types);
        EXPECT_EQ (node->getMessageDirection(), row.direction);
        EXPECT_EQ (static_cast<int> (node->getControlTypeValue().getValue()), row.controlType);

        if (juce::String (row.ranges).isNotEmpty())
            EXPECT_EQ (describeRanges (tts), juce::String (row.ranges));

        const auto path = "/" + juce::String (row.path);
        EXPECT_NE (sourceInstance (address, path, row.types), nullptr);

        // The mirror holds the server's value, and learning is told of it.
        const auto held = remote (address, path.toStdString());
        EXPECT_EQ (held.value, juce::String (row.value));
        // One value per type letter: four for "ffff", one for "f". An element lost between the
        // mirror and the record would show here.
        EXPECT_EQ (held.recordValues.size(), juce::String (row.types).length());
    }

    auto wave = address->findRemoteParameter ("/rack/synth/oscillator/wave");
    ASSERT_NE (wave, nullptr);
    // A list of allowed values arrives as a domain, with the server's order kept.
    EXPECT_EQ (wave->getDomain().values, (std::vector<OscQuery::Value> { "sine", "saw", "square" }));

    // Nothing the server wrote was refused.
    for (auto& line : takeConsole())
        EXPECT_FALSE (line.contains ("does not match") || line.contains ("RANGE")) << line;

    // A value the model sends reaches the server's application on its OSC port.
    auto* destination = checker.findAddressInstance ("/rack/synth/filter/cutoff", "f", AddressInstance::destinationSide,
                                                     address->getLocation());
    ASSERT_NE (destination, nullptr);

    {
        // The model lock covers both steps, so nothing else that takes it can change the value
        // between setting and sending. The block releases it before the polling below, which may
        // take a while.
        const juce::ScopedLock ml (controller.getModelLock());
        destination->getTypeTagInstance (0)->setMessageValue (0.25);
        destination->send (1);
    }

    // 0.25 is exact as a float, so the server prints it without rounding digits and the line can
    // be matched as text.
    ASSERT_TRUE (waitUntil ([&] { return serverPrinted ("RECEIVED /rack/synth/filter/cutoff f 0.25"); }));

    // The server's application took the value; a new query reads it.
    address->triggerQuery();
    // Waits for the new query to finish; before that the mirror could still hold the starting
    // value 0.5.
    ASSERT_TRUE (connectAndLearn (address));
    const auto after = remote (address, "/rack/synth/filter/cutoff");
    EXPECT_EQ (after.value, "0.25");
    ASSERT_EQ (after.recordValues.size(), 1);
    EXPECT_EQ (static_cast<double> (after.recordValues[0]), 0.25);

    // Undoes the add, which must also end the connection once the pending work has settled.
    commands.back()->undo();
    ASSERT_TRUE (settle (address));
    EXPECT_FALSE (address->isConnected());
}
