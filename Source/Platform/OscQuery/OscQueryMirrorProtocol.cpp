/*
 * Mirrors a remote OSCQuery server into a device's node tree on one network thread. An update
 * reads HOST_INFO and then the whole namespace over HTTP; after the first success a WebSocket
 * brings change notices and values, while OSC packets also arrive over UDP. Change notices are
 * gathered and answered by re-reading the affected paths. Other threads hand work over by posting
 * to the io_context, and share promises and host information under mutexes. A device must be
 * attached before an update is requested, and stop ends the thread and fails the promises still
 * open.
 */
#include "OscQueryMirrorProtocol.h"

// Boost.Asio's operations default their enable_if parameters to 0.
#pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"

#include "OscQueryDevice.h"
#include "OscQueryHttpGet.h"
#include "OscQueryNamespaceParser.h"
#include "OscQueryOscCodec.h"
#include "OscQueryTreeUpdater.h"
#include "OscQueryWebSocketSession.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <set>
#include <thread>

namespace OscQuery
{
    namespace net = boost::asio;
    using udp = net::ip::udp;

    namespace
    {
        // Splits the URL into host and port, and throws on anything it cannot use. After the
        // scheme, box:9000/a is cut at the slash to box:9000 and then split into box and 9000. The
        // port is required; there is no default.
        Endpoint parseUrl (const std::string& url)
        {
            const std::string scheme = "ws://";
            if (url.compare (0, scheme.size(), scheme) != 0)
                throw Error ("unusable URL \"" + url + "\": it must start with ws://");

            auto rest = url.substr (scheme.size());
            rest = rest.substr (0, rest.find ('/'));

            std::string host, port;
            // An IPv6 host contains colons itself, so the brackets decide where it ends and only a
            // colon straight after them starts the port.
            if (! rest.empty() && rest[0] == '[')
            {
                auto close = rest.find (']');
                if (close == std::string::npos)
                    throw Error ("unusable URL \"" + url + "\": unclosed IPv6 address");
                host = rest.substr (1, close - 1);
                if (close + 1 < rest.size() && rest[close + 1] == ':')
                    port = rest.substr (close + 2);
            }
            else
            {
                auto colon = rest.rfind (':');
                host = rest.substr (0, colon);
                if (colon != std::string::npos)
                    port = rest.substr (colon + 1);
            }

            if (host.empty())
                throw Error ("unusable URL \"" + url + "\": no host");
            // The order matters: only one to five digits reach std::stoi, so it can neither throw
            // nor overflow. 99999 gets that far and then fails the range test.
            if (port.empty() || port.size() > 5 || port.find_first_not_of ("0123456789") != std::string::npos
                || std::stoi (port) < 1 || std::stoi (port) > 65535)
                throw Error ("unusable URL \"" + url + "\": no valid port");
            return { host, port };
        }

        // Percent-encodes a node path for the request line. A space is 0x20, so "/a b" becomes
        // "/a%20b". The characters ? and # are encoded too, since they would otherwise start a
        // query or fragment, and % becomes %25.
        std::string encodeTarget (const std::string& path)
        {
            static const char* hex = "0123456789ABCDEF";
            std::string out;
            for (char ch : path)
            {
                // std::isalnum is undefined for negative values, which a plain char gives for
                // UTF-8 bytes on many platforms.
                auto c = static_cast<unsigned char> (ch);
                if (std::isalnum (c) || std::strchr ("/-._~!$&'()+;=:@", c) != nullptr)
                    out += (char) c;
                else
                {
                    out += '%';
                    out += hex[c >> 4];
                    out += hex[c & 15];
                }
            }
            return out;
        }
    }

    //==============================================================================
    class ListenRelay : public ParameterObserver
    {
    public:
        explicit ListenRelay (std::function<void (std::string, bool)> f) : forward (std::move (f)) {}

        // Passes on that a parameter gained its first callbacks or lost its last. The mutex stays
        // held during the forward call, so detach cannot return while one is under way.
        void callbacksChanged (Parameter& parameter, bool hasCallbacks) override
        {
            std::lock_guard<std::mutex> lock (mutex);
            if (forward)
                forward (parameter.getOscAddress(), hasCallbacks);
        }

