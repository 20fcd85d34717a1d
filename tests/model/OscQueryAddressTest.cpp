/*
 * Runs OSC query addresses against servers on the local machine and checks connecting, mirroring
 * the served namespace, reconnecting, undo, copying and destruction. An address connects on a
 * thread of its own, so a test makes a change and then waits with settle or connectAndLearn before
 * reading the result. takeEvents yields the connection messages gathered so far and is also called
 * just to discard them, so its place among the steps matters. Silent servers keep an attempt
 * waiting, while closed ports refuse it. The last test uses the built-ins fixture to check the
 * list in which a user-made address is offered.
 */
#include "support/OscQueryAddressFixture.h"
#include "support/UdpPeer.h"

namespace
{
    // One container with one float parameter, /a/b, in the range 0 to 1. The tests look for this
    // path with the signature "f" to see whether the mirror exists.
    const char* const smallNamespace = R"({ "FULL_PATH": "/", "CONTENTS": {
        "a": { "CONTENTS": { "b": { "TYPE": "f", "VALUE": [0.5], "RANGE": [{ "MIN": 0, "MAX": 1 }], "ACCESS": 3 } } } } })";

    // Builds the same text that an address reports as its URL, so that whole event lines can be
    // compared.
    juce::String urlOf (int port) { return "ws://127.0.0.1:" + juce::String (port); }

    class OscQueryAddressTest : public OscQueryAddressFixture
    {
    protected:
        // The server has its content before any address exists, so the first query already finds
        // it.
        OscQueryAddressTest()
        {
            server.setNamespace (smallNamespace);
            server.setHostInfo (true);
        }
    };
}

TEST_F (OscQueryAddressTest, AddAddressMakesAnAddressWithItsNamespaceAndLocation)
{
    // The command makes the address, its location and its namespace when it is constructed;
    // perform only puts them into the document.
    AddAddress command (&controller, Address::oscQueryAddress);
    auto* address = dynamic_cast<OSCQueryAddress*> (command.getAddress());
    ASSERT_NE (address, nullptr);

    EXPECT_EQ (address->getAddressType(), 5);
    EXPECT_EQ (address->getName(), "OSCQueryAddress");
    EXPECT_EQ (address->getQueryPortValue().toString(), "5678");
    EXPECT_EQ (address->getIncomingPortValue().toString(), "1234");
    EXPECT_EQ (address->getZeroconfDeviceValue().toString(), "Manual");
    EXPECT_TRUE (static_cast<bool> (address->getEchoOnLoadValue().getValue()));
    EXPECT_FALSE (static_cast<bool> (address->getConnectedValue().getValue()));
    EXPECT_EQ (address->getUrl(), "ws://127.0.0.1:5678");

    auto* location = address->getOscQueryLocation();
    ASSERT_NE (location, nullptr);
    EXPECT_EQ (location->getName(), "OSCQueryAddress_Location");
    // The location is a child of the address itself.
    EXPECT_EQ (location->getParent(), address);
    EXPECT_EQ (address->getLocation(), location);
    EXPECT_EQ (location->getOutgoingPortValue().toString(), "7001");

    auto* root = dynamic_cast<NodeRoot*> (address->getNode());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getName(), "OSCQueryAddressNamespace");
    EXPECT_EQ (root->getContinuity(), Node::continuous);
    EXPECT_EQ (root->getMessageDirection(), 3);

    // Nothing connects before the address is in the document.
    EXPECT_FALSE (address->isConnectionThreadRunning());

    command.perform();
    EXPECT_EQ (model->getNumAddresses(), 1);
    EXPECT_EQ (model->getNumNodes(), 1);

    command.undo();
    // Undo takes out the namespace together with the address.
    EXPECT_EQ (model->getNumAddresses(), 0);
    EXPECT_EQ (model->getNumNodes(), 0);

    command.perform();
    // Performing again brings back the same objects, so pointers taken before the undo remain
    // valid.
    EXPECT_EQ (model->getAddress (0), address);
    EXPECT_EQ (model->getNode (0), root);
}

