/*
 * Mirrors a remote OSCQuery server into the address's namespace, with a thread that opens and
 * closes the connection. Changes of location, port or connectedValue lead to requestWork, which
 * stores one pending request for run to carry out. connect opens a device, waits for the remote
 * tree, attaches handlers and walks what is there; nodes are posted to the controller for
 * building, while values are routed at once under the model lock. Handlers reach the address
 * through a Session, whose closing flag must be set before the device stops, since stopping waits
 * for handlers that may be waiting for that lock.
 */
#include "OSCQueryAddress.h"
#include "OscQueryRemoteTree.h"
#include "../Model.h"
#include "../Node.h"
#include "../Locations/OscQueryLocation.h"
#include "../TimelineLanes/GlobalTransport.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../OSC/OscTypes.h"
#include "../../Operations/ActionMessageWrapper.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Platform/OscQuery/OscQueryDevice.h"
#include "../../Platform/OscQuery/OscQueryNode.h"
#include "../../Program/Clock.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelChecker.h"
#include "../../Program/NodeTreeBuilder.h"
#include "../../Program/Selector.h"
#include "../../Program/Threading/ModelLockAttempt.h"
#include "../../QelFactory.h"
#include "../../SettingsModel.h"

#include <chrono>
#include <map>
#include <vector>

namespace
{
    // Bounds how long a stop goes unnoticed while the namespace is awaited, as waitForNamespace
    // looks at the exit flag once per slice.
    constexpr int waitSliceMs = 20;
    // After this time juce::Thread::stopThread ends the thread by force, so whatever connect waits
    // for has to notice the exit flag well before.
    constexpr int stopTimeoutMs = 10000;
    constexpr int maxWarningsPerSecond = 10;

    juce::String fromUtf8 (const std::string& text)
    {
        return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
    }
}

//==============================================================================
/** What the handlers of one mirror device share: whether the device is closing, the
    server's LISTEN answer, and the parameters already described (each gets one value
    callback and is learnt once). */
class OSCQueryAddress::Session
{
public:
    explicit Session (OSCQueryAddress& a) : address (a) {}

    /** True the first time the parameter is seen. */
    bool markKnown (const std::shared_ptr<OscQuery::Parameter>& parameter)
    {
        const std::lock_guard<std::mutex> l (knownLock);
        // A new key gets an empty weak_ptr, which counts as expired, so a first sighting and a
        // reused pointer take the same path below.
        auto& entry = known[parameter.get()];

        // An entry whose parameter is gone stands for another one at the same place.
        if (! entry.expired())
            return false;

        entry = parameter;
        return true;
    }

    // Without this, a removed parameter that someone still holds would stay known and would not be
    // learnt again on its return.
    void forget (const OscQuery::Parameter& parameter)
    {
        const std::lock_guard<std::mutex> l (knownLock);
        known.erase (&parameter);
    }

    /** Whether a warning may be shown now: at most a few a second, the rest counted. */
    bool mayWarn (juce::int64 now, int& suppressed)
    {
        const std::lock_guard<std::mutex> l (knownLock);

        if (now - warningSecond >= 1000)
        {
            warningSecond = now;
            warningsThisSecond = 0;
        }

        // The eleventh warning within 1000 ms is refused and counted; the first one let through in
        // the next window hands out suppressed = 1 and starts the count again at 0.
        if (warningsThisSecond >= maxWarningsPerSecond)
        {
            ++warningsSuppressed;
            return false;
        }

        ++warningsThisSecond;
        suppressed = std::exchange (warningsSuppressed, 0);
        return true;
    }

    OSCQueryAddress& address;
    juce::String url;
    std::atomic<bool> closing { false };
    std::atomic<bool> listen { false };
    // Touched by the connection thread, and by the destructor once that thread has stopped, so
    // they have no lock.
    std::vector<OscQuery::SignalConnection> connections;

private:
    std::mutex knownLock;
    std::map<const OscQuery::Parameter*, std::weak_ptr<OscQuery::Parameter>> known;
    // Half the minimum opens the first window at once and keeps now - warningSecond in range; with
    // the full minimum the difference would overflow for a now of 0 or more.
    juce::int64 warningSecond = std::numeric_limits<juce::int64>::min() / 2;
    int warningsThisSecond = 0;
    int warningsSuppressed = 0;
};

