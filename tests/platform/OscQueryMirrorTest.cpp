/*
 * Drives the OSCQuery mirror against a test server in the same process: reading a namespace into a
 * tree, listening for values, applying pushed changes, reconnecting, and refusing bad or oversized
 * input. A typical test connects, waits for the WebSocket, lets the server send something and
 * polls the recorder, because the device works on its own threads. Where something must not
 * happen, a later message is awaited first or a short wait has to run out. Options and limits are
 * set before the device is made, as it receives them at that point.
 */
#include "OscQueryClientTestSupport.h"

#include "Platform/OscQuery/OscQueryNamespaceParser.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>

using namespace OscQueryTesting;

namespace
{
    // Twelve parameters under /a, differing in type, range notation and optional attributes; apart
    // from "b" they leave out FULL_PATH, so their address follows from their place. Later tests
    // edit this text by searching for "same", the type "i" and [7], and the node limit test counts
    // its 14 nodes, so changes here reach them.
    const char* const remoteNamespace = R"({
      "FULL_PATH": "/", "ACCESS": 0, "DESCRIPTION": "root",
      "CONTENTS": {
        "a": { "FULL_PATH": "/a", "CONTENTS": {
          "b":      { "FULL_PATH": "/a/b", "TYPE": "f", "VALUE": [0.5], "RANGE": [{ "MIN": 0, "MAX": 1 }],
                      "ACCESS": 3, "CLIPMODE": ["both"], "DESCRIPTION": "cutoff" },
          "same":   { "TYPE": "f", "VALUE": [2], "RANGE": [{ "MIN": 2, "MAX": 2 }] },
          "flag":   { "TYPE": "T", "VALUE": [true], "ACCESS": 1 },
          "count":  { "TYPE": "i", "VALUE": [7], "RANGE": [[0, 10, null]], "ACCESS": 2, "CLIPMODE": ["low"] },
          "name":   { "TYPE": "s", "VALUE": ["hello"], "RANGE": [{ "VALS": ["hello", "world"] }] },
          "go":     { "TYPE": "I", "REPETITION_FILTER": true },
          "pos":    { "TYPE": "ff", "VALUE": [0.25, 0.75], "RANGE": [{ "MIN": 0, "MAX": 1 }, { "MIN": -1, "MAX": 2 }] },
          "hsv":    { "TYPE": "fff", "VALUE": [0.1, 0.2, 0.3], "UNIT": ["color.hsv"] },
          "rgba":   { "TYPE": "ffff", "VALUE": [1, 0, 0, 1], "UNIT": ["color.rgba"], "CLIPMODE": ["wrap"] },
          "argb":   { "TYPE": "ffff", "VALUE": [1, 1, 0, 0], "UNIT": ["color.argb"] },
          "mix":    { "TYPE": "isf", "VALUE": [1, "x", 0.5] },
          "letter": { "TYPE": "c", "VALUE": ["q"], "MUTED": true }
        } }
      }
    })";

    class OscQueryMirrorTest : public MirrorFixture
    {
    protected:
        // The base class has already built the server, and the namespace must be in place before a
        // test connects.
        OscQueryMirrorTest() { server.setNamespace (remoteNamespace); }
    };

    // One row of the table below. An empty optional demands that the attribute is absent from the
    // parameter, not that it has a default.
    struct ExpectedParameter
    {
        const char* path;
        ValueType type;
        Value value;
        std::optional<Value> min, max;
        std::optional<AccessMode> access;
        BoundingMode bounding;
        const char* unit;
        bool repetitionFilter;
        bool muted;
    };
}

