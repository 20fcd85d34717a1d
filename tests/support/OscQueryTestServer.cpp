#include "OscQueryTestServer.h"

#include <utility> // before Boost: its C++20 headers need std::exchange
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <osc/OscOutboundPacketStream.h>

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace
{
    struct Document
    {
        int status = 200;
        std::string body;
    };

    // Kept alive by the handlers of its pending reads and writes, each holding a shared pointer to
    // it; the server's list holds weak pointers only. Its flags and queue have no lock, so use it
    // on the server thread.
    class WsPeer : public std::enable_shared_from_this<WsPeer>
    {
    public:
        WsPeer (tcp::socket socket, OscQueryTestServer::Impl& s) : ws (std::move (socket)), server (s) {}

        void accept (http::request<http::string_body> request);
        void send (std::string data, bool binary);
        // Cuts the TCP connection without a WebSocket closing handshake, so the client sees an
        // abrupt loss. The flag goes first to keep writeNext from starting another write.
        void close()
        {
            closed = true;
            beast::error_code ignored;
            beast::get_lowest_layer (ws).socket().shutdown (tcp::socket::shutdown_both, ignored);
            beast::get_lowest_layer (ws).socket().close (ignored);
        }
        bool isOpen() const { return open && ! closed; }

    private:
        void readNext();
        void writeNext();

        websocket::stream<beast::tcp_stream> ws;
        OscQueryTestServer::Impl& server;
        beast::flat_buffer buffer;
        // Message data with its binary flag. The front entry is the one being written and must
        // stay in place until that write completes.
        std::deque<std::pair<std::string, bool>> outgoing;
        bool writing = false;
        bool open = false;
        bool closed = false;
    };

    class HttpPeer : public std::enable_shared_from_this<HttpPeer>
    {
    public:
        HttpPeer (tcp::socket socket, OscQueryTestServer::Impl& s) : stream (std::move (socket)), server (s) {}
        void start();
        void close()
        {
            beast::error_code ignored;
            stream.socket().shutdown (tcp::socket::shutdown_both, ignored);
            stream.socket().close (ignored);
        }

    private:
        beast::tcp_stream stream;
        OscQueryTestServer::Impl& server;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        // A member because the asynchronous write uses it after handle has returned.
        std::shared_ptr<http::response<http::string_body>> response;
    };
}

class OscQueryTestServer::Impl
{
public:
    // Port 0 lets the system choose a free port. It is known, and the first accept is pending,
    // before the thread starts, so getPort is valid as soon as construction ends.
    Impl() : work (net::make_work_guard (ioc)), acceptor (ioc)
    {
        openAcceptor (0);
        thread = std::thread ([this] { ioc.run(); });
    }

    // Closing the sockets on the server thread makes their pending operations finish with errors.
    // Once the work guard is gone too, run() has nothing left and returns; without the closing, an
    // idle read would block the join.
    ~Impl()
    {
        net::post (ioc, [this]
        {
            beast::error_code ignored;
            acceptor.close (ignored);
            for (auto& w : webSockets)
                if (auto p = w.lock())
                    p->close();
            for (auto& h : httpPeers)
                if (auto p = h.lock())
                    p->close();
            silentPeers.clear();
        });
        work.reset();
        thread.join();
    }