//==============================================================================
OSCQueryAddress::OSCQueryAddress (const juce::var& query, const juce::var& incoming, const juce::String& name,
                                  Controller* c, bool createChildLists)
    : OscAddress (name, c, createChildLists),
      juce::Thread ("OSC_QUERY_THREAD_" + name),
      connectedValue (ScopedLockingValueSource::makeValue (false)),
      zeroconfDevice (ScopedLockingValueSource::makeValue (createChildLists ? juce::var ("Manual") : juce::var())),
      echoOnLoad (ScopedLockingValueSource::makeValue (true)),
      queryPort (ScopedLockingValueSource::makeValue (query)),
      incomingPort (ScopedLockingValueSource::makeValue (incoming))
{
    masterReference.getSharedPointer (this);

    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

// The copy starts unconnected and with no service chosen. The ports and echoOnLoad are taken over
// as values in new sources, so a later change in one address does not reach the other.
OSCQueryAddress::OSCQueryAddress (const OSCQueryAddress& other)
    : juce::Value::Listener(),
      OscAddress (other),
      juce::Thread ("OSC_QUERY_THREAD_" + other.getName() + "_1"),
      connectedValue (ScopedLockingValueSource::makeValue (false)),
      zeroconfDevice (ScopedLockingValueSource::makeValue()),
      echoOnLoad (ScopedLockingValueSource::makeValue (other.echoOnLoad.getValue())),
      queryPort (ScopedLockingValueSource::makeValue (other.queryPort.getValue())),
      incomingPort (ScopedLockingValueSource::makeValue (other.incomingPort.getValue()))
{
    masterReference.getSharedPointer (this);

    {
        const juce::ScopedLock sl (other.requestLock);
        connectTimeoutMs = other.connectTimeoutMs;
        mirrorOptions = other.mirrorOptions;
    }

    // The source's own location was cloned with the children: the copy owns the clone.
    if (auto* own = other.location.get(); own != nullptr && own->getParent() == &other)
    {
        // The clone is found by position: it has the same child index in the copy as the original
        // has in the source.
        if (auto* clone = dynamic_cast<Location*> (getChild (other.indexOfChild (own))))
        {
            // Listening stops while location still names the former object; after the assignment
            // it could no longer be reached from here.
            stopListeningToLocation();
            location = clone;
            startListeningToLocation();
        }
    }

    oscQueryLocation = dynamic_cast<OscQueryLocation*> (location.get());

    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

OSCQueryAddress::~OSCQueryAddress()
{
    {
        const juce::ScopedLock sl (requestLock);
        // From here on requestWork returns early, so no late change of a setting can start the
        // thread again while it is being stopped.
        destroying = true;
        pending = Request::none;
    }

    {
        // Handlers waiting for the model lock give up: this may run under it.
        const std::lock_guard<std::mutex> l (deviceLock);

        if (session != nullptr)
            session->closing = true;
    }

    // The flag is raised before the wake-up, because run goes back to its endless wait when it
    // finds neither a request nor the flag.
    signalThreadShouldExit();
    notify();
    stopThread (stopTimeoutMs);
    // Handlers use the address's members, so the device has to be closed before the rest is taken
    // apart; with the thread stopped, the destructor does it itself.
    disconnect();

    notifyWillBeDeleted();
    unlistFromExpanderAddresses();
    masterReference.clear();

    for (auto* v : getOwnValues())
        ValueListeners::detach (*v, this);
}

juce::Array<juce::Value*> OSCQueryAddress::getOwnValues()
{
    // echoOnLoad is not among them, and valueChanged has no step for it.
    return { &connectedValue, &zeroconfDevice, &queryPort, &incomingPort };
}

juce::XmlElement* OSCQueryAddress::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OSCQueryAddress::clone() const              { return new OSCQueryAddress (*this); }

OscQueryLocation* OSCQueryAddress::getOscQueryLocation() const { return oscQueryLocation.get(); }

//==============================================================================
void OSCQueryAddress::markDeleted()
{
    OscAddress::markDeleted();
    unlistFromExpanderAddresses();

    // A deleted address (held by its command for undo) keeps no connection open.
    if (connected || isThreadRunning())
        requestWork (Request::disconnect);
}

void OSCQueryAddress::unmarkDeleted()
{
    OscAddress::unmarkDeleted();

    // The own location was marked with the address and comes back with it.
    if (auto* own = location.get(); own != nullptr && own->getParent() == this)
        own->unmarkDeleted();

    listOnExpanderAddresses();
    // Has to follow OscAddress::unmarkDeleted, because isInOpenModel turns away an address that
    // still counts as deleted.
    triggerQuery();
}

//==============================================================================
// Location

std::unique_ptr<Comp::Component> OSCQueryAddress::makeNewOwnLocation()
{
    if (auto* c = getController(); c != nullptr && c->getFactory() != nullptr)
        return c->getFactory()->createLocation (Location::oscQuery);

    return std::make_unique<OscQueryLocation> (juce::String(), "127.0.0.1", "7001", "Location", getController());
}

void OSCQueryAddress::locationSet()
{
    // The same location seen by its concrete type, or null when another kind is bound; makeTarget
    // then reports no location and connect returns at once.
    oscQueryLocation = dynamic_cast<OscQueryLocation*> (location.get());
}

void OSCQueryAddress::setLocation (Location* newLocation, bool notify)
{
    auto* formerLocation = location.get();

    if (! bindLocation (newLocation, notify))
        return;

    // Named while the former one was still there: the name it is meant to have.
    if (auto* own = location.get(); own != nullptr && own != formerLocation && own->getParent() == this
                                    && getNumChildren() == 3)
        own->setName (getName() + "_Location");

    // Another endpoint: the server is queried there.
    triggerQuery();
}

void OSCQueryAddress::locationSettingsChanged (Location*)
{
    triggerQuery();
}

//==============================================================================
void OSCQueryAddress::valueChanged (juce::Value& value)
{
    OscAddress::valueChanged (value);

    if (value.refersToSameSourceAs (Comp::Component::getIDValue()))
    {
        if (auto* own = location.get(); own != nullptr && own->getLocationType() == Location::oscQuery
                                        && own->getParent() == this && getNumChildren() == 3)
            own->setName (getName() + "_Location");
    }
    else if (value.refersToSameSourceAs (connectedValue))
    {
        // The connection thread reports its own state through this Value.
        if (juce::Thread::getCurrentThread() == static_cast<juce::Thread*> (this))
            return;

        const bool on = static_cast<bool> (connectedValue.getValue());

        // Switching on while connected asks for nothing new. Switching off is passed on even when
        // not connected, since it can replace a connect that is still pending.
        if (on && connected)
            return;

        requestWork (on ? Request::connect : Request::disconnect);
    }
    else if (value.refersToSameSourceAs (queryPort))
    {
        // Read once, so that each listener is given the same port even if one of them changes it.
        const auto port = queryPort.getValue();
        callQueryListeners ([this, &port] (Listener& l) { l.queryPortChanged (this, port); });
        triggerQuery();
    }
    else if (value.refersToSameSourceAs (incomingPort))
    {
        const auto port = incomingPort.getValue();
        callQueryListeners ([this, &port] (Listener& l) { l.incomingPortChanged (this, port); });
        triggerQuery();
    }
    else if (value.refersToSameSourceAs (zeroconfDevice))
    {
        if (zeroconfDevice.toString() != "Manual")
            reactToSourceChange();
    }
}

void OSCQueryAddress::reactToSourceChange()
{
    // A name other than "Manual" selects a discovered service. No service discovery
    // runs, so no name matches and the settings stay as they are.
}

void OSCQueryAddress::addListener (Listener* listener)
{
    queryListeners.add (listener);
}

void OSCQueryAddress::removeListener (Listener* listener)
{
    queryListeners.remove (listener);
}

void OSCQueryAddress::callQueryListeners (const std::function<void (Listener&)>& callback)
{
    queryListeners.call (callback);
}

//==============================================================================
// Requests

juce::String OSCQueryAddress::getUrl() const
{
    // Without a location the host part stays empty; makeTarget records that in hasLocation, and
    // connect does not use such a target.
    auto* own = oscQueryLocation.get();
    const auto host = own != nullptr ? own->getOutgoingIpValue().toString() : juce::String();
    return "ws://" + host + ":" + queryPort.toString();
}

// Names the last server whose namespace arrived, whereas getUrl follows the current settings and
// may already name the next one.
juce::String OSCQueryAddress::getConnectionUrl() const
{
    const std::lock_guard<std::mutex> l (deviceLock);
    return connectionUrl;
}

void OSCQueryAddress::setConnectTimeout (int milliseconds)
{
    const juce::ScopedLock sl (requestLock);
    // A negative time becomes 0, with which waitForNamespace looks once and fails unless the
    // namespace is already there. A new value counts from the next request on.
    connectTimeoutMs = juce::jmax (0, milliseconds);
}

void OSCQueryAddress::setMirrorOptions (const OscQuery::MirrorProtocol::Options& options)
{
    const juce::ScopedLock sl (requestLock);
    mirrorOptions = options;
}

bool OSCQueryAddress::isInOpenModel() const
{
    auto* c = getController();
    auto* open = c != nullptr ? c->getModel() : nullptr;

    if (open == nullptr || isDeleted())
        return false;

    // Climbs to the top, because having a controller with an open model does not tell whether this
    // address sits in that model's tree.
    for (auto* p = static_cast<const Comp::Component*> (this)->getParent(); p != nullptr; p = p->getParent())
        if (p == static_cast<Comp::Component*> (open))
            return true;

    return false;
}

// Takes the settings as a snapshot, so that connect works from one consistent copy while the
// Values may go on changing. An incoming port of 70000 becomes 70000 - 65536 = 4464.
OSCQueryAddress::Target OSCQueryAddress::makeTarget() const
{
    Target target;
    target.hasLocation = oscQueryLocation.get() != nullptr;
    target.url = getUrl();
    // The local port is the low 16 bits of the incoming port, as the mirror takes it.
    target.localPort = static_cast<int> (static_cast<std::uint16_t> (static_cast<int> (incomingPort.getValue())));
    return target;
}

void OSCQueryAddress::triggerQuery()
{
    auto* c = getController();

    // An address outside the open document (being built, read or copied) connects once
    // it is inserted there.
    if (c == nullptr || c->isShuttingDown() || destroying || ! isInOpenModel())
        return;

    if (! c->isLoading())
    {
        requestWork (Request::connect);
        return;
    }

    // The message may run after the address is gone or has left the document, so it holds a weak
    // reference and asks isInOpenModel again.
    juce::WeakReference<OSCQueryAddress> self (this);

    c->postToMessageThread (new ActionMessageWrapper (c, [self]
    {
        auto* address = self.get();

        if (address == nullptr || ! address->isInOpenModel())
            return false;

        address->requestWork (Request::connect);
        return true;
    }));
}

void OSCQueryAddress::requestWork (Request request)
{
    const juce::ScopedLock sl (requestLock);

    if (destroying)
        return;

    // One request is kept, the latest: a disconnect followed by a connect before the thread looks
    // leaves the connect, which drops the old device itself. Request and target change under one
    // lock, so run takes a pair that belongs together.
    pending = request;
    pendingTarget = makeTarget();
    pendingTarget.timeoutMs = connectTimeoutMs;
    pendingTarget.options = mirrorOptions;

    // The thread starts with the first request and then stays, parked in run until the next one.
    if (! isThreadRunning())
        startThread();

    // A wake-up sent before run reaches its wait is not lost, as the thread's event stays
    // signalled until a wait consumes it.
    notify();
}

// Looks every 2 ms and tests the state before the time, so a timeout of 0 still gives a true
// answer when nothing is going on.
bool OSCQueryAddress::waitUntilIdle (int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    for (;;)
    {
        {
            const juce::ScopedLock sl (requestLock);

            if (pending == Request::none && ! working)
                return true;
        }

        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

        juce::Thread::sleep (2);
    }
}

void OSCQueryAddress::run()
{
    while (! threadShouldExit())
    {
        Request request;
        Target target;

        {
            const juce::ScopedLock sl (requestLock);
            request = std::exchange (pending, Request::none);
            target = pendingTarget;
            // Set in the same locked step that empties pending; otherwise waitUntilIdle could find
            // both clear between taking the request and carrying it out.
            working = request != Request::none;
        }

        if (request == Request::none)
        {
            wait (-1);
            continue;
        }

        if (request == Request::connect)
            connect (target);
        else
            disconnect();

        // The lock is not held while connect or disconnect runs, so a new request can be stored
        // meanwhile and is taken in the next round.
        const juce::ScopedLock sl (requestLock);
        working = false;
    }
}

//==============================================================================
// Connection thread

void OSCQueryAddress::postEvent (const juce::String& text)
{
    if (auto* c = getController())
        c->postConsoleEntry (ConsoleEntry::notification, text);
}

void OSCQueryAddress::publishConnected (bool isNowConnected)
{
    // The flag changes before the Value, so that whoever reacts to the Value finds the two in
    // agreement.
    connected = isNowConnected;
    connectedValue.setValue (isNowConnected);
}

void OSCQueryAddress::dropDevice()
{
    std::unique_ptr<OscQuery::Device> old;
    std::shared_ptr<Session> oldSession;

    {
        // Moved out under the lock but stopped outside it, so that isFollowingChanges and
        // findRemoteParameter are not held up while the mirror's thread is joined.
        const std::lock_guard<std::mutex> l (deviceLock);
        old = std::move (device);
        oldSession = std::move (session);
    }

    if (oldSession != nullptr)
    {
        // Disconnecting keeps further signals out; the flag is for handlers already under way,
        // which may be trying for the model lock.
        oldSession->closing = true;

        for (auto& connection : oldSession->connections)
            connection.disconnect();
    }

    // Stopping joins the mirror's thread, whose handlers give up waiting for the model
    // lock once their session is closing.
    old.reset();
}

void OSCQueryAddress::disconnect()
{
    bool hadDevice;
    juce::String url;

    {
        const std::lock_guard<std::mutex> l (deviceLock);
        hadDevice = device != nullptr;
        url = connectionUrl;
    }

    if (! hadDevice)
    {
        // connect drops the former device before it makes a new one, so an attempt that fails to
        // make one comes here with no device and connected still true.
        if (connected)
            publishConnected (false);

        return;
    }

    dropDevice();
    postEvent ("Disconnected from: " + url);

    if (connected)
        publishConnected (false);
}

bool OSCQueryAddress::waitForNamespace (std::future<void>& future, int timeoutMs, juce::String& failure)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    // In slices, so that the address can stop the thread at any moment.
    for (;;)
    {
        const auto now = std::chrono::steady_clock::now();
        // With 7 ms left the slice is 7 ms instead of 20. Past the end the difference is negative
        // and is raised to 0 below, so the future is still looked at.
        const auto slice = std::min (std::chrono::milliseconds (waitSliceMs),
                                     std::chrono::duration_cast<std::chrono::milliseconds> (end - now));

        // Readiness is tested before the exit flag and the time, so a namespace that arrives in
        // the last slice still counts.
        if (future.wait_for (std::max (slice, std::chrono::milliseconds (0))) == std::future_status::ready)
            break;

        if (threadShouldExit())
        {
            failure = "stopped";
            return false;
        }

        if (std::chrono::steady_clock::now() >= end)
        {
            failure = "no namespace within " + juce::String (timeoutMs) + " ms";
            return false;
        }
    }

    try
    {
        // Ready means finished, not successful: get rethrows the exception of a failed update,
        // whose text becomes the failure.
        future.get();
        return true;
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }

    return false;
}

void OSCQueryAddress::connect (const Target& target)
{
    if (! target.hasLocation)
        return;

    // The new mirror opens the same local port: the former one closes first.
    dropDevice();

    // The address holds the session; handlers capture it weakly and lock it for the length of a
    // call, so a handler left behind cannot keep it alive.
    auto newSession = std::make_shared<Session> (*this);
    newSession->url = target.url;
    std::unique_ptr<OscQuery::Device> made;
    std::future<void> arrival;
    juce::String failure;
    bool ok = false;

    try
    {
        auto protocol = std::make_unique<OscQuery::MirrorProtocol> (target.url.toStdString(),
                                                                    static_cast<std::uint16_t> (target.localPort),
                                                                    target.options);
        made = std::make_unique<OscQuery::Device> (std::move (protocol), "Mirror");
        // Attached before the update starts, so that warnings raised while the namespace is being
        // fetched are reported too.
        attachWarnings (newSession, *made);
        arrival = made->getProtocol().updateAsync (made->getRootNode());
    }
    catch (const std::exception& e)
    {
        failure = e.what();
        made.reset();
    }

    if (made != nullptr)
    {
        // made is moved from below, hence the plain pointer. It stays valid through this method,
        // as the device is dropped on this thread or after the thread has stopped.
        auto* mirror = made.get();

        {
            // Published before the wait, so that the destructor finds this session and can set
            // closing while the namespace is still on its way.
            const std::lock_guard<std::mutex> l (deviceLock);
            device = std::move (made);
            session = newSession;
        }

        ok = waitForNamespace (arrival, target.timeoutMs, failure);

        // On a stop nothing is announced or closed here; the destructor does that through
        // disconnect once the thread has ended.
        if (threadShouldExit())
            return;

        // Set before the handlers are attached, because messageReceived reads it to decide whether
        // a value is left to the parameter's callback.
        newSession->listen = mirror->getProtocol().getHostInfo().hasExtension ("LISTEN");

        if (ok)
        {
            {
                const std::lock_guard<std::mutex> l (deviceLock);
                connectionUrl = target.url;
            }

            // From here on the mirror's changes and values reach the model; the walk
            // covers whatever it held before.
            attachHandlers (newSession, *mirror);
            // A node created after the handlers were attached can be met by them and by the walk;
            // markKnown lets one of the two through, so it is built once.
            walkRemoteTree (*newSession, mirror->getRootNode());
        }
    }

    if (! ok)
    {
        // Whatever failed, the attempt leaves no device and says so.
        disconnect();
        postEvent ("Connecting to: " + target.url + " failed");

        if (auto* c = getController(); c != nullptr && failure.isNotEmpty())
            c->postConsoleEntry (ConsoleEntry::warning, "OSCQuery " + target.url + ": " + failure);

        // disconnect publishes only if connected was true. When a first attempt fails it was not,
        // and this call is what sets a connectedValue that was switched on back to false.
        publishConnected (false);
        return;
    }

    postEvent ("Connected to: " + target.url);
    publishConnected (true);
}

void OSCQueryAddress::attachHandlers (const std::shared_ptr<Session>& s, OscQuery::Device& mirror)
{
    // Handlers lock this reference first, so the session lives through the call, and then leave if
    // it is closing. The removal handler skips that test, as it touches nothing but the session's
    // own table.
    std::weak_ptr<Session> weak = s;
    auto& connections = s->connections;

    connections.push_back (mirror.onNodeCreated.connect ([weak] (OscQuery::Node& created)
    {
        if (auto live = weak.lock(); live != nullptr && ! live->closing)
            live->address.processNode (live, created, false);
    }));

    // Covers a parameter given to a node that already exists. processNode works on nodes, so the
    // holder is passed on, and a parameter without one is skipped.
    connections.push_back (mirror.onParameterCreated.connect ([weak] (OscQuery::Parameter& parameter)
    {
        if (auto live = weak.lock(); live != nullptr && ! live->closing)
            if (auto holder = parameter.getNode())
                live->address.processNode (live, *holder, false);
    }));

    connections.push_back (mirror.onParameterRemoving.connect ([weak] (OscQuery::Parameter& parameter)
    {
        if (auto live = weak.lock())
            live->forget (parameter);
    }));

    connections.push_back (mirror.onMessage.connect ([weak] (OscQuery::Parameter& parameter)
    {
        if (auto live = weak.lock(); live != nullptr && ! live->closing)
            live->address.messageReceived (*live, parameter);
    }));

    connections.push_back (mirror.onUnhandledMessage.connect ([weak] (const std::string& remotePath, const OscQuery::Value& value)
    {
        if (auto live = weak.lock(); live != nullptr && ! live->closing)
            live->address.unhandledMessageReceived (*live, remotePath, value);
    }));

}

void OSCQueryAddress::attachWarnings (const std::shared_ptr<Session>& s, OscQuery::Device& mirror)
{
    std::weak_ptr<Session> weak = s;

    s->connections.push_back (mirror.getProtocol().onWarning.connect ([weak] (const std::string& text)
    {
        if (auto live = weak.lock(); live != nullptr && ! live->closing)
            live->address.reportClientWarning (*live, text);
    }));
}

void OSCQueryAddress::walkRemoteTree (Session& s, OscQuery::Node& root)
{
    std::shared_ptr<Session> shared;

    {
        // processNode makes weak references from a shared pointer, which the member supplies; the
        // comparison below ends the walk if another session has taken its place.
        const std::lock_guard<std::mutex> l (deviceLock);
        shared = session;
    }

    if (shared == nullptr || shared.get() != &s)
        return;

    // Depth first, in tree order, without recursion.
    std::vector<std::shared_ptr<OscQuery::Node>> stack { root.shared_from_this() };

    while (! stack.empty() && ! threadShouldExit() && ! s.closing)
    {
        auto next = std::move (stack.back());
        stack.pop_back();
        processNode (shared, *next, true);

        auto below = next->childrenCopy();

        // Pushed last to first so that the first child is popped next: children a, b, c give a
        // with everything below it, then b, then c.
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            stack.push_back (std::move (*it));
    }

    // Posted after the last build, because the builds of this walk hold back their own node
    // notifications.
    postTreeAnnouncement();
}

//==============================================================================
// The remote tree

void OSCQueryAddress::processNode (const std::shared_ptr<Session>& s, OscQuery::Node& remoteNode, bool firstWalk)
{
    auto parameter = remoteNode.getParameter();

    // Nodes below a new node are announced one by one; a node without a parameter
    // carries nothing to learn.
    if (parameter == nullptr || ! s->markKnown (parameter))
        return;

    const auto metadata = OscQueryRemoteTree::describeNode (remoteNode.getAccessMode(), parameter.get());
    const auto remotePath = fromUtf8 (remoteNode.getOscAddress());

    // A value that does not fit is reported, but the node is still learnt; an empty value is not
    // taken as a mismatch.
    if (auto current = parameter->getValue(); ! current.isEmpty() && current.getType() != parameter->getValueType())
        reportClientWarning (*s, "the value of " + remoteNode.getOscAddress() + " does not fit its type \""
                                     + parameter->getTypeTag() + "\"; it is not taken");

    std::weak_ptr<Session> weakSession = s;
    // The callback is stored in the parameter itself, so capturing a shared pointer to it would
    // form a cycle that keeps the parameter alive.
    std::weak_ptr<OscQuery::Parameter> weakParameter = parameter;

    try
    {
        parameter->addCallback ([weakSession, weakParameter] (const OscQuery::Value& value)
        {
            auto live = weakSession.lock();
            auto p = weakParameter.lock();

            if (live != nullptr && p != nullptr && ! live->closing)
                live->address.remoteValueReceived (*live, *p, value);
        });
    }
    catch (const OscQuery::Error&)
    {
    }

    // Without a type string there is nothing to build, though the callback stays attached.
    if (metadata.typeString.isNotEmpty())
        postRemoteNodeBuild (remotePath, metadata, firstWalk);
}

void OSCQueryAddress::postRemoteNodeBuild (const juce::String& remotePath, const NewNodeMetadata& metadata, bool firstWalk)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    // The message runs later, when the address or the remote node may be gone: the address is held
    // weakly, path and metadata are copied.
    juce::WeakReference<OSCQueryAddress> self (this);

    // Built on the controller thread, under the model lock, one node at a time so that
    // routing goes on between them.
    c->postMessageAndNotify (new ActionMessageWrapper (c, [self, c, remotePath, metadata, firstWalk]
    {
        auto* address = self.get();
        auto* source = address != nullptr ? address->getLocation() : nullptr;

        // The tree is learnt below the address's own namespace root only.
        if (source == nullptr || source->isDeleted() || ! address->isInOpenModel()
            || dynamic_cast<NodeRoot*> (address->getNode()) == nullptr)
            return false;

        auto& selector = c->getSelector();
        // The former setting is remembered and put back after the build, since notifications may
        // already have been suppressed by someone else; a plain false would switch them on too
        // early.
        const bool suppressing = c->areNodeNotificationsSuppressed();

        // The first walk is announced once, as a whole tree, when it is done.
        c->setSuppressNodeNotifications (firstWalk || suppressing);
        selector.suspendNotifications();
        c->getNodeTreeBuilder().buildForRemoteNode (remotePath, metadata, source);
        selector.resumeNotifications();
        c->setSuppressNodeNotifications (suppressing);
        return true;
    }));
}