TEST_F (OscQueryMirrorTest, ReadsTheNamespaceWithTypesRangesUnitsAndAccess)
{
    auto& mirror = connect();
    EXPECT_EQ (mirror.getName(), "Mirror");

    auto a = findNode (mirror.getRootNode(), "/a");
    ASSERT_NE (a, nullptr);
    std::vector<std::string> children;
    for (auto& child : a->childrenCopy())
        children.push_back (child->getOscAddress());
    // The children come sorted by name, not in document order, where "b" is first.
    EXPECT_EQ (children, (std::vector<std::string> { "/a/argb", "/a/b", "/a/count", "/a/flag", "/a/go", "/a/hsv",
                                                      "/a/letter", "/a/mix", "/a/name", "/a/pos", "/a/rgba", "/a/same" }));
    EXPECT_EQ (a->getParameter(), nullptr);
    // The document gives /a no ACCESS, and the mirror must not invent one for it.
    EXPECT_FALSE (getAccessMode (*a).has_value());
    EXPECT_EQ (findNode (mirror.getRootNode(), "/a/b")->getDescription(), "cutoff");

    // How attributes map: ACCESS 1, 2 and 3 become get, set and bi; CLIPMODE "both" becomes clip,
    // and none becomes free. The array range [0, 10, null] of /a/count gives min 0 and max 10. The
    // two ranges of /a/pos, 0 to 1 and -1 to 2, are joined by component into min (0, -1) and max
    // (1, 2). /a/name has only VALS, so its min and max stay empty.
    const ExpectedParameter table[] = {
        { "/a/b",      ValueType::floating,  0.5f,                   0.0f,   1.0f,   AccessMode::bi,  BoundingMode::clip, "",            false, false },
        { "/a/same",   ValueType::floating,  2.0f,                   2.0f,   2.0f,   std::nullopt,    BoundingMode::free, "",            false, false },
        { "/a/flag",   ValueType::boolean,   true,                   {},     {},     AccessMode::get, BoundingMode::free, "",            false, false },
        { "/a/count",  ValueType::integer,   7,                      0,      10,     AccessMode::set, BoundingMode::low,  "",            false, false },
        { "/a/name",   ValueType::string,    "hello",                {},     {},     std::nullopt,    BoundingMode::free, "",            false, false },
        { "/a/go",     ValueType::impulse,   Impulse {},             {},     {},     std::nullopt,    BoundingMode::free, "",            true,  false },
        { "/a/pos",    ValueType::vec2f,     Vec2f { 0.25f, 0.75f }, Vec2f { 0, -1 }, Vec2f { 1, 2 }, std::nullopt, BoundingMode::free, "", false, false },
        { "/a/hsv",    ValueType::vec3f,     Vec3f { 0.1f, 0.2f, 0.3f }, {}, {},     std::nullopt,    BoundingMode::free, "color.hsv",   false, false },
        { "/a/rgba",   ValueType::vec4f,     Vec4f { 1, 0, 0, 1 },   {},     {},     std::nullopt,    BoundingMode::wrap, "color.rgba",  false, false },
        { "/a/argb",   ValueType::vec4f,     Vec4f { 1, 1, 0, 0 },   {},     {},     std::nullopt,    BoundingMode::free, "color.argb",  false, false },
        { "/a/mix",    ValueType::list,      Value::List { 1, "x", 0.5f }, {}, {},   std::nullopt,    BoundingMode::free, "",            false, false },
        { "/a/letter", ValueType::character, 'q',                    {},     {},     std::nullopt,    BoundingMode::free, "",            false, true },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.path);
        auto p = parameter (row.path);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getOscAddress(), row.path);
        // The parameter must lead back to the same node object that a walk through the tree finds.
        EXPECT_EQ (p->getNode(), findNode (mirror.getRootNode(), row.path));
        EXPECT_EQ (p->getValueType(), row.type);
        EXPECT_EQ (p->getValue(), row.value) << p->getValue().describe();
        EXPECT_EQ (p->getDomain().min, row.min);
        EXPECT_EQ (p->getDomain().max, row.max);
        EXPECT_EQ (getAccessMode (*p->getNode()), row.access);
        EXPECT_EQ (p->getBoundingMode(), row.bounding);
        EXPECT_EQ (p->getUnit().toString(), row.unit);
        EXPECT_EQ (p->getRepetitionFilter(), row.repetitionFilter);
        EXPECT_EQ (p->getMuted(), row.muted);
    }

    EXPECT_EQ (parameter ("/a/name")->getDomain().values, (std::vector<Value> { "hello", "world" }));
    EXPECT_TRUE (parameter ("/a/hsv")->getUnit().is ("color", "hsv"));
    EXPECT_EQ (record.warnings.size(), 0u);
}

TEST_F (OscQueryMirrorTest, HostInfoGivesTheOscPortTransportAndExtensions)
{
    server.setHostInfo (true, 9123);
    auto& mirror = connect();
    auto info = mirror.getProtocol().getHostInfo();
    EXPECT_EQ (info.name, "test server");
    EXPECT_EQ (info.oscIp, "127.0.0.1");
    EXPECT_EQ (info.oscPort, 9123);
    EXPECT_EQ (info.oscTransport, OscTransport::udp);
    EXPECT_TRUE (info.hasExtension ("LISTEN"));
    EXPECT_TRUE (info.extensions.count ("PATH_ADDED"));
}

