/*
 * Runs one outgoing connection as a chain of asynchronous steps: start, resolved, connected,
 * handshaken, then a read loop and a write queue side by side. Every pending operation holds a
 * shared_ptr to the session, so the object outlives its last handler; the session must therefore
 * be owned by a shared_ptr before start is called. Cancelled operations still report, so the steps
 * look at ended before they go on. Failures meet in end, which passes on the first reason and
 * drops later ones.
 */
#include "OscQueryWebSocketSession.h"

// Boost.Asio's operations default their enable_if parameters to 0.
#pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

namespace OscQuery
{
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;

    WebSocketSession::WebSocketSession (boost::asio::io_context& ioc, Endpoint e, Settings s, Handlers h)
        : endpoint (std::move (e)), settings (s), handlers (std::move (h)), resolver (ioc), ws (ioc), deadline (ioc)
    {
        // Counts a whole message over all its fragments; a larger one fails the read with
        // message_too_big, which readNext turns into a text naming the limit.
        ws.read_message_max (settings.maxFrameBytes);
    }

    void WebSocketSession::start()
    {
        auto self = shared_from_this();
        // One deadline spans lookup, connection and handshake together: of 5000 ms, a lookup
        // taking 2000 leaves 3000 for the rest.
        deadline.expires_after (settings.openTimeout);
        deadline.async_wait ([self] (boost::system::error_code ec)
        {
            // A cancelled wait reports an error, but one that had already expired when it was
            // cancelled reports success, so open has to be checked as well.
            if (! ec && ! self->open)
                self->end ("no WebSocket handshake within " + std::to_string (self->settings.openTimeout.count()) + " ms");
        });
        resolver.async_resolve (endpoint.host, endpoint.port,
                                [self] (auto ec, auto results) { self->resolved (ec, results); });
    }

    void WebSocketSession::resolved (boost::system::error_code ec, boost::asio::ip::tcp::resolver::results_type results)
    {
        // A lookup that finished just before close still arrives here as a success; without this
        // check it would open a socket for an ended session.
        if (ended)
            return;
        if (ec)
            return end ("cannot resolve " + endpoint.host + ": " + ec.message());
        auto self = shared_from_this();
        beast::get_lowest_layer (ws).async_connect (results, [self] (auto error, auto) { self->connected (error); });
    }

    void WebSocketSession::connected (boost::system::error_code ec)
    {
        if (ended)
            return;
        if (ec)
            return end ("cannot connect: " + ec.message());

        // The WebSocket layer has timeouts of its own, and the TCP stream's timer must be off so
        // that the two do not compete.
        beast::get_lowest_layer (ws).expires_never();
        websocket::stream_base::timeout timeouts;
        timeouts.handshake_timeout = settings.openTimeout;
        timeouts.idle_timeout = settings.idleTimeout;
        // A silent peer is pinged after half the idle time, so with 20000 ms a quiet but living
        // connection stays open and a dead one fails the read.
        timeouts.keep_alive_pings = true;
        ws.set_option (timeouts);
        ws.set_option (websocket::stream_base::decorator ([] (websocket::request_type& request)
        {
            request.set (beast::http::field::user_agent, "QEL OSCQuery client");
        }));

        auto self = shared_from_this();
        ws.async_handshake (endpoint.authority(), "/", [self] (auto error) { self->handshaken (error); });
    }

    void WebSocketSession::handshaken (boost::system::error_code ec)
    {
        if (ended)
            return;
        if (ec)
            return end ("WebSocket handshake failed: " + ec.message(), ec == websocket::error::upgrade_declined);

        // Set before the handler runs, so that a send made inside it writes at once; the writeNext
        // below then finds writing set and returns. Frames queued while opening wait for that same
        // call.
        open = true;
        deadline.cancel();
        if (handlers.opened)
            handlers.opened();
        // The opened handler may have called close.
        if (ended)
            return;
        readNext();
        writeNext();
    }

    void WebSocketSession::readNext()
    {
        auto self = shared_from_this();
        ws.async_read (buffer, [self] (boost::system::error_code ec, std::size_t)
        {
            if (self->ended)
                return;
            if (ec)
                return self->end (ec == websocket::error::message_too_big
                                      ? "a frame exceeds " + std::to_string (self->settings.maxFrameBytes) + " bytes"
                                      : ec.message());
            auto data = beast::buffers_to_string (self->buffer.data());
            // async_read appends to the buffer, so bytes left here would become the start of the
            // next message.
            self->buffer.consume (self->buffer.size());
            bool binary = ! self->ws.got_text();
            if (self->handlers.received)
                self->handlers.received (data, binary);
            if (! self->ended)
                self->readNext();
        });
    }

    void WebSocketSession::send (std::string text)
    {
        if (ended)
            return;
        outgoing.push_back (std::move (text));
        if (open)
            writeNext();
    }

    void WebSocketSession::writeNext()
    {
        // The stream allows one write at a time. The front string stays in the queue until its
        // write completes, and push_back on a deque leaves references to other elements valid, so
        // send may add frames meanwhile.
        if (writing || outgoing.empty() || ended)
            return;
        writing = true;
        ws.text (true);
        auto self = shared_from_this();
        ws.async_write (boost::asio::buffer (outgoing.front()), [self] (boost::system::error_code ec, std::size_t)
        {
            self->writing = false;
            if (self->ended)
                return;
            if (ec)
                return self->end ("cannot send: " + ec.message());
            self->outgoing.pop_front();
            self->writeNext();
        });
    }

    void WebSocketSession::close()
    {
        // Comes first, so that the handlers woken by the cancels and the closed socket return
        // without reporting. The socket is closed directly, with no WebSocket close frame sent.
        ended = true;
        deadline.cancel();
        resolver.cancel();
        boost::system::error_code ignored;
        beast::get_lowest_layer (ws).socket().close (ignored);
    }

    void WebSocketSession::end (const std::string& reason, bool declined)
    {
        if (ended)
            return;
        // Taken out before closing and called last, when the session's state is already final.
        auto closed = std::move (handlers.closed);
        close();
        if (closed)
            closed (reason, declined);
    }
}
