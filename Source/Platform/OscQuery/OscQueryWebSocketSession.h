#pragma once

#include "OscQueryHttpGet.h"

#include <boost/beast/websocket/stream.hpp>

#include <deque>

namespace OscQuery
{
    /** A client WebSocket: opens within a deadline, reads frames until it is closed, and
        queues text frames for sending. Runs on the io_context's thread. */
    class WebSocketSession : public std::enable_shared_from_this<WebSocketSession>
    {
    public:
        struct Handlers
        {
            std::function<void()> opened;
            std::function<void (const std::string& data, bool binary)> received;
            /** Once, when the session ends without close(): why, and whether the server
                answered the upgrade with something other than a WebSocket. */
            std::function<void (const std::string& reason, bool declined)> closed;
        };

        struct Settings
        {
            std::size_t maxFrameBytes = 1024 * 1024;
            std::chrono::milliseconds openTimeout { 5000 };
            std::chrono::milliseconds idleTimeout { 20000 };
        };

        WebSocketSession (boost::asio::io_context& ioc, Endpoint endpoint, Settings settings, Handlers handlers);

        void start();
        void send (std::string text);
        /** Ends the session at once; no handler is called after this. */
        void close();

    private:
        void resolved (boost::system::error_code ec, boost::asio::ip::tcp::resolver::results_type results);
        void connected (boost::system::error_code ec);
        void handshaken (boost::system::error_code ec);
        void readNext();
        void writeNext();
        void end (const std::string& reason, bool declined = false);

        Endpoint endpoint;
        Settings settings;
        Handlers handlers;

        boost::asio::ip::tcp::resolver resolver;
        boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
        boost::asio::steady_timer deadline;
        boost::beast::flat_buffer buffer;
        std::deque<std::string> outgoing;
        bool writing = false;
        bool open = false;
        bool ended = false;
    };
}