TEST_F (OscQueryAddressTest, AServerThatAnswersIsConnectedAndMirrored)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));

    // One event only: a first connection has nothing to disconnect from.
    EXPECT_EQ (takeEvents(), juce::StringArray ("Connected to: " + urlOf (server.getPort())));
    EXPECT_TRUE (static_cast<bool> (address->getConnectedValue().getValue()));
    EXPECT_EQ (address->getConnectionUrl(), urlOf (server.getPort()));
    EXPECT_NE (nodeAt (address->getNode(), "a/b"), nullptr);
    // The mirrored node alone is not enough: the address must also have an instance that can
    // receive its values.
    EXPECT_NE (sourceInstance (address, "/a/b", "f"), nullptr);
}

TEST_F (OscQueryAddressTest, AFailedAttemptSaysSoAndLeavesNoDevice)
{
    // Refused, silent (the wait runs out) and an incoming port in use (the mirror
    // cannot be made): each ends with no device, Connected off and the same events.
    OscQueryTestServer silent;
    silent.setSilent (true);
    // Holds its UDP port for the whole test, so the address cannot open the same one.
    UdpPeer portTaker;

    const struct Case
    {
        const char* what;
        int queryPort;
        int incomingPort;
        // Tells whether the attempt gets as far as making a device. Such a device is let go again
        // and reports this with an empty URL, since it was never connected.
        bool madeADevice;
    } cases[] = {
        { "refused", closedPort(), 0, true },
        { "silent", silent.getPort(), 0, true },
        { "incoming port in use", server.getPort(), portTaker.getPort(), false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The short limit of 300 keeps the case of the silent server quick.
        auto* address = makeAddress (c.queryPort, 300);
        // Set before the command is performed, because the address starts to connect once it is in
        // the document.
        address->setIncomingPort (c.incomingPort);
        commands.back()->perform();
        ASSERT_TRUE (settle (address));

        juce::StringArray expected;

        if (c.madeADevice)
            expected.add ("Disconnected from: ");

        expected.add ("Connecting to: " + urlOf (c.queryPort) + " failed");
        EXPECT_EQ (takeEvents(), expected);
        EXPECT_FALSE (address->isConnected());
        EXPECT_FALSE (static_cast<bool> (address->getConnectedValue().getValue()));
        EXPECT_EQ (address->findRemoteParameter ("/a/b"), nullptr);
        // Takes the address out again, so that it plays no part in the next case.
        commands.back()->undo();
    }
}

TEST_F (OscQueryAddressTest, AFailedReconnectionNamesTheLastServerThatWasConnected)
{
    auto* address = addAddress (server.getPort(), 300);
    ASSERT_TRUE (connectAndLearn (address));
    // Discards the event of the successful connection.
    takeEvents();

    const int closed = closedPort();
    address->setOutgoingQueryPort (closed);
    ASSERT_TRUE (settle (address));

    // The first line names the server that was connected, the second the one that failed. The port
    // had already changed when the old connection was dropped, so the URL has to come from the
    // connection and not from the current settings.
    EXPECT_EQ (takeEvents(), juce::StringArray (juce::Array<juce::String> {
        "Disconnected from: " + urlOf (server.getPort()), "Connecting to: " + urlOf (closed) + " failed" }));
}

TEST_F (OscQueryAddressTest, AChangeDuringAnAttemptIsConnectedWhenTheAttemptEnds)
{
    // The first server never answers; while the address waits for it the port is
    // changed twice: the last change is the one connected.
    SilentServer silent;
    OscQueryTestServer skipped;
    skipped.setNamespace (smallNamespace);

    auto* address = addAddress (silent.getPort(), 600);
    // Makes sure that the attempt is under way. Without this wait both changes could come before
    // it, and nothing would be tested.
    ASSERT_TRUE (silent.waitForClient());

    address->setOutgoingQueryPort (skipped.getPort());
    address->setOutgoingQueryPort (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));

    EXPECT_EQ (address->getConnectionUrl(), urlOf (server.getPort()));
    // No request at all: the first of the two changes was replaced before the thread got to it.
    EXPECT_EQ (skipped.getRequestCount ("/?HOST_INFO"), 0);
    // The running attempt is allowed to fail first, with the empty URL of a device that never
    // connected; only then is the last port tried.
    EXPECT_EQ (takeEvents(), juce::StringArray (juce::Array<juce::String> {
        "Disconnected from: ", "Connecting to: " + urlOf (silent.getPort()) + " failed",
        "Connected to: " + urlOf (server.getPort()) }));
}