        // Once this returns, nothing is forwarded any more, even if parameters keep the relay
        // alive for longer than the protocol.
        void detach()
        {
            std::lock_guard<std::mutex> lock (mutex);
            forward = nullptr;
        }

    private:
        std::mutex mutex;
        std::function<void (std::string, bool)> forward;
    };

    //==============================================================================
    class MirrorProtocol::Impl : public std::enable_shared_from_this<MirrorProtocol::Impl>
    {
    public:
        Impl (MirrorProtocol& o, const std::string& u, std::uint16_t localPort, Options opts)
            : owner (o), url (u), endpoint (parseUrl (u)), options (opts), parser (opts.limits),
              work (net::make_work_guard (ioc)), udpSocket (ioc), reconnectTimer (ioc), backoff (opts.reconnectDelay),
              refreshTimer (ioc)
        {
            // One error code serves both steps: bind is skipped when open failed, and either
            // failure ends in the same exception.
            boost::system::error_code ec;
            udpSocket.open (udp::v4(), ec);
            if (! ec)
                udpSocket.bind (udp::endpoint (udp::v4(), localPort), ec);
            if (ec)
                throw Error ("cannot open the local OSC port " + std::to_string (localPort) + ": " + ec.message());
            // With local port 0 the system picks a free one, so the real number has to be read
            // back from the socket.
            boundPort = udpSocket.local_endpoint().port();

            relay = std::make_shared<ListenRelay> ([this] (std::string path, bool has)
            {
                // Callbacks may change on any thread, while the set of listened paths belongs to
                // the network thread, so the change is posted there. The lambda holds a plain
                // pointer, which is why stop detaches the relay.
                net::post (ioc, [this, path = std::move (path), has] { has ? listen (path) : ignore (path); });
            });
        }

        ~Impl()
        {
            // A thread that is still joinable when its std::thread is destroyed would end the
            // program. That is the case after a stop made on the network thread, which cannot join
            // itself.
            if (thread.joinable())
                thread.detach();
        }

        // Kept apart from the constructor because shared_from_this works only once a shared_ptr
        // owns the object. The thread holds such a pointer while it runs, and the promise tells
        // stop when run has returned.
        void start()
        {
            auto done = std::make_shared<std::promise<void>>();
            finished = done->get_future();
            thread = std::thread ([self = shared_from_this(), done]
            {
                juce::Thread::setCurrentThreadName ("OSCQuery mirror");
                self->run();
                done->set_value();
            });
            threadId = thread.get_id();
        }

        void attach (Device& d)
        {
            // Set on the calling thread, so that updateAsync accepts the device's root as soon as
            // attach returns; the network thread uses its own pointer, set in the posted handler.
            attachedDevice = &d;
            net::post (ioc, [this, &d]
            {
                device = &d;
                auto report = [this] (const std::string& text) { warn (text); };
                for (auto* signal : { &d.onNodeCreated, &d.onNodeRemoving })
                    signal->setErrorHandler (report);
                for (auto* signal : { &d.onParameterCreated, &d.onParameterRemoving, &d.onMessage })
                    signal->setErrorHandler (report);
                d.onUnhandledMessage.setErrorHandler (report);
                // The tree updater has to exist before the first datagram is awaited, because
                // delivery looks up paths in it.
                tree = std::make_unique<TreeUpdater> (d, relay, options.limits, report);
                receiveDatagram();
            });
        }

        // Queues a promise for the next fetch and returns its future. Passing any node but the
        // attached device's root throws at once; a stopped protocol instead gives a future that
        // already holds an error.
        std::future<void> updateAsync (Node& root)
        {
            if (attachedDevice == nullptr || &attachedDevice->getRootNode() != &root)
                throw Error ("updateAsync needs the root node of the protocol's device");

            std::promise<void> promise;
            auto future = promise.get_future();
            {
                // The stopping flag is tested and set under this mutex, so a promise is either
                // queued before the stop, and failed by it, or refused here.
                std::lock_guard<std::mutex> lock (promiseMutex);
                if (stopping)
                {
                    promise.set_exception (std::make_exception_ptr (Error ("the mirror protocol is stopped")));
                    return future;
                }
                requested.push_back (std::move (promise));
            }
            // If a fetch is already running, the promise stays queued and fetchDone starts another
            // round for it.
            net::post (ioc, [this] { if (! fetching) startFetch(); });
            return future;
        }

