/*
 * Supplies the OSCQuery client tests with waiting, recording and node lookup. MirrorFixture owns a
 * test server and the device that mirrors it: makeDevice() attaches the Recorder before anything
 * is read, so the first events are caught, and connect() adds the first reading of the namespace.
 * Events can arrive on other threads, so the Recorder guards its lists with a mutex and tests poll
 * them through eventually().
 */
#pragma once

#include "Platform/OscQuery/OscQueryDevice.h"
#include "Platform/OscQuery/OscQueryMirrorProtocol.h"
#include "support/OscQueryTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace OscQueryTesting
{
    using namespace std::chrono_literals;
    using namespace OscQuery;

    /** Polls a condition until it holds or the time-out passes. */
    template <typename Condition>
    bool eventually (Condition condition, std::chrono::milliseconds timeout = 5s)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for (2ms);
        }
        /* One last look after the deadline catches a condition that came true during the final
           sleep; with a zero time-out it is the only look. */
        return condition();
    }

    /** Records what a device and its protocol report, from whatever thread. */
    class Recorder
    {
    public:
        using List = std::vector<std::string>;

        void attach (Device& device)
        {
            /* Builds the handler for one list, chosen by member pointer. The inner lambda is
               generic, so nodes and parameters share it as long as they have getOscAddress().
               Events of several attached devices add up in the same lists. */
            auto add = [this] (List Recorder::*list)
            {
                return [this, list] (auto& item)
                {
                    std::lock_guard<std::mutex> lock (mutex);
                    (this->*list).push_back (item.getOscAddress());
                };
            };
            connections.push_back (device.onNodeCreated.connect (add (&Recorder::nodesCreated)));
            connections.push_back (device.onNodeRemoving.connect (add (&Recorder::nodesRemoving)));
            connections.push_back (device.onParameterCreated.connect (add (&Recorder::parametersCreated)));
            connections.push_back (device.onParameterRemoving.connect (add (&Recorder::parametersRemoving)));
            connections.push_back (device.onMessage.connect (add (&Recorder::messages)));
            connections.push_back (device.onUnhandledMessage.connect ([this] (const std::string& path, const Value& value)
            {
                std::lock_guard<std::mutex> lock (mutex);
                unhandled.emplace_back (path, value);
            }));
            connections.push_back (device.getProtocol().onWarning.connect ([this] (const std::string& text)
            {
                std::lock_guard<std::mutex> lock (mutex);
                warnings.push_back (text);
            }));
        }

        List get (List Recorder::*list)
        {
            /* The copy is made under the lock, so the caller can walk through it while handlers go
               on appending. */
            std::lock_guard<std::mutex> lock (mutex);
            return this->*list;
        }

        std::size_t count (List Recorder::*list, const std::string& text)
        {
            /* Works on the copy and must not hold the mutex itself: get() locks it, and a
               std::mutex cannot be locked twice by one thread. */
            auto items = get (list);
            return (std::size_t) std::count (items.begin(), items.end(), text);
        }

        /** How many warnings contain the text. */
        std::size_t warningsWith (const std::string& text)
        {
            auto items = get (&Recorder::warnings);
            return (std::size_t) std::count_if (items.begin(), items.end(),
                                                [&] (auto& w) { return w.find (text) != std::string::npos; });
        }

        std::vector<std::pair<std::string, Value>> getUnhandled()
        {
            std::lock_guard<std::mutex> lock (mutex);
            return unhandled;
        }

        /* Public so that tests can name a list as &Recorder::messages for get() and count(). */
        List nodesCreated, nodesRemoving, parametersCreated, parametersRemoving, messages, warnings;

    private:
        std::mutex mutex;
        std::vector<std::pair<std::string, Value>> unhandled;
        std::vector<SignalConnection> connections;
    };

    inline std::shared_ptr<Node> findNode (Node& root, const std::string& path)
    {
        auto node = root.shared_from_this();
        /* Position 1 skips the leading slash. For "/a/b" the loop looks up "a", then "b", and ends
           with start at 5; for "/" it does not run and the root itself is returned. A missing step
           gives null. */
        std::size_t start = 1;
        while (node != nullptr && start < path.size())
        {
            auto end = path.find ('/', start);
            if (end == std::string::npos)
                end = path.size();
            node = node->findChild (path.substr (start, end - start));
            start = end + 1;
        }
        return node;
    }

    /** A server with a namespace and a device mirroring it. */
    class MirrorFixture : public ::testing::Test
    {
    protected:
        MirrorFixture()
        {
            /* Short delays keep the reconnection tests quick. ReconnectionAttemptsBackOff computes
               its minimum time from the 20 and 200 ms set here. */
            options.reconnectDelay = 20ms;
            options.maxReconnectDelay = 200ms;
            options.coalesceDelay = 20ms;
        }

        std::unique_ptr<Device> makeDevice (const std::string& url)
        {
            /* Local port 0 lets the system pick a free one. The options are handed over here, so a
               test has to change them before it makes the device. */
            auto made = std::make_unique<Device> (std::make_unique<MirrorProtocol> (url, (std::uint16_t) 0, options), "Mirror");
            record.attach (*made);
            return made;
        }

        /** Makes the device and reads the namespace; fails the test when that fails. */
        Device& connect()
        {
            device = makeDevice (server.getUrl());
            /* An ASSERT cannot be used in a function that returns a value, so the caller gets the
               device even after a failed read. */
            EXPECT_TRUE (device->getProtocol().update (device->getRootNode(), 5s));
            return *device;
        }

        std::shared_ptr<Parameter> parameter (const std::string& path)
        {
            /* Null stands both for a missing node and for a container without a parameter. */
            auto node = findNode (device->getRootNode(), path);
            return node != nullptr ? node->getParameter() : nullptr;
        }

        bool webSocketOpen()
        {
            return eventually ([this] { return device->getProtocol().isWebSocketOpen(); });
        }

        std::size_t commandCount (const std::string& command, const std::string& path)
        {
            auto commands = server.getReceivedCommands();
            /* The expected text comes from the client's own command builder and is compared whole. */
            auto wanted = NamespaceParser::makeCommand (command, path);
            return (std::size_t) std::count (commands.begin(), commands.end(), wanted);
        }

        OscQueryTestServer server;
        MirrorProtocol::Options options;
        Recorder record;
        /* Declared last and so destroyed first, while the server and the recorder that its
           handlers write to still exist. */
        std::unique_ptr<Device> device;
    };
}