TEST_F (OscQueryAddressTest, HostAndLocationChangesQueryAgain)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));
    // Later counts are compared with this one, so the number of requests needed for the first
    // connection does not matter.
    const int before = server.getRequestCount ("/");

    // Another name for the same machine: the server stays reachable, but the URL differs and a new
    // query is due.
    address->getOscQueryLocation()->setOutgoingIp ("localhost");
    ASSERT_TRUE (connectAndLearn (address));
    EXPECT_EQ (address->getConnectionUrl(), "ws://localhost:" + juce::String (server.getPort()));
    // Exactly one more request for the whole namespace, so a change does not query twice.
    EXPECT_EQ (server.getRequestCount ("/"), before + 1);

    // The location's OSC port is where values go; it queries again as well.
    address->getOscQueryLocation()->setOutgoingPort (9100);
    ASSERT_TRUE (connectAndLearn (address));
    EXPECT_EQ (server.getRequestCount ("/"), before + 2);
}

TEST_F (OscQueryAddressTest, TheConnectedSwitchWorksOnTheConnectionThreadOnly)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));
    takeEvents();

    address->getConnectedValue().setValue (false);
    ASSERT_TRUE (settle (address));
    EXPECT_EQ (takeEvents(), juce::StringArray ("Disconnected from: " + urlOf (server.getPort())));
    EXPECT_FALSE (address->isConnected());
    // The mirror goes away with the connection.
    EXPECT_EQ (address->findRemoteParameter ("/a/b"), nullptr);

    address->getConnectedValue().setValue (true);
    ASSERT_TRUE (connectAndLearn (address));
    EXPECT_EQ (takeEvents(), juce::StringArray ("Connected to: " + urlOf (server.getPort())));

    // Against a server that never answers the switch returns at once: the wait is
    // the connection thread's.
    OscQueryTestServer silent;
    silent.setSilent (true);
    // Switched off before the port is changed, so that the attempt measured below is started by
    // the switch and not by the new port.
    address->getConnectedValue().setValue (false);
    ASSERT_TRUE (settle (address));
    address->setConnectTimeout (3000);
    address->setOutgoingQueryPort (silent.getPort());
    ASSERT_TRUE (settle (address));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    address->getConnectedValue().setValue (true);
    // A call that waited for the server itself would take about the 3000 set above, far beyond
    // this bound.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0);
    // The thread is still busy, which shows that the quick return was not due to a skipped
    // attempt.
    EXPECT_FALSE (address->waitUntilIdle (100));
}

TEST_F (OscQueryAddressTest, TheThreadStartsOnlyOnceTheAddressIsInTheDocument)
{
    auto* original = makeAddress (server.getPort());
    original->setName ("Original");

    // The pairs own their addresses, none of which is ever put into the document.
    std::vector<std::pair<std::unique_ptr<OSCQueryAddress>, juce::String>> cases;
    cases.emplace_back (std::make_unique<OSCQueryAddress> ("5678", "1234", "Made", &controller, true), "OSC_QUERY_THREAD_Made");
    // The reader makes it nameless.
    cases.emplace_back (std::make_unique<OSCQueryAddress> ("5678", "1234", juce::String(), &controller, false), "OSC_QUERY_THREAD_");
    // The copy's thread takes the suffixed name "Original_1", so it can be told apart from the
    // original's.
    cases.emplace_back (static_cast<OSCQueryAddress*> (original->clone()), "OSC_QUERY_THREAD_Original_1");

    for (auto& [address, threadName] : cases)
    {
        SCOPED_TRACE (threadName);
        // Both this and the explicit query would make an address in the document connect. Here
        // neither may start the thread.
        address->setLocation (nullptr, false);
        address->triggerQuery();
        EXPECT_EQ (address->getConnectionThreadName(), threadName);
        EXPECT_FALSE (address->isConnectionThreadRunning());
    }

    EXPECT_FALSE (original->isConnectionThreadRunning());
}

