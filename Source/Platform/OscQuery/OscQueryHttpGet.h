#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OscQuery
{
    struct Endpoint
    {
        std::string host;
        std::string port;

        /** host:port as a Host header names it (an IPv6 address in brackets). */
        std::string authority() const
        {
            return (host.find (':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
        }
    };

    /** One HTTP GET with a deadline for the whole exchange and a limit on the body.
        Runs on the io_context's thread; its callback is called exactly once unless the
        request is cancelled. */
    class HttpGet : public std::enable_shared_from_this<HttpGet>
    {
    public:
        struct Result
        {
            /** Empty when an answer arrived; otherwise why none did. */
            std::string error;
            unsigned status = 0;
            std::string body;
        };
        using Done = std::function<void (const Result&)>;

        HttpGet (boost::asio::io_context& ioc, Endpoint endpoint, std::string target, std::size_t maxBodyBytes,
                 std::chrono::milliseconds timeout, Done done);

        void start();
        /** Ends the request at once; the callback is not called. */
        void cancel();

    private:
        void resolved (boost::system::error_code ec, boost::asio::ip::tcp::resolver::results_type results);
        void connected (boost::system::error_code ec);
        void written (boost::system::error_code ec);
        void read (boost::system::error_code ec);
        void finish (Result result);
        void fail (const std::string& what, boost::system::error_code ec);

        Endpoint endpoint;
        std::string target;
        std::chrono::milliseconds timeout;
        std::size_t maxBody;
        Done done;

        boost::asio::ip::tcp::resolver resolver;
        boost::beast::tcp_stream stream;
        boost::asio::steady_timer deadline;
        boost::beast::flat_buffer buffer;
        boost::beast::http::request<boost::beast::http::empty_body> request;
        boost::beast::http::response_parser<boost::beast::http::string_body> parser;
        bool finished = false;
    };
}