    void openAcceptor (unsigned short wanted)
    {
        tcp::endpoint endpoint (net::ip::make_address ("127.0.0.1"), wanted);
        acceptor.open (endpoint.protocol());
        // Lets resumeAccepting bind the same port again while old connections may still linger in
        // the system.
        acceptor.set_option (net::socket_base::reuse_address (true));
        acceptor.bind (endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        acceptNext();
    }

    void acceptNext()
    {
        acceptor.async_accept ([this] (beast::error_code ec, tcp::socket socket)
        {
            // Closing the acceptor ends up here, which breaks the accept chain; openAcceptor
            // begins a new one.
            if (ec)
                return;
            auto peer = std::make_shared<HttpPeer> (std::move (socket), *this);
            // Entries are not removed when a peer goes, so every walk over the list has to lock
            // the weak pointer first.
            httpPeers.push_back (peer);
            peer->start();
            acceptNext();
        });
    }

    // Either fills in the response or moves the socket into a WebSocket peer and sets upgraded; in
    // that case the caller must not write to the socket.
    void handle (http::request<http::string_body>& request, tcp::socket& socket, std::shared_ptr<http::response<http::string_body>>& response,
                 bool& upgraded)
    {
        std::string target (request.target());
        bool upgrade = websocket::is_upgrade (request);
        {
            std::lock_guard<std::mutex> lock (mutex);
            // Counted before the answer is chosen, so 404s and refused upgrades count too. An
            // upgrade of "/" is counted under "upgrade /", a plain request under "/".
            ++requestCounts[(upgrade ? "upgrade " : "") + target];
        }
        changed.notify_all();

        // With WebSockets switched off, an upgrade request falls through and gets the document for
        // its target, or the 404.
        if (upgrade && webSocketEnabled())
        {
            auto peer = std::make_shared<WsPeer> (std::move (socket), *this);
            // Listed before the handshake is done, so messages sent meanwhile are queued on the
            // peer.
            webSockets.push_back (peer);
            peer->accept (std::move (request));
            upgraded = true;
            return;
        }

        Document document { 404, "{\"error\":\"not found\"}" };
        {
            std::lock_guard<std::mutex> lock (mutex);
            auto found = documents.find (target);
            if (found != documents.end())
                document = found->second;
        }
        response = std::make_shared<http::response<http::string_body>> (static_cast<http::status> (document.status), request.version());
        response->set (http::field::content_type, "application/json");
        response->body() = document.body;
        response->keep_alive (false);
        // Sets the content length from the body, so it has to follow the body assignment.
        response->prepare_payload();
    }

    void received (const std::string& text)
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            commands.push_back (text);
        }
        changed.notify_all();
    }

    void webSocketOpened()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            ++accepted;
        }
        changed.notify_all();
    }

    void notify() { changed.notify_all(); }

    void keepSilent (std::shared_ptr<HttpPeer> peer) { silentPeers.push_back (std::move (peer)); }

    bool isSilent() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return silent;
    }

    bool webSocketEnabled() const
    {
        std::lock_guard<std::mutex> lock (mutex);
        return wsEnabled;
    }

    // Counts on the server thread, where the peers' flags change, and blocks for the result. The
    // wait also keeps the captured local promise alive. Calling this from the server thread would
    // deadlock.
    int openWebSocketCount()
    {
        std::promise<int> count;
        auto f = count.get_future();
        net::post (ioc, [this, &count]
        {
            int n = 0;
            for (auto& w : webSockets)
                if (auto p = w.lock())
                    n += p->isOpen() ? 1 : 0;
            count.set_value (n);
        });
        return f.get();
    }

    // Returns before f has run, so f must own what it captures.
    void forEachWebSocket (std::function<void (WsPeer&)> f)
    {
        net::post (ioc, [this, f]
        {
            for (auto& w : webSockets)
                if (auto p = w.lock())
                    f (*p);
        });
    }

    // Declared before the acceptor and the peers so that it is destroyed after them.
    net::io_context ioc;
    net::executor_work_guard<net::io_context::executor_type> work;
    tcp::acceptor acceptor;
    std::thread thread;
    unsigned short port = 0;
    std::list<std::weak_ptr<WsPeer>> webSockets;
    std::list<std::weak_ptr<HttpPeer>> httpPeers;
    // A silent peer has no pending operation to keep it alive; this reference alone holds its
    // socket open.
    std::vector<std::shared_ptr<HttpPeer>> silentPeers;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Document> documents;
    std::map<std::string, int> requestCounts;
    std::vector<std::string> commands;
    int accepted = 0;
    bool silent = false;
    bool wsEnabled = true;
};

namespace
{
    void HttpPeer::start()
    {
        auto self = shared_from_this();
        http::async_read (stream, buffer, request, [self] (beast::error_code ec, std::size_t)
        {
            if (ec)
                return;
            // Tested once the request is read but before handle, so a silenced request is neither
            // counted nor upgraded.
            if (self->server.isSilent())
            {
                self->server.keepSilent (self); // keep the socket open and say nothing
                return;
            }
            bool upgraded = false;
            self->server.handle (self->request, self->stream.socket(), self->response, upgraded);
            if (upgraded)
                return;
            http::async_write (self->stream, *self->response, [self] (beast::error_code, std::size_t) { self->close(); });
        });
    }

    // The HTTP peer has already read the upgrade request from the socket, so the handshake takes
    // it as an argument.
    void WsPeer::accept (http::request<http::string_body> request)
    {
        auto self = shared_from_this();
        ws.async_accept (request, [self] (beast::error_code ec)
        {
            if (ec)
                return;
            self->open = true;
            self->server.webSocketOpened();
            self->readNext();
            // Sends whatever was queued during the handshake.
            self->writeNext();
        });
    }

    void WsPeer::readNext()
    {
        auto self = shared_from_this();
        ws.async_read (buffer, [self] (beast::error_code ec, std::size_t)
        {
            if (ec)
            {
                self->closed = true;
                self->server.notify();
                return;
            }
            self->server.received (beast::buffers_to_string (self->buffer.data()));
            // Without this the next message would be appended to the last: "ab" then "cd" would be
            // received as "abcd".
            self->buffer.consume (self->buffer.size());
            self->readNext();
        });
    }

    void WsPeer::send (std::string data, bool binary)
    {
        outgoing.emplace_back (std::move (data), binary);
        if (open)
            writeNext();
    }

    // A stream allows one write at a time. With a, b and c queued, a is written while the others
    // wait; its handler removes it and starts b, then c follows likewise.
    void WsPeer::writeNext()
    {
        if (writing || outgoing.empty() || closed)
            return;
        writing = true;
        ws.binary (outgoing.front().second);
        auto self = shared_from_this();
        ws.async_write (net::buffer (outgoing.front().first), [self] (beast::error_code ec, std::size_t)
        {
            self->writing = false;
            if (ec)
                return;
            self->outgoing.pop_front();
            self->writeNext();
        });
    }
}