        HostInfo getHostInfo() const
        {
            std::lock_guard<std::mutex> lock (infoMutex);
            return hostInfo;
        }

        // Ends the network thread and then settles the remaining promises. Only the first call
        // does the work; a later one, such as the destructor's after an explicit stop, returns at
        // once.
        void stop()
        {
            {
                std::lock_guard<std::mutex> lock (promiseMutex);
                if (stopping.exchange (true))
                    return;
            }
            relay->detach();
            // Posted before the work guard is released, so run still has this handler to execute
            // and cannot return without it.
            net::post (ioc, [this] { shutdown(); });
            work.reset();

            // The network thread would wait for itself in a join. It only asks the loop to end,
            // and run returns after the current handler.
            if (std::this_thread::get_id() == threadId)
            {
                ioc.stop();
                return;
            }

            // Normally the loop runs dry by itself once everything is cancelled. After one second
            // it is told to stop without its remaining handlers; the join still waits for a
            // handler that is executing.
            if (finished.valid() && finished.wait_for (std::chrono::seconds (1)) != std::future_status::ready)
                ioc.stop();
            if (thread.joinable())
                thread.join();

            // Only after the join may this thread touch inFlight, which belongs to the network
            // thread until then.
            failAll ("the mirror protocol is stopped");
        }

        const std::string& getUrl() const { return url; }
        std::uint16_t getLocalPort() const { return boundPort; }
        bool isWebSocketOpen() const { return wsOpen; }

    private:
        // Keeps the loop alive when a handler throws: the exception becomes a warning and run is
        // entered again for the next handler, which Asio allows without a restart. A normal return
        // means that the work has run out or the loop was stopped.
        void run()
        {
            for (;;)
            {
                try
                {
                    ioc.run();
                    return;
                }
                catch (const std::exception& e)
                {
                    warn (std::string ("network handler failed: ") + e.what());
                }
                catch (...)
                {
                    warn ("network handler failed");
                }
            }
        }

        void warn (const std::string& text)
        {
            owner.onWarning.emit (text);
        }

        void warnAll (const std::vector<std::string>& texts)
        {
            for (auto& text : texts)
                warn (text);
        }

        // Cancels whatever could keep the loop busy: both timers, the WebSocket, the UDP receive
        // and the open HTTP requests. Cancelled requests do not call back, so the promises waiting
        // for them are left to failAll.
        void shutdown()
        {
            reconnectTimer.cancel();
            refreshTimer.cancel();
            if (webSocket != nullptr)
                webSocket->close();
            webSocket.reset();
            wsOpen = false;
            boost::system::error_code ignored;
            udpSocket.close (ignored);
            for (auto& request : requests)
                if (auto r = request.lock())
                    r->cancel();
            requests.clear();
        }

        // Gathers the queued promises and those of a fetch that was cut off, then fails them
        // outside the lock, so waking a waiter does not happen with the mutex held.
        void failAll (const std::string& reason)
        {
            std::vector<std::promise<void>> toFail;
            {
                std::lock_guard<std::mutex> lock (promiseMutex);
                toFail = std::move (requested);
                requested.clear();
            }
            for (auto& p : inFlight)
                toFail.push_back (std::move (p));
            inFlight.clear();
            for (auto& p : toFail)
                p.set_exception (std::make_exception_ptr (Error (reason)));
        }

        //==============================================================================
        void get (const std::string& target, HttpGet::Done done)
        {
            auto request = std::make_shared<HttpGet> (ioc, endpoint, target, options.limits.maxBodyBytes,
                                                      options.requestTimeout, std::move (done));
            // A request keeps itself alive through its handlers, so only weak pointers are stored,
            // for shutdown to cancel. Those of completed requests are dropped here, which keeps
            // the list from growing.
            requests.erase (std::remove_if (requests.begin(), requests.end(), [] (auto& w) { return w.expired(); }),
                            requests.end());
            requests.push_back (request);
            request->start();
        }

        // Starts one round of reading, on behalf of callers or of a reconnect. Promises queued up
        // to now move to inFlight and share its outcome; later ones wait for the next round, so
        // each is answered by a read that began after its request.
        void startFetch()
        {
            if (stopping || tree == nullptr)
                return;
            fetching = true;
            {
                std::lock_guard<std::mutex> lock (promiseMutex);
                for (auto& p : requested)
                    inFlight.push_back (std::move (p));
                requested.clear();
            }

            fetchHostInfo ([this] (std::string error)
            {
                if (error.empty())
                    fetchNamespace ([this] (std::string e) { fetchDone (e); });
                else
                    fetchDone (error);
            });
        }