TEST_F (OscQueryMirrorTest, AServerWithoutHostInfoStillGivesItsNamespace)
{
    // Without this document the request for the host info gets a 404, which must end in a single
    // warning and not in a failed update.
    server.removeDocument ("/?HOST_INFO");
    auto& mirror = connect();
    EXPECT_TRUE (mirror.getProtocol().getHostInfo().extensions.empty());
    EXPECT_NE (parameter ("/a/b"), nullptr);
    EXPECT_EQ (record.warningsWith ("HTTP status 404"), 1u);
}

TEST_F (OscQueryMirrorTest, UnusableUrlsAndBusyPortsThrow)
{
    // In turn: a wrong scheme, no host, no port, port zero, a port above 65535 and an unclosed
    // IPv6 bracket. The constructor itself must throw.
    for (auto* url : { "http://127.0.0.1:5678", "ws://:5678", "ws://127.0.0.1", "ws://127.0.0.1:0", "ws://127.0.0.1:99999", "ws://[::1" })
    {
        SCOPED_TRACE (url);
        EXPECT_THROW (MirrorProtocol (url, 0), Error);
    }

    // This one keeps its local port bound while it lives, so a second protocol asking for the same
    // number cannot have it.
    MirrorProtocol first (server.getUrl(), 0);
    EXPECT_THROW (MirrorProtocol (server.getUrl(), first.getLocalPort()), Error);
}

TEST_F (OscQueryMirrorTest, AnUnreachableServerFailsAtOnceWithAClearError)
{
    server.stopAccepting();
    device = makeDevice (server.getUrl());
    auto start = std::chrono::steady_clock::now();
    try
    {
        device->getProtocol().update (device->getRootNode(), 5s);
        FAIL() << "no error";
    }
    catch (const Error& e)
    {
        EXPECT_NE (std::string (e.what()).find ("cannot connect"), std::string::npos) << e.what();
    }
    // The caller allowed 5 seconds, but a refused connection is known at once and must not use
    // them up.
    EXPECT_LT (std::chrono::steady_clock::now() - start, 2s);
}

TEST_F (OscQueryMirrorTest, ASilentServerBlocksNoCallerBeyondItsTimeouts)
{
    server.setSilent (true);
    // Shorter than the 5 seconds given to update(), so the request's own time-out ends the wait,
    // and it does so with an exception.
    options.requestTimeout = 300ms;
    device = makeDevice (server.getUrl());

    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW (device->getProtocol().update (device->getRootNode(), 5s), Error);
    EXPECT_LT (std::chrono::steady_clock::now() - start, 2s);
    // The error went to the caller as an exception and must not be reported a second time as a
    // warning.
    EXPECT_EQ (record.warnings.size(), 0u);

    // With the default request time-out the caller's own wait decides, and stopping ends
    // the hanging request at once.
    options.requestTimeout = 5s;
    device = makeDevice (server.getUrl());
    start = std::chrono::steady_clock::now();
    auto pending = device->getProtocol().updateAsync (device->getRootNode());
    // The request started above is still hanging. When the caller's own 100 ms run out first,
    // update() returns false and does not throw.
    EXPECT_FALSE (device->getProtocol().update (device->getRootNode(), 100ms));
    // Destroyed before pending.get(), so that the future is ended by the stop and not by the 5
    // second request time-out.
    device.reset();
    EXPECT_LT (std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_THROW (pending.get(), Error);
}

TEST_F (OscQueryMirrorTest, UpdateNeedsTheDevicesRoot)
{
    auto& mirror = connect();
    // A node outside the device's tree. updateAsync() itself must throw, not the future that it
    // would return.
    Node stranger ("x", "/x");
    EXPECT_THROW (mirror.getProtocol().updateAsync (stranger), Error);
}

TEST_F (OscQueryMirrorTest, ListenIsSentOnlyWhenTheServerOffersIt)
{
    for (bool offered : { true, false })
    {
        SCOPED_TRACE (offered ? "LISTEN offered" : "LISTEN not offered");
        // A new server for each round starts with an empty list of received commands.
        OscQueryTestServer peer;
        peer.setNamespace (remoteNamespace);
        peer.setHostInfo (offered);
        device = makeDevice (peer.getUrl());
        ASSERT_TRUE (device->getProtocol().update (device->getRootNode(), 5s));
        ASSERT_TRUE (webSocketOpen());

        std::vector<Value> heard;
        std::mutex heardMutex;
        auto b = parameter ("/a/b");
        auto id = b->addCallback ([&] (const Value& v) { std::lock_guard<std::mutex> l (heardMutex); heard.push_back (v); });
        // A second callback on the same parameter must not send LISTEN again, and it keeps the
        // path listened to when the first one is removed.
        b->addCallback ([] (const Value&) {});

        auto listen = NamespaceParser::makeCommand ("LISTEN", "/a/b");
        auto listened = [&] { auto c = peer.getReceivedCommands(); return std::count (c.begin(), c.end(), listen) == 1; };
        // Without the extension the wait has to run out to prove that nothing was sent, so it is
        // kept short.
        EXPECT_EQ (peer.waitFor (listened, offered ? 5s : 300ms), offered);

        auto messagesBefore = record.count (&Recorder::messages, "/a/b");
        peer.sendBinary (OscQueryTestServer::makeOscMessage ("/a/b", { OscQueryTestServer::Argument::floating (0.25f) }));
        ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::messages, "/a/b") == messagesBefore + 1; }));
        EXPECT_EQ (b->getValue(), Value (0.25f));
        {
            std::lock_guard<std::mutex> l (heardMutex);
            EXPECT_EQ (heard, offered ? std::vector<Value> { 0.25f } : std::vector<Value> {});
        }

        b->removeCallback (id);
        EXPECT_EQ (b->getCallbackCount(), 1u);
        b.reset();
        // The device is gone before the commands are compared, so anything sent while it shuts
        // down would show up too.
        device.reset();
        if (offered)
            EXPECT_EQ (peer.getReceivedCommands(), std::vector<std::string> { listen }) << "IGNORE only after the last callback";
        else
            EXPECT_TRUE (peer.getReceivedCommands().empty());
    }
}

