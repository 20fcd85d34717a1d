/*
 * Runs one GET as a chain of asynchronous steps: resolve, connect, write, read, then finish, which
 * closes the socket and hands over the result. Each pending handler holds a shared pointer to the
 * request, so it lives until the last one has run, and it must be owned by a shared_ptr before
 * start is called. A deadline timer runs beside the chain; whichever ends first sets the finished
 * flag, and the later handlers see it and return.
 */
#include "OscQueryHttpGet.h"

// Boost.Asio's operations default their enable_if parameters to 0.
#pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"

#include <boost/asio/connect.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace OscQuery
{
    namespace beast = boost::beast;
    namespace http = beast::http;

    HttpGet::HttpGet (boost::asio::io_context& ioc, Endpoint e, std::string t, std::size_t maxBodyBytes,
                      std::chrono::milliseconds to, Done d)
        : endpoint (std::move (e)), target (std::move (t)), timeout (to), maxBody (maxBodyBytes), done (std::move (d)),
          resolver (ioc), stream (ioc), deadline (ioc)
    {
        // Going over this limit makes the read fail with body_limit, which read reports with the
        // limit in its text.
        parser.body_limit (maxBodyBytes);
        parser.header_limit (64 * 1024);
        request.version (11);
        request.method (http::verb::get);
        request.target (target);
        request.set (http::field::host, endpoint.authority());
        request.set (http::field::user_agent, "QEL OSCQuery client");
        request.set (http::field::accept, "application/json");
        request.keep_alive (false);
    }

    void HttpGet::start()
    {
        auto self = shared_from_this();
        deadline.expires_after (timeout);
        deadline.async_wait ([self] (boost::system::error_code ec)
        {
            // Cancelling the timer also calls this handler, but with an error code, so only a real
            // expiry counts as a timeout.
            if (! ec)
                self->finish ({ "no answer within " + std::to_string (self->timeout.count()) + " ms", 0, {} });
        });
        resolver.async_resolve (endpoint.host, endpoint.port,
                                [self] (auto ec, auto results) { self->resolved (ec, results); });
    }

    void HttpGet::cancel()
    {
        // Set before the cancellations, because the aborted handlers still run later and must find
        // the request finished. Dropping the callback also releases what it captured.
        finished = true;
        done = nullptr;
        resolver.cancel();
        deadline.cancel();
        boost::system::error_code ignored;
        stream.socket().close (ignored);
    }

    void HttpGet::resolved (boost::system::error_code ec, boost::asio::ip::tcp::resolver::results_type results)
    {
        if (finished)
            return;
        if (ec)
            return fail ("cannot resolve " + endpoint.host, ec);
        auto self = shared_from_this();
        stream.async_connect (results, [self] (auto error, auto) { self->connected (error); });
    }

    void HttpGet::connected (boost::system::error_code ec)
    {
        if (finished)
            return;
        if (ec)
            return fail ("cannot connect to " + endpoint.host + ":" + endpoint.port, ec);
        auto self = shared_from_this();
        http::async_write (stream, request, [self] (auto error, auto) { self->written (error); });
    }

    void HttpGet::written (boost::system::error_code ec)
    {
        if (finished)
            return;
        if (ec)
            return fail ("cannot send the request", ec);
        auto self = shared_from_this();
        http::async_read (stream, buffer, parser, [self] (auto error, auto) { self->read (error); });
    }

    void HttpGet::read (boost::system::error_code ec)
    {
        if (finished)
            return;
        if (ec == http::error::body_limit)
            return finish ({ "the answer to " + target + " exceeds the limit of " + std::to_string (maxBody) + " bytes", 0, {} });
        if (ec)
            return fail ("no complete answer to " + target, ec);
        auto& response = parser.get();
        // Any HTTP status counts as an answer: a 404 arrives with an empty error and status 404,
        // and the caller judges it.
        finish ({ {}, response.result_int(), std::move (response.body()) });
    }

    void HttpGet::fail (const std::string& what, boost::system::error_code ec)
    {
        finish ({ what + ": " + ec.message(), 0, {} });
    }

    void HttpGet::finish (Result result)
    {
        if (finished)
            return;
        finished = true;
        deadline.cancel();
        resolver.cancel();
        boost::system::error_code ignored;
        stream.socket().shutdown (boost::asio::ip::tcp::socket::shutdown_both, ignored);
        stream.socket().close (ignored);
        // The callback is moved out before the call, so it cannot run twice and its captures are
        // released afterwards. The socket is already closed by then, so the callback is free to
        // start another request.
        if (auto d = std::exchange (done, nullptr))
            d (result);
    }
}