        // Only a failed exchange stops the fetch here. A bad status or unreadable text gives a
        // warning and leaves the default host information, so a server without HOST_INFO can still
        // be mirrored.
        void fetchHostInfo (std::function<void (std::string)> then)
        {
            get ("/?HOST_INFO", [this, then] (const HttpGet::Result& r)
            {
                if (stopping)
                    return;
                if (! r.error.empty())
                    return then (r.error);

                HostInfo info;
                if (r.status == 200)
                {
                    try
                    {
                        auto parsed = parser.parseHostInfo (r.body);
                        warnAll (parsed.warnings);
                        info = std::move (parsed.hostInfo);
                    }
                    catch (const Error& e)
                    {
                        warn (std::string ("HOST_INFO unreadable, no extensions assumed: ") + e.what());
                    }
                }
                else
                    warn ("the server answered HOST_INFO with HTTP status " + std::to_string (r.status) + "; no extensions assumed");

                listenSupported = info.hasExtension ("LISTEN");
                {
                    std::lock_guard<std::mutex> lock (infoMutex);
                    hostInfo = std::move (info);
                }
                then ({});
            });
        }

        // Unlike HOST_INFO, the namespace is essential: a failed exchange, a status other than 200
        // or unreadable text ends the fetch with an error that reaches the waiting callers.
        void fetchNamespace (std::function<void (std::string)> then)
        {
            get ("/", [this, then] (const HttpGet::Result& r)
            {
                if (stopping)
                    return;
                if (! r.error.empty())
                    return then (r.error);
                if (r.status != 200)
                    return then ("the server answered the namespace request with HTTP status " + std::to_string (r.status));
                try
                {
                    auto parsed = parser.parseNamespace (r.body, "/");
                    warnAll (parsed.warnings);
                    tree->apply (parsed.root);
                }
                catch (const Error& e)
                {
                    return then (std::string ("namespace unreadable: ") + e.what());
                }
                then ({});
            });
        }

        // Settles the promises of this round and decides what follows: open the WebSocket, try
        // again later, or fetch once more for callers that came in meanwhile.
        void fetchDone (const std::string& error)
        {
            fetching = false;
            auto batch = std::move (inFlight);
            inFlight.clear();

            if (error.empty())
            {
                established = true;
                for (auto& p : batch)
                    p.set_value();
                // A session that is still open is kept, so an update on a live connection only
                // re-reads the tree. A server that declined the WebSocket is not asked again.
                if (webSocket == nullptr && ! webSocketUnsupported)
                    openWebSocket();
            }
            else
            {
                for (auto& p : batch)
                    p.set_exception (std::make_exception_ptr (Error ("cannot read the namespace of " + url + ": " + error)));
                // Retries happen only after at least one success. If the very first fetch fails,
                // the caller learns it from the future and has to ask again.
                if (established)
                {
                    warn ("reconnecting to " + url + " failed: " + error);
                    scheduleReconnect();
                }
            }

            bool more;
            {
                std::lock_guard<std::mutex> lock (promiseMutex);
                more = ! requested.empty();
            }
            if (more)
                startFetch();
        }

        //==============================================================================
        void openWebSocket()
        {
            // The server may name a separate WebSocket port in its host information; otherwise the
            // HTTP port is used. The host stays the same.
            auto wsEndpoint = endpoint;
            if (auto info = getHostInfo(); info.wsPort)
                wsEndpoint.port = std::to_string (*info.wsPort);

            WebSocketSession::Handlers handlers;
            handlers.opened = [this] { webSocketOpened(); };
            handlers.received = [this] (const std::string& data, bool binary)
            {
                binary ? receivePacket (data.data(), data.size()) : receiveNotification (data);
            };
            handlers.closed = [this] (const std::string& reason, bool declined) { webSocketClosed (reason, declined); };

            WebSocketSession::Settings settings;
            settings.maxFrameBytes = options.limits.maxFrameBytes;
            settings.openTimeout = options.requestTimeout;
            settings.idleTimeout = options.idleTimeout;
            webSocket = std::make_shared<WebSocketSession> (ioc, wsEndpoint, settings, std::move (handlers));
            webSocket->start();
        }