void OSCQueryAddress::postTreeAnnouncement()
{
    auto* c = getController();

    if (c == nullptr)
        return;

    juce::WeakReference<OSCQueryAddress> self (this);

    c->postMessageAndNotify (new ActionMessageWrapper (c, [self, c]
    {
        auto* address = self.get();
        auto* namespaceNode = address != nullptr ? address->getNode() : nullptr;

        if (namespaceNode == nullptr || ! address->isInOpenModel())
            return false;

        // One call for the namespace node stands for all that the first walk built below it.
        c->notifyNodeAdded (namespaceNode);
        return true;
    }));
}

//==============================================================================
// Values

void OSCQueryAddress::remoteValueReceived (Session& s, const OscQuery::Parameter& parameter, const OscQuery::Value& value)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    juce::String typeString;
    // Converted before the lock is tried, so the model is not held for it; typeString is filled by
    // the same call and used for matching below.
    const auto values = OscQueryRemoteTree::convertValue (value, typeString);
    const auto remotePath = fromUtf8 (parameter.getOscAddress());

    // Only tried until the session closes: closing it stops the device, which waits for this handler.
    const ModelLockAttempt modelLock (&c->getModelLock(), [&s] { return s.closing.load(); });

    if (! modelLock.isHeld() || isDeleted())
        return;

    // Read under the lock, since the location or the model may have changed while the handler was
    // waiting.
    auto* source = location.get();
    auto* model = c->getModel();
    auto* checker = c->getModelChecker();

    if (source == nullptr || model == nullptr || checker == nullptr || c->isLoading())
        return;

    // Listed once, as received; the delivery below lists nothing of its own.
    auto* settings = c->getSettingsModel();

    if (settings != nullptr && settings->isIncomingLogOn())
        c->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                   remotePath, typeString, OscTypes::toText (values), source->getName() }),
                               incomingMessage);

    auto& router = c->getForwarderHandle();

    // When the built-in control address uses the same location, the value goes to
    // handleControlMessage and no instance is looked up.
    if (auto* control = checker->getBuiltInModelOscAddress(); control != nullptr && control->getLocation() == source)
    {
        router.handleControlMessage (remotePath, values, typeString);
        return;
    }

    auto* instance = checker->findAddressInstance (remotePath, typeString, AddressInstance::sourceSide, source);

    // A value with no matching instance on the source side ends here, after it was listed if the
    // incoming log is on.
    if (instance == nullptr)
        return;

    auto* transport = model->getGlobalTransport();

    // While the transport plays, a clip lane supplies this address's values, and a remote one
    // would compete with them; with the transport stopped it is delivered.
    if (transport != nullptr && transport->isPlaying() && checker->isPlayedBackByClipLane (instance->getAddress()))
        return;

    router.deliverToAddressInstance (values, instance, remotePath, typeString, source, 1,
                                     OscMessageForwarder::remoteValue, OscMessageForwarder::input);
}