OscQueryTestServer::OscQueryTestServer() : impl (std::make_shared<Impl>())
{
    // Host info is thus served from the start; other targets give 404 until setDocument adds them.
    setHostInfo (false);
}

OscQueryTestServer::~OscQueryTestServer() = default;

int OscQueryTestServer::getPort() const { return impl->port; }
std::string OscQueryTestServer::getUrl() const { return "ws://127.0.0.1:" + std::to_string (impl->port); }

void OscQueryTestServer::setDocument (const std::string& target, std::string body, int status)
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    impl->documents[target] = { status, std::move (body) };
}

void OscQueryTestServer::removeDocument (const std::string& target)
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    impl->documents.erase (target);
}

void OscQueryTestServer::setHostInfo (bool listen, int oscPort)
{
    setDocument ("/?HOST_INFO",
                 std::string ("{\"NAME\":\"test server\",\"OSC_IP\":\"127.0.0.1\",\"OSC_PORT\":") + std::to_string (oscPort)
                     + ",\"OSC_TRANSPORT\":\"UDP\",\"EXTENSIONS\":{\"ACCESS\":true,\"VALUE\":true,\"RANGE\":true,"
                       "\"PATH_ADDED\":true,\"PATH_REMOVED\":true,\"LISTEN\":"
                     + (listen ? "true" : "false") + "}}");
}

// Turning this off affects later requests only: peers already held stay unanswered until
// dropConnections or destruction.
void OscQueryTestServer::setSilent (bool silent)
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    impl->silent = silent;
}

void OscQueryTestServer::setWebSocketEnabled (bool enabled)
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    impl->wsEnabled = enabled;
}

void OscQueryTestServer::sendText (const std::string& text)
{
    impl->forEachWebSocket ([text] (WsPeer& p) { p.send (text, false); });
}

void OscQueryTestServer::sendBinary (const std::string& data)
{
    impl->forEachWebSocket ([data] (WsPeer& p) { p.send (data, true); });
}

// Returns once the sockets are closed. The acceptor stays open, so clients can reconnect at once.
void OscQueryTestServer::dropConnections()
{
    std::promise<void> done;
    auto f = done.get_future();
    net::post (impl->ioc, [this, &done]
    {
        for (auto& w : impl->webSockets)
            if (auto p = w.lock())
                p->close();
        for (auto& h : impl->httpPeers)
            if (auto p = h.lock())
                p->close();
        impl->silentPeers.clear();
        done.set_value();
    });
    f.get();
}

void OscQueryTestServer::stopAccepting()
{
    std::promise<void> done;
    auto f = done.get_future();
    net::post (impl->ioc, [this, &done]
    {
        beast::error_code ignored;
        impl->acceptor.close (ignored);
        done.set_value();
    });
    f.get();
}

// Binds the port used before, so the URL stays valid. Call it after stopAccepting: opening an
// acceptor that is still open throws.
void OscQueryTestServer::resumeAccepting()
{
    std::promise<void> done;
    auto f = done.get_future();
    net::post (impl->ioc, [this, &done]
    {
        impl->openAcceptor (impl->port);
        done.set_value();
    });
    f.get();
}

std::vector<std::string> OscQueryTestServer::getReceivedCommands() const
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    return impl->commands;
}

int OscQueryTestServer::getOpenWebSocketCount() const { return impl->openWebSocketCount(); }

int OscQueryTestServer::getWebSocketsAccepted() const
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    return impl->accepted;
}

int OscQueryTestServer::getRequestCount (const std::string& target) const
{
    std::lock_guard<std::mutex> lock (impl->mutex);
    auto found = impl->requestCounts.find (target);
    return found == impl->requestCounts.end() ? 0 : found->second;
}

bool OscQueryTestServer::waitFor (const std::function<bool()>& condition, std::chrono::milliseconds timeout) const
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> lock (impl->mutex);
    for (;;)
    {
        // The condition runs unlocked because it may call getters that take this same
        // non-recursive mutex.
        lock.unlock();
        bool holds = condition();
        lock.lock();
        if (holds)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            lock.unlock();
            return condition();
        }
        // Waits at most 20 ms at a time, since a change between the check and the wait would be
        // missed. A 50 ms timeout gives waits of up to 20, 20 and about 10 ms, then a last check.
        impl->changed.wait_until (lock, std::min (deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds (20)));
    }
}

std::string OscQueryTestServer::makeOscMessage (const std::string& path, const std::vector<Argument>& arguments)
{
    // The whole encoded message must fit here; oscpack throws when it runs out of space.
    char buffer[4096];
    osc::OutboundPacketStream stream (buffer, sizeof (buffer));
    stream << osc::BeginMessage (path.c_str());
    for (auto& a : arguments)
    {
        if (a.type == 'f')      stream << a.f;
        else if (a.type == 'i') stream << (osc::int32) a.i;
        else                    stream << a.s.c_str();
    }
    stream << osc::EndMessage;
    // The length is passed because OSC data contains zero bytes: "/a" with one int takes 4 + 4 + 4
    // = 12 bytes.
    return std::string (stream.Data(), stream.Size());
}
