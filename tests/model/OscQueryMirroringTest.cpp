/*
 * Checks how a remote namespace served by OscQueryTestServer becomes local nodes, type tags and
 * address instances, and how values then flow in. Data passes through two stages: the mirror reads
 * the server's JSON and messages, and the node tree is built later, when the test thread drains
 * the controller's work. Tests therefore wait for the mirror or the server first and drain before
 * looking at nodes. Since messages are handled in order, a marker message sent last tells when
 * earlier ones are done, which makes exact comparisons of records and warnings possible.
 */
#include "support/OscQueryAddressFixture.h"

#include "Program/NodeTreeBuilder.h"

#include <thread>

namespace
{
    // The shared sample tree. The entries differ in what they exercise: scalar and vector ranges,
    // a boolean, a valueless trigger, a colour given as text, and "mix", whose several types make
    // it a list. ACCESS is a bit set in which 1 is readable, 2 writable and 3 both.
    const char* const remoteNamespace = R"({ "FULL_PATH": "/", "CONTENTS": {
        "a": { "CONTENTS": {
          "b":    { "TYPE": "f", "VALUE": [0.5], "RANGE": [{ "MIN": 0, "MAX": 1 }], "ACCESS": 3 },
          "flag": { "TYPE": "T", "VALUE": [true], "ACCESS": 1 },
          "go":   { "TYPE": "I", "ACCESS": 2 },
          "levels": { "TYPE": "ffff", "VALUE": [0.5, 0.5, 0, 2], "ACCESS": 3,
                      "RANGE": [{ "MIN": 0, "MAX": 1 }, { "MIN": 0, "MAX": 1 }, { "MIN": -1, "MAX": 1 }, { "MIN": 0, "MAX": 10 }] },
          "tint": { "TYPE": "r", "VALUE": ["#FF8000FF"], "ACCESS": 3 },
          "mix":  { "TYPE": "isf", "VALUE": [1, "x", 0.5] } } } } })";

    std::string oscMessage (const std::string& path, const std::vector<OscQueryTestServer::Argument>& arguments)
    {
        return OscQueryTestServer::makeOscMessage (path, arguments);
    }

    /** Records nodeAdded calls and the thread each came on. */
    struct NodeAddedSpy final : public Controller::Listener
    {
        // Locked because the call could come on another thread if the building were done in the
        // wrong place; the recorded thread ids are what reveals that.
        void nodeAdded (Node* node, const juce::Array<Address*>&) override
        {
            const std::lock_guard<std::mutex> l (mutex);
            names.add (node != nullptr ? node->getName() : juce::String ("null"));
            threads.push_back (std::this_thread::get_id());
        }

        std::mutex mutex;
        juce::StringArray names;
        std::vector<std::thread::id> threads;
    };

    class OscQueryMirroringTest : public OscQueryAddressFixture
    {
    protected:
        OscQueryMirroringTest()
        {
            // The server's content is in place before a test makes an address, so the first query
            // already finds this tree.
            server.setNamespace (remoteNamespace);
            server.setHostInfo (true);
        }

        /** Connected, learnt and listening for /a/b. */
        OSCQueryAddress* connectListening()
        {
            auto* address = addAddress (server.getPort());
            // EXPECT is used because the fatal ASSERT macros return without a value and cannot
            // stand in a function that returns a pointer. A failed step is reported and the test
            // goes on.
            EXPECT_TRUE (connectAndLearn (address));
            EXPECT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 1; }));
            return address;
        }

        /** Sends a value for a path nobody has; the mirror handles messages in order, so
            once its record is listed everything sent before it has been handled. */
        void sendMarkerAndWait()
        {
            server.sendBinary (oscMessage ("/marker", { OscQueryTestServer::Argument::integer (1) }));
            // A timeout here ends just this helper; the calling test continues with its own
            // checks.
            ASSERT_TRUE (waitUntil ([&]
            {
                // Records reach the owner through the GUI queue, so each poll has to run it. They
                // are looked at but not removed, which lets takeRecordTexts return them
                // afterwards, the marker included.
                controller.processGuiQueue (1.0e9);

                for (auto& r : owner.monitorRecords)
                    if (r.strings->addressPattern == "/marker")
                        return true;

                return false;
            }));
        }

        /** The monitor records as "direction address types values source", taken away. */
        juce::StringArray takeRecordTexts()
        {
            // One line per record, for example "1 /a/b f 0.75 OSCQueryAddress_Location", so a
            // whole sequence can be compared at once, order and count included. Direction 1 is a
            // received message and 2 a sent one.
            juce::StringArray texts;

            for (auto& r : takeRecords())
                texts.add (juce::String (static_cast<int> (r.direction)) + " " + r.strings->addressPattern + " "
                           + r.strings->typeTags + " " + r.strings->values + " " + r.strings->source);

            return texts;
        }
    };
}

