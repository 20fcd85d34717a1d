#pragma once

#include "OscQuerySignal.h"
#include "OscQueryTypes.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace OscQuery
{
    class Device;
    class Node;

    /** The client side of OSCQuery for one server at "ws://host:port".

        It reads the server's HOST_INFO and namespace over HTTP, keeps a WebSocket to the
        same port for the server's notifications and streamed values, and receives OSC on
        a local UDP port. It sends LISTEN for a parameter that has value callbacks only
        when HOST_INFO lists the LISTEN extension. After a dropped connection it reads the
        namespace again and reconnects, waiting longer after each failure.

        All network work, every device signal and every value callback runs on one
        network thread that the protocol owns. */
    class MirrorProtocol
    {
    public:
        struct Options
        {
            Limits limits;
            /** The longest wait for one HTTP answer or WebSocket handshake. */
            std::chrono::milliseconds requestTimeout { 5000 };
            /** The first and the longest wait before a reconnection. */
            std::chrono::milliseconds reconnectDelay { 250 };
            std::chrono::milliseconds maxReconnectDelay { 8000 };
            /** Silence on the WebSocket after which it is pinged and then given up. */
            std::chrono::milliseconds idleTimeout { 20000 };
            /** How long change notifications are gathered before the changed paths are read. */
            std::chrono::milliseconds coalesceDelay { 50 };
        };

        /** Opens the local OSC port (0 picks a free one) and starts the network thread.
            Throws Error for a URL that is not "ws://host:port" or a port that cannot be opened. */
        MirrorProtocol (const std::string& url, std::uint16_t localPort);
        MirrorProtocol (const std::string& url, std::uint16_t localPort, Options options);
        ~MirrorProtocol();

        MirrorProtocol (const MirrorProtocol&) = delete;
        MirrorProtocol& operator= (const MirrorProtocol&) = delete;

        /** Reads HOST_INFO and the whole namespace into the device's tree. The future is
            ready when the tree holds the namespace; it holds an Error when the server
            cannot be reached, does not answer in time or sends no namespace. root must be
            the root node of this protocol's device. */
        std::future<void> updateAsync (Node& root);

        /** updateAsync and a wait of at most timeout: true when the namespace arrived,
            false when the time ran out; throws Error when the read failed. */
        bool update (Node& root, std::chrono::milliseconds timeout);

        /** The last HOST_INFO read; empty before the first read. */
        HostInfo getHostInfo() const;

        /** Ends every connection and the network thread; returns within about a second
            however the server behaves. Waiting futures get an Error. Idempotent. */
        void stop();

        const std::string& getUrl() const;
        /** The local OSC port actually opened. */
        std::uint16_t getLocalPort() const;
        bool isWebSocketOpen() const;

        /** Problems that do not end the connection: attributes of the wrong type, values
            that do not fit their parameter (one warning per path), unreadable
            notifications, a lost connection. Fires on the network thread. */
        Signal<const std::string&> onWarning;

        class Impl;

    private:
        friend class Device;
        void attach (Device& device);

        std::shared_ptr<Impl> impl;
    };
}