        // A new connection starts with nothing listened to, so the wish is sent again for each
        // parameter that has callbacks. The reconnect delay returns to its starting value only
        // here, not after a mere successful fetch.
        void webSocketOpened()
        {
            wsOpen = true;
            backoff = options.reconnectDelay;
            for (auto& parameter : tree->parametersWithCallbacks())
                listen (parameter->getOscAddress());
        }

        // Clearing the listened paths lets a later connection request them all again. A declined
        // WebSocket is remembered and not retried, while a lost one leads to a reconnect, which
        // re-reads the tree first because changes may have been missed.
        void webSocketClosed (const std::string& reason, bool declined)
        {
            wsOpen = false;
            webSocket.reset();
            listened.clear();
            if (stopping)
                return;

            if (declined)
            {
                webSocketUnsupported = true;
                warn (url + " offers no WebSocket (" + reason + "); changes and values are not streamed");
                return;
            }
            warn ("connection to " + url + " lost (" + reason + "); reconnecting");
            scheduleReconnect();
        }

        // Each wait doubles the next one up to the maximum: starting from 1000 ms with a limit of
        // 5000 ms, the waits are 1000, 2000, 4000 and 5000 ms. While one attempt is scheduled,
        // further calls do nothing and do not lengthen the delay.
        void scheduleReconnect()
        {
            if (stopping || reconnectScheduled)
                return;
            reconnectScheduled = true;
            reconnectTimer.expires_after (backoff);
            backoff = std::min (backoff * 2, options.maxReconnectDelay);
            reconnectTimer.async_wait ([this] (boost::system::error_code ec)
            {
                reconnectScheduled = false;
                if (ec || stopping)
                    return;
                if (! fetching)
                    startFetch();
            });
        }

        // Without an open WebSocket nothing is recorded, because webSocketOpened goes through the
        // parameters again. The set keeps a path from being requested twice on one connection.
        void listen (const std::string& path)
        {
            if (! listenSupported || ! wsOpen || webSocket == nullptr)
                return;
            if (listened.insert (path).second)
                webSocket->send (NamespaceParser::makeCommand ("LISTEN", path));
        }

        void ignore (const std::string& path)
        {
            if (listened.erase (path) > 0 && wsOpen && webSocket != nullptr)
                webSocket->send (NamespaceParser::makeCommand ("IGNORE", path));
        }

        //==============================================================================
        void receiveNotification (const std::string& text)
        {
            Notification n;
            try
            {
                n = parser.parseNotification (text);
            }
            catch (const Error& e)
            {
                warn (std::string ("unreadable notification: ") + e.what());
                return;
            }

            switch (n.kind)
            {
                case Notification::Kind::pathAdded:
                    // A notice that carries the new node is applied directly; one that only names
                    // the path costs an HTTP request.
                    if (n.node)
                    {
                        warnAll (n.node->warnings);
                        tree->apply (n.node->root);
                    }
                    else
                        queueRefresh (n.path);
                    break;
                case Notification::Kind::pathRemoved:
                    tree->remove (n.path);
                    break;
                case Notification::Kind::pathRenamed:
                    // The old branch goes at once and the new path is read from the server, so a
                    // rename appears as a removal followed by a creation.
                    tree->remove (n.path);
                    queueRefresh (n.newPath);
                    break;
                case Notification::Kind::pathChanged:
                case Notification::Kind::attributesChanged:
                    queueRefresh (n.path);
                    break;
                case Notification::Kind::unknown:
                    break;
            }
        }

        // Collects changed paths so that a burst leads to few requests; the set drops repeats.
        // Once 16 paths are waiting, the next call replaces them with one read of the whole tree,
        // and a change at the root does the same at once.
        void queueRefresh (const std::string& path)
        {
            if (path == "/" || refreshPaths.size() >= 16)
            {
                refreshAll = true;
                refreshPaths.clear();
            }
            if (! refreshAll)
                refreshPaths.insert (path);
            scheduleRefresh();
        }