TEST_F (OscQueryMirroringTest, EveryRemoteParameterIsLearntBelowTheAddressesOwnNamespace)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));

    auto* root = address->getNode();
    EXPECT_EQ (model->getNumNodes(), 1) << "no namespace of its own is made for the location";

    // Directions are seen from this side, so they mirror the server's ACCESS: "flag" can be read
    // there (1) and becomes 2 here, "go" can be written there (2) and becomes 1, and 3 stays 3.
    // Types are the learnt letters: T turns into "B", and the colour type r into four floats.
    const struct Row
    {
        const char* path;
        const char* types;
        int direction;
    } table[] = {
        { "a/b",    "f", 3 },
        { "a/flag", "B", 2 },
        { "a/go",   "I", 1 },
        { "a/levels", "ffff", 3 },
        { "a/tint", "ffff", 3 },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.path);
        auto* node = nodeAt (root, row.path);
        ASSERT_NE (node, nullptr);
        ASSERT_EQ (node->getNumTypeTagStrings(), 1);
        EXPECT_EQ (node->getTypeTagString (0)->getTypeString(), row.types);
        EXPECT_EQ (node->getMessageDirection(), row.direction);

        // The rows hold paths relative to the address's node, as nodeAt takes them; an instance is
        // looked up by its full OSC address, hence the added slash.
        EXPECT_NE (sourceInstance (address, "/" + juce::String (row.path), row.types), nullptr);
    }

    // The float's range is the remote domain.
    auto* cutoff = nodeAt (root, "a/b")->getTypeTagString (0)->getTypeTag (0);
    EXPECT_EQ (static_cast<double> (cutoff->getRangeFromValue().getValue()), 0.0);
    EXPECT_EQ (static_cast<double> (cutoff->getRangeToValue().getValue()), 1.0);

    // Each float of the vector has its own range from the server.
    auto* levels = nodeAt (root, "a/levels")->getTypeTagString (0);
    const std::pair<double, double> ranges[] = { { 0.0, 1.0 }, { 0.0, 1.0 }, { -1.0, 1.0 }, { 0.0, 10.0 } };

    for (int k = 0; k < 4; ++k)
    {
        // Element 2, for example, must run from -1 to 1 and element 3 from 0 to 10; a range taken
        // from the first element for all of them would fail there.
        SCOPED_TRACE (k);
        auto* tag = levels->getTypeTag (k);
        EXPECT_EQ (static_cast<double> (tag->getRangeFromValue().getValue()), ranges[k].first);
        EXPECT_EQ (static_cast<double> (tag->getRangeToValue().getValue()), ranges[k].second);
        EXPECT_TRUE (static_cast<bool> (tag->getUseRangesValue().getValue()));
    }

    // A colour written as text is read as its four bytes and learnt as a colour.
    EXPECT_EQ (address->findRemoteParameter ("/a/tint")->getValue().describe(), OscQuery::Value (OscQuery::Vec4f { 255, 128, 0, 255 }).describe());
    EXPECT_EQ (static_cast<int> (nodeAt (root, "a/tint")->getControlTypeValue().getValue()), Node::colourRgbA);

    // A list has no type letters: not learnt.
    EXPECT_EQ (nodeAt (root, "a/mix"), nullptr);

    // What was learnt stays when the connection ends.
    address->getConnectedValue().setValue (false);
    ASSERT_TRUE (settle (address));
    EXPECT_NE (nodeAt (root, "a/b"), nullptr);
}

