/*
 * Mirrors an independent OSCQuery server whose URL comes from the environment; without it the test
 * is skipped. The first reading is checked for host info, values, domains, units and access, then
 * changes pushed over the WebSocket are awaited. Removing the callback at the end makes the server
 * drop the connection, which tests the client's return.
 */
#include "OscQueryClientTestSupport.h"

#include <cstdlib>

using namespace OscQueryTesting;

// Runs from tests/interop/run-oscquery-interop.sh, which starts the Node.js server and
// names it in QEL_OSCQUERY_INTEROP_URL.
class OscQueryInterop : public MirrorFixture
{
protected:
    void SetUp() override
    {
        auto* url = std::getenv ("QEL_OSCQUERY_INTEROP_URL");
        // A skip in SetUp() keeps the test body from running, so serverUrl is always set there.
        if (url == nullptr)
            GTEST_SKIP() << "needs the Node.js server of tests/interop (ctest runs it as OscQueryInteropWithNodeServer)";
        serverUrl = url;
    }

    std::string serverUrl;
};

TEST_F (OscQueryInterop, MirrorsAnIndependentServerAndFollowsIt)
{
    device = makeDevice (serverUrl);
    ASSERT_TRUE (device->getProtocol().update (device->getRootNode(), 5s));

    auto info = device->getProtocol().getHostInfo();
    EXPECT_EQ (info.name, "node interop server");
    EXPECT_EQ (info.oscPort, 9999);
    EXPECT_TRUE (info.hasExtension ("LISTEN"));

    auto cutoff = parameter ("/synth/cutoff");
    ASSERT_NE (cutoff, nullptr);
    EXPECT_EQ (cutoff->getValue(), Value (0.5f));
    EXPECT_EQ (cutoff->getDomain().max, Value (1.0f));
    EXPECT_EQ (cutoff->getBoundingMode(), BoundingMode::clip);
    EXPECT_TRUE (parameter ("/synth/colour")->getUnit().is ("color", "rgba"));
    EXPECT_EQ (parameter ("/synth/mode")->getDomain().values, (std::vector<Value> { "sine", "saw" }));
    EXPECT_EQ (getAccessMode (*findNode (device->getRootNode(), "/synth/mode")), AccessMode::get);

    ASSERT_TRUE (webSocketOpen());
    std::mutex heardMutex;
    std::vector<Value> heard;
    // The callback may run on another thread than the test, hence the lock around the list.
    auto id = cutoff->addCallback ([&] (const Value& v) { std::lock_guard<std::mutex> l (heardMutex); heard.push_back (v); });

    // The whole list is compared, so a stray value before 0.75 would keep this from holding.
    EXPECT_TRUE (eventually ([&] { std::lock_guard<std::mutex> l (heardMutex); return heard == std::vector<Value> { 0.75f }; }));
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::parametersCreated, "/synth/extra") == 1; }));
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::nodesRemoving, "/synth/old") == 1; }));

    // The server drops the connection when told to IGNORE; the client comes back.
    cutoff->removeCallback (id);
    // This node shows that the namespace was read again after the reconnection, so the next two
    // checks describe the refreshed tree: the removed node stayed away and the added one was kept.
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::nodesCreated, "/reconnected") == 1; }));
    EXPECT_EQ (findNode (device->getRootNode(), "/synth/old"), nullptr);
    EXPECT_NE (parameter ("/synth/extra"), nullptr);
}