TEST_F (OscQueryAddressTest, AQueryDuringALoadIsAskedAgainFromTheMessageThread)
{
    controller.setLoading (true);
    auto* address = addAddress (server.getPort());
    EXPECT_FALSE (address->isConnectionThreadRunning());

    // The queue is worked through while the load is still on, so the postponed query must not get
    // lost by being handled too early.
    controller.processGuiQueue (1.0e9);
    controller.setLoading (false);
    ASSERT_TRUE (connectAndLearn (address));

    // At shutdown nothing is asked any more.
    address->getConnectedValue().setValue (false);
    ASSERT_TRUE (settle (address));
    // Taken after the switch-off has settled, so that no request of an earlier connection can
    // still be added.
    const int before = server.getRequestCount ("/");
    controller.requestShutdown();
    address->triggerQuery();
    controller.processGuiQueue (1.0e9);
    ASSERT_TRUE (settle (address));
    EXPECT_EQ (server.getRequestCount ("/"), before);
}

TEST_F (OscQueryAddressTest, ACopyOwnsACopyOfTheLocationAndNotTheConnection)
{
    auto* original = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (original));
    // A port other than the default 7001, so that the copy's value can only come from the
    // original.
    original->getOscQueryLocation()->setOutgoingPort (9200);
    // The change of port starts another query, which has to end before the address is copied.
    ASSERT_TRUE (settle (original));

    std::unique_ptr<OSCQueryAddress> copy (static_cast<OSCQueryAddress*> (original->clone()));
    auto* own = copy->getOscQueryLocation();
    ASSERT_NE (own, nullptr);
    EXPECT_NE (own, original->getOscQueryLocation());
    // The copied location belongs to the copy, so neither address depends on the lifetime of the
    // other's location.
    EXPECT_EQ (own->getParent(), copy.get());
    EXPECT_EQ (own->getOutgoingPortValue().toString(), "9200");
    EXPECT_EQ (copy->getQueryPortValue().toString(), juce::String (server.getPort()));
    // Ports are copied, but the chosen service and the connected state are not, although the
    // original is connected.
    EXPECT_TRUE (copy->getZeroconfDeviceValue().getValue().isVoid());
    EXPECT_FALSE (static_cast<bool> (copy->getConnectedValue().getValue()));
    EXPECT_FALSE (copy->isConnectionThreadRunning());
}

TEST_F (OscQueryAddressTest, RenamingTheAddressRenamesItsLocation)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (settle (address));

    address->setName ("Synth");
    // The location's name is derived from the address: its name followed by "_Location".
    EXPECT_EQ (address->getLocation()->getName(), "Synth_Location");
}

TEST_F (OscQueryAddressTest, AServiceNameChangesNothingWhileNoServicesAreFound)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));
    const int before = server.getRequestCount ("/");

    address->setZeroconfDevice ("Some Media Server");
    ASSERT_TRUE (settle (address));

    // With no service found under this name there is nothing to take a host or port from, so the
    // settings and the running connection stay as they are.
    EXPECT_EQ (server.getRequestCount ("/"), before);
    EXPECT_EQ (address->getOscQueryLocation()->getOutgoingIpValue().toString(), "127.0.0.1");
    EXPECT_EQ (address->getQueryPortValue().toString(), juce::String (server.getPort()));
    EXPECT_TRUE (address->isConnected());
}

TEST_F (OscQueryAddressTest, ADeletedAddressLetsGoOfTheServerAndUndoConnectsAgain)
{
    auto* address = addAddress (server.getPort());
    ASSERT_TRUE (connectAndLearn (address));
    // Waits until the server has seen the socket, so that the later count of 0 means a closed
    // connection and not one that had yet to open.
    ASSERT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 1; }));
    takeEvents();

    commands.back()->undo();
    ASSERT_TRUE (settle (address));
    EXPECT_FALSE (address->isConnected());
    // The location is closed as well and opened again when the address returns.
    EXPECT_FALSE (address->getOscQueryLocation()->isOpen());
    EXPECT_TRUE (server.waitFor ([&] { return server.getOpenWebSocketCount() == 0; }));
    EXPECT_EQ (takeEvents(), juce::StringArray ("Disconnected from: " + urlOf (server.getPort())));

    commands.back()->perform();
    ASSERT_TRUE (connectAndLearn (address));
    EXPECT_TRUE (address->getOscQueryLocation()->isOpen());
}