TEST_F (OscQueryMirroringTest, TheTreeIsBuiltOnTheControllerThreadAndAnnouncedOnce)
{
    auto* address = makeAddress (server.getPort());
    commands.back()->perform();
    // Registered after the command has been performed, so announcements made while adding the
    // address itself are not among the names.
    NodeAddedSpy spy;
    controller.addListener (&spy);

    // Waits for the network side without draining. The address can thus be connected while its
    // nodes are still missing, which is the state checked next.
    ASSERT_TRUE (address->waitUntilIdle (waitMs));
    ASSERT_TRUE (address->isConnected());
    EXPECT_EQ (nodeAt (address->getNode(), "a"), nullptr) << "nothing is built before the controller thread runs";

    // The test thread acts as the controller thread: the pending build runs inside this call.
    drain();
    EXPECT_NE (nodeAt (address->getNode(), "a/b"), nullptr);

    {
        // The block ends the lock before the next drain. That drain calls nodeAdded on this same
        // thread, and std::mutex must not be locked twice by one thread.
        const std::lock_guard<std::mutex> l (spy.mutex);
        // One call for the topmost node stands for the whole subtree; "a" and its children are not
        // announced one by one.
        EXPECT_EQ (spy.names, juce::StringArray ("OSCQueryAddressNamespace"));
        ASSERT_EQ (spy.threads.size(), 1u);
        EXPECT_EQ (spy.threads[0], std::this_thread::get_id());
    }

    // A node the server adds later is built the same way and announced by itself.
    ASSERT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 1; }));
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/a/extra","TYPE":"i","VALUE":[2],"ACCESS":3}})");
    // The poll must drain as well, because the new node appears in the tree only when the build
    // runs here.
    ASSERT_TRUE (waitUntil ([&] { drain(); return nodeAt (address->getNode(), "a/extra") != nullptr; }));

    {
        const std::lock_guard<std::mutex> l (spy.mutex);
        EXPECT_TRUE (spy.names.contains ("extra"));

        for (auto& id : spy.threads)
            EXPECT_EQ (id, std::this_thread::get_id());
    }

    controller.removeListener (&spy);
}

TEST_F (OscQueryMirroringTest, RemoteValuesAreListedOnceAndRoutedByTheServersListenAnswer)
{
    // With LISTEN the value comes through the parameter's callback and only sets the
    // instance; without it the mirror's message signal routes it as received, so it is
    // passed on (here: echoed by the address's destination side).
    for (const bool listen : { true, false })
    {
        SCOPED_TRACE (listen ? "LISTEN" : "no LISTEN");
        // Set before the address is made, so that its connection meets a server with or without
        // LISTEN support.
        server.setHostInfo (listen);
        auto* address = addAddress (server.getPort());
        ASSERT_TRUE (connectAndLearn (address));
        ASSERT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 1; }));

        // The value may be sent only once the server has the request for /a/b; earlier, the
        // message could overtake the subscription under test.
        if (listen)
            ASSERT_TRUE (server.waitFor ([&] { return commandCount (server, "LISTEN", "/a/b") == 1; }));

        // Clears what connecting has logged, so the expected list can begin with the value sent
        // next.
        takeRecords();
        server.sendBinary (oscMessage ("/a/b", { OscQueryTestServer::Argument::floating (0.75f) }));
        sendMarkerAndWait();

        // 0.75 is exact in binary, so the float sent and the double read back compare equal
        // without a tolerance.
        EXPECT_EQ (static_cast<double> (firstMessageValue (sourceInstance (address, "/a/b", "f"))), 0.75);

        juce::StringArray expected { "1 /a/b f 0.75 OSCQueryAddress_Location" };

        // Without LISTEN the routed value leaves again through the destination side, giving a sent
        // record between the received one and the marker. With LISTEN a record here would mean the
        // value was echoed to the server.
        if (! listen)
            expected.add ("2 /a/b f 0.75 OSCQueryAddress_Location");

        expected.add ("1 /marker i 1 OSCQueryAddress_Location");
        EXPECT_EQ (takeRecordTexts(), expected);

        // Undoing the add removes this pass's address, and the wait for zero sockets keeps the old
        // connection from counting in the next pass.
        commands.back()->undo();
        ASSERT_TRUE (settle (address));
        ASSERT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 0; }));
        server.getReceivedCommands();
    }
}

TEST_F (OscQueryMirroringTest, ValuesOfTheWrongTypeAreDroppedWithOneWarning)
{
    auto* address = connectListening();
    ASSERT_TRUE (server.waitFor ([&] { return commandCount (server, "LISTEN", "/a/b") == 1; }));
    // Takes away the lines written while connecting, so the count below starts with the two bad
    // messages.
    takeConsole();

    const auto before = firstMessageValue (sourceInstance (address, "/a/b", "f"));
    // The texts differ, so a single warning for both shows that it is limited by parameter and not
    // by message content.
    server.sendBinary (oscMessage ("/a/b", { OscQueryTestServer::Argument::string ("loud") }));
    server.sendBinary (oscMessage ("/a/b", { OscQueryTestServer::Argument::string ("louder") }));
    sendMarkerAndWait();

    EXPECT_EQ (firstMessageValue (sourceInstance (address, "/a/b", "f")), before);

    int warnings = 0;

    for (auto& line : takeConsole())
        if (line.startsWith ("1 ") && line.contains ("/a/b"))
            ++warnings;

    EXPECT_EQ (warnings, 1);
    EXPECT_TRUE (address->isConnected());
}