TEST_F (OscQueryMirrorTest, RemovingTheLastCallbackSendsIgnore)
{
    server.setHostInfo (true);
    connect();
    ASSERT_TRUE (webSocketOpen());
    auto b = parameter ("/a/b");
    auto id = b->addCallback ([] (const Value&) {});
    ASSERT_TRUE (server.waitFor ([&] { return commandCount ("LISTEN", "/a/b") == 1; }));
    b->removeCallback (id);
    EXPECT_TRUE (server.waitFor ([&] { return commandCount ("IGNORE", "/a/b") == 1; }));
    // An empty callback must be refused when it is added, not when a value arrives.
    EXPECT_THROW (b->addCallback (nullptr), InvalidCallbackError);
}

TEST_F (OscQueryMirrorTest, PushedChangesUpdateTheTreeAndSignal)
{
    auto& mirror = connect();
    ASSERT_TRUE (webSocketOpen());

    // This notification carries the whole node, so the value can be checked although the server
    // has no document for /a/new.
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/a/new","TYPE":"i","VALUE":[3]}})");
    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::parametersCreated, "/a/new") == 1; }));
    EXPECT_EQ (record.count (&Recorder::nodesCreated, "/a/new"), 1u);
    EXPECT_EQ (parameter ("/a/new")->getValue(), Value (3));

    // A PATH_ADDED that names only the path: the client reads the new node itself, and
    // creates the missing container on the way.
    server.setDocument ("/c/d", R"({"FULL_PATH":"/c/d","TYPE":"s","VALUE":["deep"]})");
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":"/c/d"})");
    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::parametersCreated, "/c/d") == 1; }));
    EXPECT_EQ (record.count (&Recorder::nodesCreated, "/c"), 1u);
    EXPECT_EQ (parameter ("/c/d")->getValue(), Value ("deep"));

    // The document has to be there before the rename is announced, because the client reads the
    // new path from the server.
    server.setDocument ("/e", R"({"FULL_PATH":"/e","TYPE":"T","VALUE":[false]})");
    server.sendText (R"({"COMMAND":"PATH_RENAMED","DATA":{"OLD":"/c","NEW":"/e"}})");
    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::nodesCreated, "/e") == 1; }));
    // Checked without waiting once /e has appeared, so the old branch must be taken out before the
    // new node is made.
    EXPECT_EQ (record.count (&Recorder::nodesRemoving, "/c"), 1u);
    EXPECT_EQ (record.count (&Recorder::parametersRemoving, "/c/d"), 1u);
    EXPECT_EQ (findNode (mirror.getRootNode(), "/c"), nullptr);

    auto kept = findNode (mirror.getRootNode(), "/a/b");
    server.sendText (R"({"COMMAND":"PATH_REMOVED","DATA":"/a"})");
    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::nodesRemoving, "/a") == 1; }));
    // Also checked without waiting: the nodes and parameters below /a must have been announced by
    // the time /a itself is.
    EXPECT_EQ (record.count (&Recorder::nodesRemoving, "/a/b"), 1u);
    EXPECT_EQ (record.count (&Recorder::parametersRemoving, "/a/new"), 1u);
    EXPECT_EQ (findNode (mirror.getRootNode(), "/a"), nullptr);
    EXPECT_EQ (kept->getParameter()->getValue(), Value (0.5f)) << "a node held by a caller outlives its removal";

    // Broken JSON and a path without a leading slash each give a warning. The unknown command is
    // passed over, so the count stays at 2, and none of the three may cost the connection.
    server.sendText ("{not json");
    server.sendText (R"({"COMMAND":"PATH_REMOVED","DATA":"no/slash"})");
    server.sendText (R"({"COMMAND":"SOMETHING_NEW","DATA":"/x"})");
    EXPECT_TRUE (eventually ([&] { return record.warningsWith ("unreadable notification") == 2; }));
    EXPECT_TRUE (mirror.getProtocol().isWebSocketOpen());
}