        // The delay counts from the first path, since later ones do not restart the timer. During
        // a running refresh nothing is scheduled; refreshNext does that when it reaches the end of
        // its list.
        void scheduleRefresh()
        {
            if (refreshScheduled || refreshing || stopping)
                return;
            refreshScheduled = true;
            refreshTimer.expires_after (options.coalesceDelay);
            refreshTimer.async_wait ([this] (boost::system::error_code ec)
            {
                refreshScheduled = false;
                if (! ec && ! stopping)
                    flushRefresh();
            });
        }

        void flushRefresh()
        {
            std::vector<std::string> paths;
            if (refreshAll)
                paths.push_back ("/");
            else
                paths.assign (refreshPaths.begin(), refreshPaths.end());
            // Emptied before the requests start, so a change notified while they run is kept for
            // the next round instead of being lost.
            refreshAll = false;
            refreshPaths.clear();
            if (paths.empty())
                return;
            refreshing = true;
            refreshNext (std::move (paths), 0);
        }

        // Reads the paths one after another: each answer starts the next request, and the end of
        // the list ends the refresh. A failure gives a warning and does not hold up the paths
        // after it.
        void refreshNext (std::vector<std::string> paths, std::size_t index)
        {
            if (index >= paths.size())
            {
                refreshing = false;
                if (refreshAll || ! refreshPaths.empty())
                    scheduleRefresh();
                return;
            }

            // Copied first, because the handler below takes the vector away by moving it.
            auto path = paths[index];
            get (encodeTarget (path), [this, paths = std::move (paths), index, path] (const HttpGet::Result& r) mutable
            {
                if (stopping)
                    return;
                if (! r.error.empty())
                    warn ("cannot read " + path + ": " + r.error);
                else if (r.status == 404)
                    tree->remove (path);
                else if (r.status != 200)
                    warn ("the server answered " + path + " with HTTP status " + std::to_string (r.status));
                else
                {
                    try
                    {
                        auto parsed = parser.parseNamespace (r.body, path);
                        warnAll (parsed.warnings);
                        tree->apply (parsed.root);
                    }
                    catch (const Error& e)
                    {
                        warn ("unreadable namespace of " + path + ": " + e.what());
                    }
                }
                refreshNext (std::move (paths), index + 1);
            });
        }

        //==============================================================================
        void receiveDatagram()
        {
            // One receive is pending at a time, and the next starts only after the packet is
            // handled, so the shared buffer and sender are not overwritten in between. Closing the
            // socket completes the receive with an error, which ends the chain.
            udpSocket.async_receive_from (net::buffer (datagram), sender, [this] (boost::system::error_code ec, std::size_t size)
            {
                if (ec || stopping)
                    return;
                receivePacket (datagram.data(), size);
                receiveDatagram();
            });
        }

        // Takes packets from both UDP and binary WebSocket frames. The whole packet is decoded
        // before any message is delivered, so a malformed one has no partial effect.
        void receivePacket (const void* data, std::size_t size)
        {
            std::vector<OscMessage> messages;
            try
            {
                messages = OscCodec::decode (data, size);
            }
            catch (const Error& e)
            {
                // Warns on the first bad packet, then on the 1001st, the 2001st and so on, so a
                // faulty sender cannot flood the warnings.
                if (badPackets++ % 1000 == 0)
                    warn (std::string ("dropped an OSC packet: ") + e.what());
                return;
            }
            for (auto& message : messages)
                deliver (message);
        }

        // Routes one message to its parameter: the value is fitted to the parameter's type,
        // stored, passed to the value callbacks and then announced by the device's signal.
        // Listeners therefore find the new value already in place.
        void deliver (const OscMessage& message)
        {
            if (device == nullptr)
                return;

            // A shared pointer, so the parameter outlives a callback that causes its removal.
            std::shared_ptr<Parameter> parameter;
            if (NamespaceParser::isValidPath (message.path))
                if (auto node = tree->find (message.path))
                    parameter = node->getParameter();

            // Also reached by an invalid path and by a node without a parameter, not only by an
            // unknown path.
            if (parameter == nullptr)
            {
                device->onUnhandledMessage.emit (message.path, OscCodec::natural (message.arguments));
                return;
            }

            auto value = OscCodec::fit (message.arguments, parameter->getValueType());
            if (! value)
            {
                // One warning per path, for at most 1000 paths, which bounds both the output and
                // the set. The value is dropped with or without a warning.
                if (mismatchWarned.size() < 1000 && mismatchWarned.insert (message.path).second)
                    warn ("value " + OscCodec::natural (message.arguments).describe() + " for " + message.path
                          + " does not fit its type \"" + parameter->getTypeTag() + "\"; dropped");
                return;
            }

            parameter->setValue (*value);
            // Value callbacks run only for servers that support LISTEN; the onMessage signal below
            // fires either way.
            if (listenSupported)
            {
                auto failure = parameter->notifyCallbacks (*value);
                if (! failure.empty())
                    warn ("a value callback of " + message.path + " threw: " + failure);
            }
            device->onMessage.emit (*parameter);
        }