TEST_F (OscQueryMirroringTest, EachParameterGetsOneValueCallbackWhateverTheServerRepeats)
{
    auto* address = connectListening();

    // A new node: the mirror announces the node and then its parameter.
    server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/a/extra","TYPE":"i","VALUE":[2]}})");
    // No drain is needed in this poll: the question goes to the mirror's parameters and not to the
    // node tree.
    ASSERT_TRUE (waitUntil ([&] { return address->findRemoteParameter ("/a/extra") != nullptr; }));
    EXPECT_EQ (address->findRemoteParameter ("/a/extra")->getCallbackCount(), 1u);

    // Known nodes again and again, and a reconnection that reads the namespace anew.
    for (int i = 0; i < 20; ++i)
    {
        // Each round sends one PATH_ADDED and one PATH_CHANGED for a known node, 40 messages in
        // all. If each added a callback, a single value would later be handled many times over.
        server.sendText (R"({"COMMAND":"PATH_ADDED","DATA":{"FULL_PATH":"/a/b","TYPE":"f","VALUE":[0.5]}})");
        server.sendText (R"({"COMMAND":"PATH_CHANGED","DATA":"/a/b"})");
    }

    server.dropConnections();
    // Both counts run on from the first connection, so 2 means one reconnection and a second
    // LISTEN for /a/b sent after it.
    ASSERT_TRUE (server.waitFor ([&] { return server.getWebSocketsAccepted() == 2; }));
    ASSERT_TRUE (server.waitFor ([&] { return commandCount (server, "LISTEN", "/a/b") == 2; }));

    for (auto* path : { "/a/b", "/a/flag", "/a/go" })
    {
        SCOPED_TRACE (path);
        auto parameter = address->findRemoteParameter (path);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getCallbackCount(), 1u);
    }

    // A parameter that changes its type is a new parameter, learnt with its new letters.
    server.setDocument ("/a/b", R"({"FULL_PATH":"/a/b","TYPE":"i","VALUE":[4]})");
    server.sendText (R"({"COMMAND":"PATH_CHANGED","DATA":"/a/b"})");
    // The count becomes 2 because the old "f" type tag string stays beside the new "i". The node
    // itself exists since connectListening, so the result of nodeAt can be used directly.
    ASSERT_TRUE (waitUntil ([&] { drain(); return nodeAt (address->getNode(), "a/b")->getNumTypeTagStrings() == 2; }));
    EXPECT_EQ (address->findRemoteParameter ("/a/b")->getCallbackCount(), 1u);
}

TEST_F (OscQueryMirroringTest, ATreeLargerThanTheLearningRateIsLearntWhole)
{
    // Learning makes at most 1000 objects a second; a mirrored tree is bounded by the
    // mirror's own limits instead. The manual clock stands still throughout.
    constexpr int count = 1500;
    std::string json = R"({ "FULL_PATH": "/", "CONTENTS": { "many": { "CONTENTS": {)";

    // The comma comes before every entry but the first, giving "p0" to "p1499" without a trailing
    // comma, which JSON does not allow.
    for (int i = 0; i < count; ++i)
        json += (i > 0 ? "," : "") + std::string ("\"p") + std::to_string (i) + R"(": { "TYPE": "f", "VALUE": [0] })";

    // Closes the four objects opened in the head: the contents of "many", "many" itself, the
    // root's contents and the root.
    json += "} } } }";
    server.setNamespace (json);

    auto* address = addAddress (server.getPort(), 8000);
    ASSERT_TRUE (connectAndLearn (address));

    auto* many = nodeAt (address->getNode(), "many");
    ASSERT_NE (many, nullptr);
    EXPECT_EQ (many->getNumSubItems(), count);
    // The last entry shows that the end of the tree got its instance too; the count above covers
    // just the nodes.
    EXPECT_NE (checker.findAddressInstance ("/many/p1499", "f", AddressInstance::sourceSide, address->getLocation()), nullptr);
    // Still zero after 1500 parameters: mirrored objects are not charged to the learning count, so
    // they cannot use up its allowance.
    EXPECT_EQ (controller.getNodeTreeBuilder().getNumLearntObjects(), 0);

    // Lines starting with "1 " are the warnings, and a tree cut short by a limit should not pass
    // unnoticed among them.
    for (auto& line : takeConsole())
        EXPECT_FALSE (line.startsWith ("1 ")) << line;
}
