#pragma once

#include "OscAddress.h"
#include "../../Platform/OscQuery/OscQueryMirrorProtocol.h"
#include "../../Program/NewNodeMetadata.h"
#include "../../Patterns/LockedListenerList.h"

#include <atomic>
#include <memory>
#include <mutex>

class OscQueryLocation;
namespace OscQuery { class Device; class Node; class Parameter; class Value; }

/** The top of an OSC address tree that mirrors the namespace of a remote OSCQuery
    server. Its connection thread ("OSC_QUERY_THREAD_" + its name) connects with the
    mirror protocol to "ws://" + its location's host + ":" + its query port, receives the
    server's OSC on its incoming port, and turns every remote parameter into namespace
    nodes below its own namespace root through address learning. Values the server
    reports enter the router with its OscQueryLocation as their source; values the model
    sends leave through that location (OSC over UDP to the server's OSC port).

    Threads and locks:
    - All connecting and disconnecting runs on the connection thread, which starts on
      the first query and then waits for requests. Requests (triggerQuery, the Connected
      switch) take effect in order; one that arrives during an attempt runs when it ends,
      so the last change always wins. No request waits for the network.
    - The mirror device and its handlers live under the device mutex (a leaf lock). The
      handlers run on the mirror's network thread: they post the model building to the
      controller thread and enter the router holding the model lock, which they only try
      to take and give up once the device is closing (its owner may hold the model lock
      while it waits for them).
    - The connection thread never takes the model lock; views hear of the mirrored tree
      through the controller thread. */
class OSCQueryAddress : public OscAddress,
                        private juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void queryPortChanged (OSCQueryAddress*, const juce::var& /*port*/) {}
        virtual void incomingPortChanged (OSCQueryAddress*, const juce::var& /*port*/) {}
        /** Declared for the property panel; the address never sends it. */
        virtual void refreshRequested() {}
    };

    static constexpr int defaultConnectTimeoutMs = 5000;

    /** Connects nothing yet: the first query comes once the address is bound and in the
        open document. With createChildLists, "ZeroconfDevice" is "Manual". */
    OSCQueryAddress (const juce::var& queryPort, const juce::var& incomingPort, const juce::String& name,
                     Controller* controller, bool createChildLists);
    /** Copies the ports and EchoOnLoad (not Connected or "ZeroconfDevice") and takes the
        clone of the source's own location as its own; its thread is not started. */
    OSCQueryAddress (const OSCQueryAddress& other);
    /** Disconnects and stops the connection thread; safe under the model lock. */
    ~OSCQueryAddress() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;
    int getAddressType() const override { return oscQueryAddress; }
    /** Closes the connection along with the own location. */
    void markDeleted() override;
    /** Back in the model (also its first insertion): queries the server. */
    void unmarkDeleted() override;

    /** Binds the tree to the location; null makes an OscQueryLocation of its own, its
        last child, "<ID>_Location". A former own location is deleted undoably (during
        an undo or redo it is kept aside for the next call that needs one). */
    void setLocation (Location* newLocation, bool notify) override;
    Location* getLocation() const override { return location.get(); }
    void locationSettingsChanged (Location*) override;
    void valueChanged (juce::Value& value) override;

    /** Asks for a new connection with the current settings. While a document loads it
        is asked again from the message thread; at shutdown nothing happens. */
    void triggerQuery();

    /** "ws://" + the OSCQuery location's host + ":" + the query port. */
    juce::String getUrl() const;
    /** The URL of the last connection that succeeded. */
    juce::String getConnectionUrl() const;
    bool isConnected() const noexcept { return connected.load(); }
    OscQueryLocation* getOscQueryLocation() const;

    void setZeroconfDevice (const juce::String& name) { zeroconfDevice.setValue (name); }
    void setIncomingPort (int port)                   { incomingPort.setValue (port); }
    void setOutgoingQueryPort (int port)              { queryPort.setValue (port); }
    void setEchoOnLoad (bool shouldEcho)              { echoOnLoad.setValue (shouldEcho); }

    juce::Value& getConnectedValue() noexcept      { return connectedValue; }
    juce::Value& getZeroconfDeviceValue() noexcept { return zeroconfDevice; }
    juce::Value& getEchoOnLoadValue() noexcept     { return echoOnLoad; }
    juce::Value& getQueryPortValue() noexcept      { return queryPort; }
    juce::Value& getIncomingPortValue() noexcept   { return incomingPort; }

    using Address::addListener;
    using Address::removeListener;
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    // Seams for tests and the property panel.

    /** The longest wait for the server's namespace (5 s unless set). */
    void setConnectTimeout (int milliseconds);
    /** Options of the next mirror protocols made (reconnection delays, limits). */
    void setMirrorOptions (const OscQuery::MirrorProtocol::Options& options);

    juce::String getConnectionThreadName() const { return getThreadName(); }
    bool isConnectionThreadRunning() const       { return isThreadRunning(); }
    /** Waits until no request is waiting or running; false on time-out. */
    bool waitUntilIdle (int timeoutMs) const;
    /** Whether the server's change notifications reach us: the WebSocket opens only after
        the namespace was read, so a change made before then is not heard. */
    bool isFollowingChanges() const;
    /** The mirrored parameter at a remote path, null when none or not connected. */
    std::shared_ptr<OscQuery::Parameter> findRemoteParameter (const std::string& remotePath) const;