        //==============================================================================
        MirrorProtocol& owner;
        const std::string url;
        const Endpoint endpoint;
        const Options options;
        const NamespaceParser parser;

        // Declared before the work guard, socket and timers, which are built on it and must be
        // destroyed before it.
        net::io_context ioc;
        net::executor_work_guard<net::io_context::executor_type> work;
        std::thread thread;
        std::thread::id threadId;
        std::future<void> finished;

        udp::socket udpSocket;
        udp::endpoint sender;
        // Large enough for the biggest possible UDP payload, so a datagram is not cut short.
        std::array<char, 65536> datagram {};
        std::uint16_t boundPort = 0;

        Device* attachedDevice = nullptr;

        // Network thread only, from here on.
        Device* device = nullptr;
        std::unique_ptr<TreeUpdater> tree;
        std::shared_ptr<ListenRelay> relay;
        std::vector<std::weak_ptr<HttpGet>> requests;
        std::shared_ptr<WebSocketSession> webSocket;
        bool webSocketUnsupported = false;
        bool fetching = false;
        bool established = false;
        // Promises of the running fetch. They need no lock, unlike the requested ones, which
        // callers add from other threads.
        std::vector<std::promise<void>> inFlight;
        net::steady_timer reconnectTimer;
        std::chrono::milliseconds backoff;
        bool reconnectScheduled = false;
        net::steady_timer refreshTimer;
        std::set<std::string> refreshPaths;
        bool refreshAll = false;
        bool refreshScheduled = false;
        bool refreshing = false;
        std::set<std::string> listened;
        std::set<std::string> mismatchWarned;
        std::size_t badPackets = 0;

        mutable std::mutex infoMutex;
        HostInfo hostInfo;
        std::atomic<bool> listenSupported { false };
        std::atomic<bool> wsOpen { false };

        std::mutex promiseMutex;
        std::vector<std::promise<void>> requested;
        std::atomic<bool> stopping { false };
    };

    //==============================================================================
    MirrorProtocol::MirrorProtocol (const std::string& url, std::uint16_t localPort)
        : MirrorProtocol (url, localPort, Options {})
    {
    }

    MirrorProtocol::MirrorProtocol (const std::string& url, std::uint16_t localPort, Options options)
        : impl (std::make_shared<Impl> (*this, url, localPort, options))
    {
        // Called once the shared_ptr exists, since starting the thread needs shared ownership.
        impl->start();
    }

    MirrorProtocol::~MirrorProtocol()
    {
        stop();
    }

    void MirrorProtocol::attach (Device& device) { impl->attach (device); }
    std::future<void> MirrorProtocol::updateAsync (Node& root) { return impl->updateAsync (root); }

    // Waits for an update: true on success, false when the time runs out, and an Error when the
    // fetch failed. A timeout does not cancel the fetch, which may still fill the tree later. On
    // the network thread it would block the very loop that has to answer it, so call it from
    // another thread.
    bool MirrorProtocol::update (Node& root, std::chrono::milliseconds timeout)
    {
        auto future = updateAsync (root);
        if (future.wait_for (timeout) != std::future_status::ready)
            return false;
        future.get();
        return true;
    }

    HostInfo MirrorProtocol::getHostInfo() const { return impl->getHostInfo(); }
    void MirrorProtocol::stop() { impl->stop(); }
    const std::string& MirrorProtocol::getUrl() const { return impl->getUrl(); }
    std::uint16_t MirrorProtocol::getLocalPort() const { return impl->getLocalPort(); }
    bool MirrorProtocol::isWebSocketOpen() const { return impl->isWebSocketOpen(); }
}