TEST_F (OscQueryMirrorTest, AStormOfPathChangedIsCoalesced)
{
    connect();
    ASSERT_TRUE (webSocketOpen());
    // Value and maximum both differ from the first reading (0.5 and 1), so the tree shows when the
    // node has been read again.
    server.setDocument ("/a/b", R"({"FULL_PATH":"/a/b","TYPE":"f","VALUE":[0.75],"RANGE":[{"MIN":0,"MAX":2}]})");

    for (int i = 0; i < 500; ++i)
        server.sendText (R"({"COMMAND":"PATH_CHANGED","DATA":"/a/b"})");
    // Sent after the storm on the same connection, so its arrival tells that the 500 notifications
    // before it were received.
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/sentinel"}})");
    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::nodesCreated, "/sentinel") == 1; }));
    ASSERT_TRUE (eventually ([&] { return parameter ("/a/b")->getValue() == Value (0.75f); }));
    EXPECT_EQ (parameter ("/a/b")->getDomain().max, Value (2.0f));
    // 500 notifications for one path may cost at most 10 requests.
    EXPECT_LE (server.getRequestCount ("/a/b"), 10);

    // Many different paths at once: one reading of the whole namespace instead.
    auto wholeBefore = server.getRequestCount ("/");
    for (int i = 0; i < 300; ++i)
        server.sendText (R"({"COMMAND":"PATH_CHANGED","DATA":"/a/p)" + std::to_string (i) + R"("})");
    ASSERT_TRUE (server.waitFor ([&] { return server.getRequestCount ("/") > wholeBefore; }));
    EXPECT_LE (server.getRequestCount ("/") - wholeBefore, 10);
    // The last of the 300 paths was not asked for by itself, which shows that the single readings
    // were given up.
    EXPECT_EQ (server.getRequestCount ("/a/p299"), 0);
}

TEST_F (OscQueryMirrorTest, ReconnectsAfterADroppedConnectionAndListensAgain)
{
    server.setHostInfo (true);
    auto& mirror = connect();
    ASSERT_TRUE (webSocketOpen());
    // Added once and not again after the drop: the client has to remember it and send LISTEN on
    // the new connection unasked.
    parameter ("/a/b")->addCallback ([] (const Value&) {});
    ASSERT_TRUE (server.waitFor ([&] { return commandCount ("LISTEN", "/a/b") == 1; }));

    // The server goes away for a while and comes back with one more node.
    server.stopAccepting();
    // Accepting stops before the connections are dropped; in the other order the client could be
    // back before the namespace has changed.
    server.dropConnections();
    ASSERT_TRUE (eventually ([&] { return record.warningsWith ("reconnecting to " + server.getUrl() + " failed") >= 2; }));
    std::string changed = remoteNamespace;
    // Replacing zero characters inserts the new entry just before "same".
    changed.replace (changed.find ("\"same\""), 0, R"("extra": { "TYPE": "i", "VALUE": [1] }, )");
    server.setNamespace (changed);
    server.resumeAccepting();

    // Exactly two sockets and two LISTEN commands: the first connection and one successful return.
    EXPECT_TRUE (server.waitFor ([&] { return server.getWebSocketsAccepted() == 2 && commandCount ("LISTEN", "/a/b") == 2; }));
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::parametersCreated, "/a/extra") == 1; }));
    EXPECT_EQ (record.count (&Recorder::nodesRemoving, "/a/b"), 0u) << "known nodes are kept";
    EXPECT_TRUE (eventually ([&] { return mirror.getProtocol().isWebSocketOpen(); }));
}