TEST_F (OscQueryAddressTest, DestroyingAnAddressWhileItWaitsUnderTheModelLockReturnsPromptly)
{
    SilentServer silent;
    addAddress (silent.getPort(), 5000);
    // The thread has to be inside its wait before the model is destroyed.
    ASSERT_TRUE (silent.waitForClient());

    const auto start = juce::Time::getMillisecondCounterHiRes();

    {
        // The lock is held throughout the destruction. If the connection thread needed it in order
        // to end, joining that thread would never return.
        const juce::ScopedLock ml (controller.getModelLock());
        model.reset();
    }

    // The bound lies below the limit of 5000, so the wait must be broken off and cannot simply
    // have run out.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 3000.0);
}

TEST_F (OscQueryAddressTest, ValuesTheModelSendsGoToTheServersOscPort)
{
    // Takes the place of the server's OSC port. Values are sent there as datagrams and not through
    // the query connection.
    UdpPeer oscPort;
    auto* address = addAddress (server.getPort());
    address->getOscQueryLocation()->setOutgoingPort (oscPort.getPort());
    ASSERT_TRUE (connectAndLearn (address));

    auto* destination = checker.findAddressInstance ("/a/b", "f", AddressInstance::destinationSide, address->getLocation());
    // The destination side is the one that sends; the source side receives.
    ASSERT_NE (destination, nullptr);
    destination->getTypeTagInstance (0)->setMessageValue (0.25);
    destination->send (1);

    const auto datagram = oscPort.receive (waitMs);
    // An OSC bundle starts with 16 bytes, 8 for the marker with its closing zero and 8 for the
    // time tag, so a longer datagram holds at least some content.
    ASSERT_GT (datagram.getSize(), 16u);
    EXPECT_EQ (juce::String (static_cast<const char*> (datagram.getData()), 7), "#bundle");
    // Built with an explicit length, because OSC data contains zero bytes that would end a plain C
    // string early.
    const std::string bytes (static_cast<const char*> (datagram.getData()), datagram.getSize());
    EXPECT_NE (bytes.find ("/a/b"), std::string::npos);
}

//==============================================================================
#include "support/BuiltInsFixture.h"

namespace
{
    class OscQueryAddressBuiltIns : public BuiltInsFixture
    {
    protected:
        // Counts by pointer instead of asking whether the address is present, so an address listed
        // twice is noticed.
        int timesListed (Address* address)
        {
            auto* list = container->getExpanderAddressCollection();
            int count = 0;

            for (int i = 0; i < list->getNumChildren(); ++i)
                if (list->getChild (i) == address)
                    ++count;

            return count;
        }
    };
}

TEST_F (OscQueryAddressBuiltIns, AUserMadeAddressIsOfferedOnceAndOnlyWhileItExists)
{
    auto command = std::make_unique<AddAddress> (&controller, Address::oscQueryAddress);
    auto* address = dynamic_cast<OSCQueryAddress*> (command->getAddress());
    address->setIncomingPort (0);
    // The temporary server lives only for this statement. It supplies a port number at which it no
    // longer listens when the address connects.
    address->setOutgoingQueryPort (SilentTcpServer().getPort());
    command->perform();
    EXPECT_EQ (timesListed (address), 1);

    // A new own location replaces the former one, which goes undoably.
    auto* former = address->getLocation();
    // Given no location, the address makes a new one of its own.
    address->setLocation (nullptr, false);
    EXPECT_NE (address->getLocation(), former);
    EXPECT_EQ (address->getLocation()->getName(), "OSCQueryAddress_Location");
    // Still three children, so the former location has left the address and did not stay beside
    // the new one.
    EXPECT_EQ (address->getNumChildren(), 3);
    EXPECT_EQ (timesListed (address), 1);

    command->undo();
    EXPECT_EQ (timesListed (address), 0);
    command->perform();
    // Performing again lists the address once more, not a second time on top of an old entry.
    EXPECT_EQ (timesListed (address), 1);

    // Destroyed with the document: the list keeps no pointer to it.
    {
        const juce::ScopedLock ml (controller.getModelLock());
        model.reset();
    }

    EXPECT_EQ (container->getExpanderAddressCollection()->getNumChildren(), 0);
    // The model given to the controller has been destroyed, so the controller is told to hold
    // none.
    controller.setModel (nullptr);
}