private:
    enum class Request { none, connect, disconnect };

    /** What one connection attempt uses, taken when it is asked for. */
    struct Target
    {
        bool hasLocation = false;
        juce::String url;
        int localPort = 0;
        int timeoutMs = defaultConnectTimeoutMs;
        OscQuery::MirrorProtocol::Options options;
    };

    /** The handlers of one mirror device and what they share. */
    class Session;

    // Thread
    void run() override;
    void requestWork (Request request);
    Target makeTarget() const;
    bool isInOpenModel() const;

    // Connection thread
    void connect (const Target& target);
    void disconnect();
    void dropDevice();
    bool waitForNamespace (std::future<void>& future, int timeoutMs, juce::String& failure);
    void attachWarnings (const std::shared_ptr<Session>& handlers, OscQuery::Device& mirror);
    void attachHandlers (const std::shared_ptr<Session>& handlers, OscQuery::Device& mirror);
    void walkRemoteTree (Session& from, OscQuery::Node& root);
    void publishConnected (bool isNowConnected);
    void postEvent (const juce::String& text);

    // Mirror's network thread (and the first walk)
    void processNode (const std::shared_ptr<Session>& from, OscQuery::Node& remoteNode, bool firstWalk);
    void postRemoteNodeBuild (const juce::String& remotePath, const NewNodeMetadata& metadata, bool firstWalk);
    void postTreeAnnouncement();
    void remoteValueReceived (Session& from, const OscQuery::Parameter& parameter, const OscQuery::Value& value);
    void messageReceived (Session& from, const OscQuery::Parameter& parameter);
    void unhandledMessageReceived (Session& from, const std::string& remotePath, const OscQuery::Value& value);
    void forwardRemoteMessage (Session& from, const juce::String& remotePath, const OscQuery::Value& value);
    void reportClientWarning (Session& from, const std::string& text);

    // Model side
    int getOwnLocationType() const override { return Location::oscQuery; }
    std::unique_ptr<Comp::Component> makeNewOwnLocation() override;
    void locationSet() override;
    void reactToSourceChange();
    void callQueryListeners (const std::function<void (Listener&)>& callback);
    juce::Array<juce::Value*> getOwnValues();

    juce::Value connectedValue, zeroconfDevice, echoOnLoad, queryPort, incomingPort;
    juce::WeakReference<OscQueryLocation> oscQueryLocation;
    std::atomic<bool> connected { false };

    // Requests to the connection thread
    mutable juce::CriticalSection requestLock;
    Request pending = Request::none;
    Target pendingTarget;
    bool working = false;
    int connectTimeoutMs = defaultConnectTimeoutMs;
    OscQuery::MirrorProtocol::Options mirrorOptions;

    // The mirror device; the connection thread makes and deletes it.
    mutable std::mutex deviceLock;
    std::unique_ptr<OscQuery::Device> device;
    std::shared_ptr<Session> session;
    juce::String connectionUrl;

    LockedListenerList<Listener> queryListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OSCQueryAddress)
    OSCQueryAddress& operator= (const OSCQueryAddress&) = delete;
};