TEST_F (OscQueryMirrorTest, AServerWithoutWebSocketIsReadOnceAndNotRetried)
{
    server.setWebSocketEnabled (false);
    connect();
    EXPECT_TRUE (eventually ([&] { return record.warningsWith ("offers no WebSocket") == 1; }));
    // Succeeds when the wait runs out: the request count of "/" has to stay at the one made by
    // connect().
    EXPECT_FALSE (server.waitFor ([&] { return server.getRequestCount ("/") > 1; }, 300ms));
    EXPECT_NE (parameter ("/a/b"), nullptr);
}

TEST_F (OscQueryMirrorTest, AFrameOverTheLimitDropsTheConnectionWhichIsMadeAgain)
{
    options.limits.maxFrameBytes = 1024;
    connect();
    ASSERT_TRUE (webSocketOpen());
    // The path alone has 4096 characters, four times the frame limit set above.
    server.sendText (R"({"COMMAND":"PATH_CHANGED","DATA":")" + std::string (4096, 'x') + "\"}");
    EXPECT_TRUE (eventually ([&] { return record.warningsWith ("exceeds 1024 bytes") == 1; }));
    EXPECT_TRUE (server.waitFor ([&] { return server.getWebSocketsAccepted() == 2; }));
}

TEST_F (OscQueryMirrorTest, ValuesThatDoNotFitTheirTypeAreDroppedWithOneWarning)
{
    connect();
    ASSERT_TRUE (webSocketOpen());
    using A = OscQueryTestServer::Argument;
    // Three misfits on one path may give one warning in total, so that a server repeating itself
    // does not flood the log.
    for (int i = 0; i < 3; ++i)
        server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/b", { A::string ("loud") }));
    // /a/pos takes two floats and gets one.
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/pos", { A::floating (1) }));
    server.sendBinary (std::string ("garbage!"));
    // Sent last, so once it has arrived the bad packets before it have been dealt with. A count of
    // exactly 1 also shows that the three strings raised no message.
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/b", { A::integer (1) }));

    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::messages, "/a/b") == 1; }));
    EXPECT_EQ (parameter ("/a/b")->getValue(), Value (1.0f)) << "an int fits a float";
    EXPECT_EQ (record.warningsWith ("for /a/b does not fit its type"), 1u);
    EXPECT_EQ (record.warningsWith ("for /a/pos does not fit its type"), 1u);
    EXPECT_EQ (record.warningsWith ("dropped an OSC packet"), 1u);
    EXPECT_EQ (record.count (&Recorder::messages, "/a/pos"), 0u);
    EXPECT_EQ (parameter ("/a/pos")->getValue(), Value (Vec2f { 0.25f, 0.75f }));
}

TEST_F (OscQueryMirrorTest, AThrowingHandlerIsReportedAndTheMirrorGoesOn)
{
    auto& mirror = connect();
    ASSERT_TRUE (webSocketOpen());
    // Runs for both messages sent below, so two warnings are expected. That /a/count still gets
    // its value shows that the first exception did not end the receiving thread's work.
    auto connection = mirror.onMessage.connect ([] (Parameter&) { throw std::runtime_error ("bad type"); });
    parameter ("/a/b")->addCallback ([] (const Value&) { throw std::runtime_error ("callback failed"); });

    using A = OscQueryTestServer::Argument;
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/b", { A::floating (0.1f) }));
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/count", { A::integer (4) }));
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::messages, "/a/count") == 1; }));
    EXPECT_EQ (record.warningsWith ("a handler threw: bad type"), 2u);
    EXPECT_EQ (parameter ("/a/count")->getValue(), Value (4));
    connection.disconnect();
}

TEST_F (OscQueryMirrorTest, ValuesForUnknownPathsAreUnhandledMessages)
{
    connect();
    ASSERT_TRUE (webSocketOpen());
    using A = OscQueryTestServer::Argument;
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/nowhere", { A::integer (5) }));
    // /a exists but is a container without a parameter, so its message is unhandled as well. Two
    // arguments become a list.
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a", { A::integer (1), A::string ("two") }));
    // The pattern is not matched against the children of /a, but passed on as it is; a message
    // without arguments becomes an impulse.
    server.sendBinary (OscQueryTestServer::makeOscMessage ("/a/*", {}));
    ASSERT_TRUE (eventually ([&] { return record.getUnhandled().size() == 3; }));
    auto unhandled = record.getUnhandled();
    EXPECT_EQ (unhandled[0], (std::pair<std::string, Value> { "/nowhere", 5 }));
    EXPECT_EQ (unhandled[1], (std::pair<std::string, Value> { "/a", Value::List { 1, "two" } }));
    EXPECT_EQ (unhandled[2], (std::pair<std::string, Value> { "/a/*", Impulse {} }));
}