void OSCQueryAddress::messageReceived (Session& s, const OscQuery::Parameter& parameter)
{
    // With LISTEN the value arrives through the parameter's value callback.
    if (s.listen)
        return;

    forwardRemoteMessage (s, fromUtf8 (parameter.getOscAddress()), parameter.getValue());
}

// There is no Parameter to ask here: path and value come with the signal, and the listen flag
// plays no part.
void OSCQueryAddress::unhandledMessageReceived (Session& s, const std::string& remotePath, const OscQuery::Value& value)
{
    forwardRemoteMessage (s, fromUtf8 (remotePath), value);
}

// Unlike remoteValueReceived, this looks up no instance and lists nothing itself; both are left to
// the router.
void OSCQueryAddress::forwardRemoteMessage (Session& s, const juce::String& remotePath, const OscQuery::Value& value)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    juce::String typeString;
    const auto values = OscQueryRemoteTree::convertValue (value, typeString);

    // Only tried until the session closes: closing it stops the device, which waits for this handler.
    const ModelLockAttempt modelLock (&c->getModelLock(), [&s] { return s.closing.load(); });

    if (! modelLock.isHeld() || isDeleted() || c->isLoading())
        return;

    // Routed as received: the router lists it once, delivered or not.
    if (auto* source = location.get())
        c->getForwarderHandle().forwardMessage (remotePath, typeString, values, source, 1, OscMessageForwarder::received,
                                                OscMessageForwarder::input, OscMessageForwarder::sendOut);
}

