#pragma once

#include "InputReports.h"
#include "OscMessage.h"
#include "OscPacketReader.h"
#include "TolvekDatagramSocket.h"
#include "WakeUpPipe.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <memory>
#include <vector>

class Controller;
class OscLocation;

/** The receiving side of one OSC location: the thread "OSC_Listener Thread" binds the
    location's incoming port, waits for datagrams, reads each one (OscPacketReader) and
    posts the messages it holds to the controller queue as OscMessages, those of one
    datagram (a bundle) as one entry.

    The port Value holds the port asked for and, after each bind, the port bound (-1 when
    none). A change of it makes the thread close its socket and bind again; the bound port
    goes back to the location when it differs from the one asked for, under the model lock
    (only tried for; when it stays busy the message thread tells the location). The thread
    is the only user of its socket and holds no lock of its own while it tells the
    location, so no thread that reconfigures or deletes the location can wait for it in a
    circle.

    While the controller loads, datagrams stay in the socket until loading ends. While the
    controller queue is full (Controller::maxQueuedInputMessages or maxQueuedInputBytes)
    messages are dropped and counted; drops and faults reach the console bounded (InputReports). */
class OscListener : public juce::Thread,
                    public OscPacketReader,
                    public juce::Value::Listener
{
public:
    static constexpr int maxDatagramSize = 65535;
    /** Datagrams read one after another once the socket is readable, before it is
        waited on again. */
    static constexpr int maxDatagramsPerWake = 64;
    /** Datagrams taken from the socket in one system call; each has a buffer of the
        largest size (of which only the pages written are ever backed by memory). */
    static constexpr int datagramsPerRead = 16;
    /** Messages kept for reuse once the controller is done with them: the pool starts
        with this many and doubles, up to the most, while the controller falls behind. The
        most covers every message the controller queue may hold (its bound), the entry
        being routed and the one being read, with room for other inputs posting at the
        same moment, so a full queue makes no new messages. */
    static constexpr int messagePoolSize = 512;
    static constexpr int maxMessagePoolSize = 16384 + 4 * OscMessage::maxMessagesPerEntry;
    /** How often, at most, a grown pool is looked over for what it may let go: the look
        walks every message the controller is done with. */
    static constexpr int surplusCheckIntervalMs = 100;
    /** The longest wait on the socket; stop requests and rebinds wake the thread at once. */
    static constexpr int socketWaitMs = 1000;
    static constexpr int listenerReceiveBufferBytes = 4 * 1024 * 1024;

    OscListener (Controller* controller, OscLocation* location, int port);
    ~OscListener() override;

    /** Stops the thread and closes the socket. Never call it while holding a lock that
        the location's Value listeners take. */
    void stopListening();
    /** Signals the thread to stop and wakes it, without waiting. */
    void requestStop();
    void setPort (int newPort);

    juce::Value& getPortValue() noexcept { return port; }
    /** The port the socket is bound to; -1 while none. */
    int getBoundPort() const noexcept { return boundPort.load(); }
    /** Messages the pool holds for reuse now; any thread. After a burst it goes back to
        messagePoolSize once the controller has released them all. */
    int getMessagePoolSize() const noexcept { return poolSize.load(); }
    /** Messages read and dropped because the controller queue was full; any thread. */
    juce::int64 getDroppedCount() const noexcept { return reports.getTotalDropped(); }

    /** Waits until the latest port asked for has been tried; true when it has. */
    bool waitUntilBound (int timeoutMs) const { return bound.wait (timeoutMs); }

    void valueChanged (juce::Value& value) override;

protected:
    bool isReading() const override;
    void messageRead (const juce::String& addressPattern, const juce::String& typeTags,
                      juce::Array<juce::var>&& values, juce::uint64 timeTag) override;
    void postEntry (int kind, const juce::String& text) override;
    void postFault (int kind, const juce::String& category, const juce::String& text) override;
    juce::String getPortText() const override;

private:
    void run() override;
    void readWaitingDatagrams (TolvekDatagramSocket& socket);
    /** Posts the messages read from the datagram so far as one entry. */
    void postReadMessages();
    void releaseSurplusMessages();
    OscMessage* takeMessage (juce::Array<juce::var>& values, const juce::String& addressPattern,
                             const juce::String& typeTags, juce::uint64 timeTag);
    void bindSocket();
    void reportBoundPort (int boundNow);
    bool isPaused() const;
    juce::String getLocationName() const;
    juce::int64 now() const;

    Controller* controller;
    juce::WeakReference<OscLocation> location;
    juce::Value port;

    juce::CriticalSection socketLock;
    std::unique_ptr<TolvekDatagramSocket> socket;
    std::atomic<int> boundPort { -1 };
    std::atomic<bool> rebindRequested { true };
    juce::WaitableEvent bound { true };
    WakeUpPipe wakeUp;
    juce::HeapBlock<char> buffer;   // datagramsPerRead datagrams of maxDatagramSize
    int sizes[datagramsPerRead] = {};

    // Posted messages come back here once the controller has released them (only this
    // list still holds them), and are filled again: a steady stream allocates none.
    std::vector<OscMessage::Ptr> messagePool;
    size_t nextPooled = 0;
    std::atomic<int> poolSize { messagePoolSize };
    juce::uint32 lastSurplusCheck = 0;   // on the system's millisecond counter
    // The first message read from the datagram so far, carrying the others; posted
    // once the datagram is read or the entry is full.
    OscMessage::Ptr entry;
    bool postedSinceNotify = false;

    InputReports reports;   // this thread's only

    JUCE_DECLARE_WEAK_REFERENCEABLE (OscListener)
    JUCE_DECLARE_NON_COPYABLE (OscListener)
};