TEST_F (OscQueryMirrorTest, ValuesArriveOnTheLocalOscPort)
{
    auto& mirror = connect();
    boost::asio::io_context ioc;
    boost::asio::ip::udp::socket socket (ioc, boost::asio::ip::udp::v4());
    auto packet = OscQueryTestServer::makeOscMessage ("/a/count", { OscQueryTestServer::Argument::integer (9) });
    // Goes by UDP straight to the port that the system chose for the mirror, so this path works
    // without waiting for the WebSocket.
    socket.send_to (boost::asio::buffer (packet),
                    { boost::asio::ip::make_address ("127.0.0.1"), mirror.getProtocol().getLocalPort() });
    EXPECT_TRUE (eventually ([&] { return record.count (&Recorder::messages, "/a/count") == 1; }));
    EXPECT_EQ (parameter ("/a/count")->getValue(), Value (9));
}

TEST_F (OscQueryMirrorTest, StopEndsEveryThreadPromptlyAndIsFinal)
{
    auto& mirror = connect();
    ASSERT_TRUE (webSocketOpen());
    auto start = std::chrono::steady_clock::now();
    mirror.getProtocol().stop();
    // Stopping twice must be harmless, and both calls share the 500 ms below.
    mirror.getProtocol().stop();
    EXPECT_LT (std::chrono::steady_clock::now() - start, 500ms);
    EXPECT_FALSE (mirror.getProtocol().isWebSocketOpen());
    // After a stop the protocol cannot be used again: update() throws at once and does not
    // reconnect.
    EXPECT_THROW (mirror.getProtocol().update (mirror.getRootNode(), 1s), Error);
    EXPECT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 0; }));
}

//==============================================================================
namespace
{
    // One document that must be refused: the body sent as the namespace, a piece of the expected
    // error text and the limits that the device gets.
    struct BadDocument
    {
        const char* name;
        std::string body;
        const char* error;
        Limits limits;
    };

    // Wraps a parameter in containers, each with one child "n". nested (2) gives the root, a child
    // and the parameter two levels below the root, so the argument is the depth of the deepest
    // node.
    std::string nested (int levels)
    {
        std::string s = "{\"TYPE\":\"f\"}";
        for (int i = 0; i < levels; ++i)
            s = "{\"CONTENTS\":{\"n\":" + s + "}}";
        return s;
    }

    // Low limits let short documents cross them. The 30 empty nodes take only some hundred bytes,
    // well under 2048, so it is the node limit that stops them.
    Limits small()
    {
        Limits l;
        l.maxBodyBytes = 2048;
        l.maxNodes = 20;
        return l;
    }
}

TEST_F (OscQueryMirrorTest, HostileNamespacesFailWithAClearError)
{
    std::string manyNodes = "{\"CONTENTS\":{";
    for (int i = 0; i < 30; ++i)
        manyNodes += (i > 0 ? "," : "") + std::string ("\"n") + std::to_string (i) + "\":{}";
    manyNodes += "}}";

    // The 200000 open brackets must be stopped by a depth check, since a parser that calls itself
    // for each one could run out of stack. The huge body has 17 MB against a limit of 16 * 1024 *
    // 1024 = 16777216 bytes.
    const BadDocument table[] = {
        { "not JSON",              "{\"CONTENTS\": {",                                   "not valid JSON",        {} },
        { "not an object",         "[1, 2, 3]",                                          "not a JSON object",     {} },
        { "empty body",            "",                                                   "not valid JSON",        {} },
        { "deep brackets",         std::string (200000, '['),                            "nested deeper",         {} },
        { "nodes too deep",        nested (65),                                          "deeper than 64 levels", {} },
        { "too many nodes",        manyNodes,                                            "more than 20 nodes",    small() },
        { "body over the limit",   "{\"DESCRIPTION\":\"" + std::string (4096, 'x') + "\"}", "exceeds the limit of 2048 bytes", small() },
        { "huge body",             "{\"DESCRIPTION\":\"" + std::string (17 * 1024 * 1024, 'x') + "\"}", "exceeds the limit of 16777216 bytes", {} },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.name);
        server.setNamespace (row.body);
        options.limits = row.limits;
        device = makeDevice (server.getUrl());
        try
        {
            device->getProtocol().update (device->getRootNode(), 5s);
            ADD_FAILURE() << "no error";
        }
        catch (const Error& e)
        {
            EXPECT_NE (std::string (e.what()).find (row.error), std::string::npos) << e.what();
        }
        // A refused document must leave nothing half built: the root is still without children.
        EXPECT_TRUE (device->getRootNode().childrenCopy().empty());
        device.reset();
    }

    // The greatest depth that is allowed; together with the row of 65 levels it pins the limit
    // from both sides.
    server.setNamespace (nested (64));
    options.limits = {};
    connect();
}

