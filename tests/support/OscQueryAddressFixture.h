#pragma once

#include "EngineFixture.h"
#include "OscQueryTestServer.h"

#include "Model/AddressInstance.h"
#include "Model/Addresses/OSCQueryAddress.h"
#include "Model/Locations/OscQueryLocation.h"
#include "Model/Node.h"
#include "Model/TypeTag.h"
#include "Model/TypeTagString.h"
#include "Operations/Commands/AddAddress.h"
#include "Platform/OscQuery/OscQueryNamespaceParser.h"
#include "Platform/OscQuery/OscQueryParameter.h"

#include <chrono>
#include <functional>
#include <thread>

/** A TCP port that takes connections and never says a word. */
class SilentTcpServer
{
public:
    SilentTcpServer() { listener.createListener (0, "127.0.0.1"); }
    int getPort() const { return listener.getBoundPort(); }

    /** Waits for a client to connect; it is held open and never answered. */
    bool waitForClient (int timeoutMs = 8000)
    {
        if (listener.waitUntilReady (true, timeoutMs) != 1)
            return false;

        clients.add (listener.waitForNextConnection());
        return true;
    }

private:
    juce::StreamingSocket listener;
    juce::OwnedArray<juce::StreamingSocket> clients;
};

/** An engine with OSCQuery addresses made as the user makes them (AddAddress), aimed at
    a test server on 127.0.0.1, with short waits: the controller queues are drained by
    the test, the connection and mirror threads run on their own. */
class OscQueryAddressFixture : public EngineFixture
{
protected:
    static constexpr int waitMs = 8000;

    OscQueryAddressFixture()
    {
        settings.getIncomingLogSwitchValue().setValue (true);
        settings.getOutgoingLogSwitchValue().setValue (true);
    }

    ~OscQueryAddressFixture() override
    {
        // The addresses stop their threads before the server goes.
        model.reset();
        commands.clear();
    }

    static OscQuery::MirrorProtocol::Options fastOptions()
    {
        using namespace std::chrono_literals;
        OscQuery::MirrorProtocol::Options options;
        options.requestTimeout = 2000ms;
        options.reconnectDelay = 20ms;
        options.maxReconnectDelay = 200ms;
        options.coalesceDelay = 20ms;
        return options;
    }

    /** An OSCQuery address made by AddAddress, bound to the server's port (incoming
        port chosen by the system) and performed: it starts connecting. */
    OSCQueryAddress* addAddress (int queryPort, int connectTimeoutMs = 3000)
    {
        auto* address = makeAddress (queryPort, connectTimeoutMs);
        commands.back()->perform();
        return address;
    }

    /** The same, not yet performed. */
    OSCQueryAddress* makeAddress (int queryPort, int connectTimeoutMs = 3000)
    {
        commands.push_back (std::make_unique<AddAddress> (&controller, Address::oscQueryAddress));
        auto* address = dynamic_cast<OSCQueryAddress*> (commands.back()->getAddress());
        address->setConnectTimeout (connectTimeoutMs);
        address->setMirrorOptions (fastOptions());
        address->setIncomingPort (0);
        address->setOutgoingQueryPort (queryPort);
        return address;
    }

    static bool waitUntil (const std::function<bool()>& condition, int timeoutMs = waitMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

        while (std::chrono::steady_clock::now() < end)
        {
            if (condition())
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return condition();
    }

    /** Waits for the connection thread to finish what it was asked, then runs what it
        posted to the controller thread. */
    bool settle (OSCQueryAddress* address)
    {
        const bool idle = address->waitUntilIdle (waitMs);
        drain();
        return idle;
    }

    /** Connected and learnt; a failure says what the console reported meanwhile. */
    testing::AssertionResult connectAndLearn (OSCQueryAddress* address)
    {
        const bool idle = settle (address);

        if (idle && address->isConnected())
            return testing::AssertionSuccess();

        return testing::AssertionFailure() << (idle ? "idle but not connected" : "still busy")
                                           << "; the console said:\n" << takeConsole().joinIntoString ("\n");
    }

    /** Console lines so far as "kind text", taken away. */
    juce::StringArray takeConsole() { return owner.takeConsoleTexts(); }

    /** Only the notifications (the connection events). */
    juce::StringArray takeEvents()
    {
        juce::StringArray events;

        for (auto& line : takeConsole())
            if (line.startsWith ("3 "))
                events.add (line.substring (2));

        return events;
    }

    std::vector<TestOwner::MonitorRecord> takeRecords()
    {
        controller.processGuiQueue (1.0e9);
        return std::exchange (owner.monitorRecords, {});
    }

    /** The node at the path ("a/b") below a namespace node, by IDs. */
    static Node* nodeAt (Node* from, const juce::String& path)
    {
        auto* node = from;

        for (auto& part : juce::StringArray::fromTokens (path, "/", {}))
        {
            Node* next = nullptr;

            for (int i = 0; node != nullptr && next == nullptr && i < node->getNumSubItems(); ++i)
                if (auto* sub = dynamic_cast<Node*> (node->getSubItem (i)); sub != nullptr && sub->getName() == part)
                    next = sub;

            node = next;
        }

        return node;
    }

    AddressInstance* sourceInstance (OSCQueryAddress* address, const juce::String& path, const juce::String& types)
    {
        return checker.findAddressInstance (path, types, AddressInstance::sourceSide, address->getLocation());
    }

    static juce::var firstMessageValue (AddressInstance* instance)
    {
        auto* tti = instance != nullptr ? instance->getTypeTagInstance (0) : nullptr;
        return tti != nullptr ? tti->getMessageValue() : juce::var();
    }

    std::size_t commandCount (OscQueryTestServer& on, const std::string& command, const std::string& path)
    {
        auto commandsSeen = on.getReceivedCommands();
        auto wanted = OscQuery::NamespaceParser::makeCommand (command, path);
        return static_cast<std::size_t> (std::count (commandsSeen.begin(), commandsSeen.end(), wanted));
    }

    /** A loopback TCP port nobody listens on. */
    static int closedPort()
    {
        juce::StreamingSocket probe;
        probe.createListener (0, "127.0.0.1");
        return probe.getBoundPort();
    }

    using SilentServer = SilentTcpServer;

    OscQueryTestServer server;
    std::vector<std::unique_ptr<AddAddress>> commands;
};