void OSCQueryAddress::reportClientWarning (Session& s, const std::string& text)
{
    auto* c = getController();

    if (c == nullptr)
        return;

    // Receives how many warnings were held back since the last one shown; 0 adds nothing to the
    // line.
    int suppressed = 0;

    if (! s.mayWarn (c->getClock().getMilliseconds(), suppressed))
        return;

    auto line = "OSCQuery " + s.url + ": " + fromUtf8 (text);

    if (suppressed > 0)
        line << " (" << suppressed << " further warnings were not shown)";

    c->postConsoleEntry (ConsoleEntry::warning, line);
}

//==============================================================================
bool OSCQueryAddress::isFollowingChanges() const
{
    // Held across the test and the call, so that dropDevice cannot move the device away between
    // them.
    const std::lock_guard<std::mutex> l (deviceLock);
    return device != nullptr && device->getProtocol().isWebSocketOpen();
}

std::shared_ptr<OscQuery::Parameter> OSCQueryAddress::findRemoteParameter (const std::string& remotePath) const
{
    const std::lock_guard<std::mutex> l (deviceLock);

    if (device == nullptr)
        return nullptr;

    auto found = device->getRootNode().shared_from_this();
    // Starts behind the leading slash: "/mixer/gain" gives "mixer" from 1 up to 6, then "gain"
    // from 7 up to 11, and start = 12 ends the loop. For "/" the loop does not run and the root's
    // own parameter is returned.
    std::size_t start = 1;

    while (found != nullptr && start < remotePath.size())
    {
        auto end = remotePath.find ('/', start);

        if (end == std::string::npos)
            end = remotePath.size();

        found = found->findChild (remotePath.substr (start, end - start));
        start = end + 1;
    }

    // The shared pointer keeps the parameter alive for the caller after the lock is released, even
    // if the device is dropped meanwhile.
    return found != nullptr ? found->getParameter() : nullptr;
}