TEST_F (OscQueryMirrorTest, ARefreshDoesNotReannounceKnownNodes)
{
    connect();
    auto created = record.get (&Recorder::nodesCreated).size();
    ASSERT_TRUE (device->getProtocol().update (device->getRootNode(), 5s));
    // Reading an unchanged namespace again must find the existing nodes and signal none of them as
    // new.
    EXPECT_EQ (record.get (&Recorder::nodesCreated).size(), created);

    // A parameter whose type changed is replaced.
    std::string changed = remoteNamespace;
    // The search finds the first "i" type, which is that of /a/count; the text replaced is 11
    // characters long. The value has to change along with it to fit a string.
    changed.replace (changed.find ("\"TYPE\": \"i\""), 11, "\"TYPE\": \"s\"");
    changed.replace (changed.find ("[7]"), 3, "[\"seven\"]");
    server.setNamespace (changed);
    // Held across the refresh to show that the old parameter is replaced and not altered: it still
    // has 7 at the end.
    auto before = parameter ("/a/count");
    ASSERT_TRUE (device->getProtocol().update (device->getRootNode(), 5s));
    EXPECT_EQ (record.count (&Recorder::parametersRemoving, "/a/count"), 1u);
    // One creation from the first reading and one from the replacement.
    EXPECT_EQ (record.count (&Recorder::parametersCreated, "/a/count"), 2u);
    EXPECT_EQ (parameter ("/a/count")->getValue(), Value ("seven"));
    EXPECT_EQ (before->getValue(), Value (7));
}

TEST_F (OscQueryMirrorTest, PushedNodesStopAtTheNodeLimit)
{
    options.limits.maxNodes = 20;
    auto& mirror = connect(); // the root, /a and its 12 parameters: 14 nodes
    ASSERT_TRUE (webSocketOpen());
    // With 14 of 20 nodes in use six more fit: /more0 to /more5 are added, and the other four are
    // left out with a single warning.
    for (int i = 0; i < 10; ++i)
        server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/more)" + std::to_string (i) + R"(","TYPE":"i"}})");
    // Removing a node must free its place in the count, or /last could not be added.
    server.sendText (R"({"COMMAND":"PATH_REMOVED","DATA":"/more0"})");
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/last","TYPE":"i"}})");

    ASSERT_TRUE (eventually ([&] { return record.count (&Recorder::nodesCreated, "/last") == 1; }));
    EXPECT_EQ (record.warningsWith ("further nodes are left out"), 1u);
    EXPECT_EQ (mirror.getRootNode().childrenCopy().size(), 1u + 5u + 1u) << "/a, /more1 to /more5 and /last";
}

TEST_F (OscQueryMirrorTest, ReconnectionAttemptsBackOff)
{
    connect(); // reconnect delays: 20 ms doubling to 200 ms
    ASSERT_TRUE (webSocketOpen());
    server.stopAccepting();
    server.dropConnections();

    auto failures = [&] { return record.warningsWith ("reconnecting to " + server.getUrl() + " failed"); };
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE (eventually ([&] { return failures() >= 5; }));
    // The five delays add up to 500 ms. The bound is a little lower because the clock starts after
    // the drop, when part of the first delay may have passed.
    EXPECT_GE (std::chrono::steady_clock::now() - start, 450ms) << "20 + 40 + 80 + 160 + 200 ms at least";

    server.resumeAccepting();
    // After several failures the longest delay is 200 ms, so the client must still be trying and
    // return soon.
    EXPECT_TRUE (server.waitFor ([&] { return server.getWebSocketsAccepted() == 2; }));
}
