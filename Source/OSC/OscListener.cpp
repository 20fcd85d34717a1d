#include "OscListener.h"
#include "OscMessage.h"
#include "../Model/Locations/OscLocation.h"
#include "../Patterns/ScopedLockingValueSource.h"
#include "../Patterns/ValueListeners.h"
#include "../Program/Clock.h"
#include "../Program/Controller.h"
#include "../Program/Threading/ModelLockAttempt.h"
#include "../Program/Threading/RunUnderModelLock.h"

static_assert (OscListener::maxMessagePoolSize >= Controller::maxQueuedInputMessages + 2 * OscMessage::maxMessagesPerEntry,
               "the pool covers a full controller queue");

namespace
{
    /** How long the thread rests between looks while the controller loads. */
    constexpr int pauseMs = 20;
    /** How long the model lock is tried for before a port report is posted. */
    constexpr int modelLockPatienceMs = 50;
}

OscListener::OscListener (Controller* c, OscLocation* l, int requestedPort)
    : juce::Thread ("OSC_Listener Thread"),
      controller (c),
      location (l),
      port (ScopedLockingValueSource::makeValue (requestedPort)),
      reports ([this] (int kind, const juce::String& text) { postEntry (kind, text); },
               [this] { return getLocationName(); }, Controller::maxQueuedInputMessages,
               Controller::maxQueuedInputBytes)
{
    masterReference.getSharedPointer (this);
    buffer.malloc (static_cast<size_t> (maxDatagramSize) * datagramsPerRead);
    messagePool.resize (messagePoolSize);
    ValueListeners::attach (port, this);
    startThread();
}

OscListener::~OscListener()
{
    stopListening();
    ValueListeners::detach (port, this);
    masterReference.clear();
}

//==============================================================================
void OscListener::requestStop()
{
    signalThreadShouldExit();
    wakeUp.wake();
}

void OscListener::stopListening()
{
    requestStop();
    stopThread (2000);

    const juce::ScopedLock sl (socketLock);
    socket.reset();
    boundPort = -1;
}

void OscListener::setPort (int newPort)
{
    if (static_cast<int> (port.getValue()) != newPort)
        port.setValue (newPort);
}

void OscListener::valueChanged (juce::Value& value)
{
    if (! value.refersToSameSourceAs (port) || static_cast<int> (port.getValue()) == boundPort.load())
        return;

    bound.reset();
    rebindRequested = true;
    wakeUp.wake();
}

//==============================================================================
bool OscListener::isPaused() const
{
    return controller != nullptr && (controller->isLoading() || controller->isShuttingDown());
}

juce::int64 OscListener::now() const
{
    return controller != nullptr ? controller->getClock().getMilliseconds()
                                 : static_cast<juce::int64> (juce::Time::getMillisecondCounter());
}

void OscListener::run()
{
    while (! threadShouldExit())
    {
        // The socket is waited on for a second at most, so counts are told within one.
        reports.flush (now());

        if (rebindRequested.exchange (false))
            bindSocket();

        // Only this thread replaces the socket while it runs.
        auto* current = socket.get();

        if (current == nullptr || boundPort.load() < 0)
        {
            if (wakeUp.wait (socketWaitMs))
                wakeUp.drain();

            continue;
        }

        // The datagrams wait in the socket until loading ends.
        if (isPaused())
        {
            if (wakeUp.wait (pauseMs))
                wakeUp.drain();

            continue;
        }

        releaseSurplusMessages();
        const auto result = current->waitUntilReadable (socketWaitMs, &wakeUp);

        if (result == TolvekDatagramSocket::WaitResult::woken)
        {
            wakeUp.drain();
            continue;
        }

        if (result == TolvekDatagramSocket::WaitResult::failed)
        {
            if (wakeUp.wait (pauseMs))
                wakeUp.drain();

            continue;
        }

        if (result == TolvekDatagramSocket::WaitResult::readable)
            readWaitingDatagrams (*current);
    }
}

void OscListener::readWaitingDatagrams (TolvekDatagramSocket& current)
{
    // What waits is read without waiting on the socket again, a few datagrams a system
    // call; the controller is woken once per datagram, as soon as its messages are queued.
    for (int read = 0; read < maxDatagramsPerWake && ! threadShouldExit() && ! isPaused();)
    {
        const int n = current.readAllWaiting (buffer.get(), maxDatagramSize,
                                              juce::jmin (datagramsPerRead, maxDatagramsPerWake - read), sizes);

        if (n <= 0)
            break;

        for (int i = 0; i < n; ++i)
        {
            handlePacket (sizes[i], buffer.get() + static_cast<size_t> (i) * maxDatagramSize, {});
            postReadMessages();

            if (std::exchange (postedSinceNotify, false) && controller != nullptr)
                controller->notify();
        }

        read += n;
    }
}

void OscListener::bindSocket()
{
    const int requested = static_cast<int> (port.getValue());
    int boundNow = -1;

    {
        const juce::ScopedLock sl (socketLock);
        socket = std::make_unique<TolvekDatagramSocket> (false);

        if (socket->getRawSocketHandle() >= 0)
        {
            // Room for a burst while this thread is not scheduled (milliseconds of a
            // flood of bundles), within what the system allows; taken only when used.
            socket->setReceiveBufferLimit (listenerReceiveBufferBytes);

            // Without address reuse a port that another socket holds fails to bind.
            socket->setAddressReuse (false);

            if (! juce::isPositiveAndBelow (requested, 65536) || ! socket->bindToPort (requested))
            {
                postEntry (2, "Binding to port " + port.toString() + ", used by location: \"" + getLocationName()
                                + "\" failed! See below for the alternative port bound to.");
                socket->bindToPort (0);
            }

            boundNow = socket->getBoundPort();
        }

        boundPort = boundNow;
    }

    // Told without any lock held: the location's reaction takes its own locks, and the
    // thread that reconfigures it may wait for this one.
    port.setValue (boundNow);

    if (boundNow != requested)
        reportBoundPort (boundNow);

    postEntry (3, "Binding to port " + port.toString() + " was successful.");

    if (! rebindRequested.load())
        bound.signal();
}

void OscListener::reportBoundPort (int boundNow)
{
    if (controller == nullptr)
    {
        if (auto* owner = location.get())
            owner->setIncomingPort (boundNow);

        return;
    }

    // The location tells the addresses that use it, so the report runs under the model
    // lock. It is only tried for: a thread that holds it may be stopping this one.
    if (threadShouldExit())
        return;

    {
        const ModelLockAttempt modelLock (&controller->getModelLock(), [this] { return threadShouldExit(); },
                                          { .deadlineMs = modelLockPatienceMs });

        if (modelLock)
        {
            if (auto* owner = location.get())
                owner->setIncomingPort (boundNow);

            return;
        }
    }

    if (threadShouldExit())
        return;

    // Busy for long: the message thread tells the location a moment later.
    postUnderModelLock (*controller, LaterOn::messageThread, [target = location, boundNow]
    {
        if (auto* owner = target.get())
            owner->setIncomingPort (boundNow);
    });
}

//==============================================================================
bool OscListener::isReading() const
{
    return controller == nullptr || ! controller->isShuttingDown();
}

void OscListener::messageRead (const juce::String& addressPattern, const juce::String& typeTags,
                               juce::Array<juce::var>&& values, juce::uint64 timeTag)
{
    if (controller == nullptr || controller->isLoading() || controller->isShuttingDown())
        return;

    // What the message holds: its bytes as read (texts, blobs) and its values.
    const int bytes = getMessageSize() + values.size() * static_cast<int> (sizeof (juce::var));

    // An answer seconds late is worse than none: past the bound the input is dropped here,
    // the messages read but not yet posted counted in.
    if (controller->isInputQueueFull (entry != nullptr ? entry->getNumMessages() : 0,
                                      (entry != nullptr ? entry->getNumBytes() : 0) + bytes))
    {
        reports.dropped (now());
        return;
    }

    auto* message = takeMessage (values, addressPattern, typeTags, timeTag);
    message->setArrivalTime (now());
    message->setInputFacts (bytes, isAddressLearnable());

    if (entry != nullptr && entry->addFollower (message))
        return;

    postReadMessages();
    entry = message;
}

void OscListener::postReadMessages()
{
    if (entry == nullptr)
        return;

    const OscMessage::Ptr posted (std::move (entry));

    // Read before a load began, but the load drops what waits: so are these.
    if (controller == nullptr || controller->isLoading() || controller->isShuttingDown())
        return;

    controller->postMessage (posted.get(), posted->getNumMessages(), posted->getNumBytes());
    postedSinceNotify = true;
}

OscMessage* OscListener::takeMessage (juce::Array<juce::var>& values, const juce::String& addressPattern,
                                      const juce::String& typeTags, juce::uint64 timeTag)
{
    // The controller releases messages in the order they were posted: when the next one
    // is still queued, so are the rest. The pool then grows by empty slots in front of
    // that oldest one, so the ring stays in the order of posting; at its most, the
    // message is made afresh.
    if (auto& next = messagePool[nextPooled]; next != nullptr && next->getReferenceCount() > 1)
    {
        if (messagePool.size() >= static_cast<size_t> (maxMessagePoolSize))
            return new OscMessage (std::move (values), addressPattern, typeTags, location.get(), timeTag, controller);

        const auto added = std::min (messagePool.size(), static_cast<size_t> (maxMessagePoolSize) - messagePool.size());
        messagePool.insert (messagePool.begin() + static_cast<std::ptrdiff_t> (nextPooled), added, nullptr);
        poolSize = static_cast<int> (messagePool.size());
    }

    auto& slot = messagePool[nextPooled];
    nextPooled = (nextPooled + 1) % messagePool.size();

    if (slot == nullptr)
        slot = new OscMessage (std::move (values), addressPattern, typeTags, location.get(), timeTag, controller);
    else
        slot->refill (values, addressPattern, typeTags, location.get(), timeTag);

    return slot.get();
}

void OscListener::releaseSurplusMessages()
{
    if (messagePool.size() <= static_cast<size_t> (messagePoolSize))
        return;

    // Under steady traffic the pool stays in use; looked over on every wake, its walk
    // would cost the reading thread a fifth of its time.
    const auto t = juce::Time::getMillisecondCounter();

    if (t - lastSurplusCheck < static_cast<juce::uint32> (surplusCheckIntervalMs))
        return;

    lastSurplusCheck = t;

    // From the oldest posted on: while one is still queued, the pool is in use. One that
    // no queue holds any more (dropped unexecuted by a load) lets go of the messages that
    // travelled with it, which come after it.
    for (size_t i = 0; i < messagePool.size(); ++i)
    {
        auto& m = messagePool[(nextPooled + i) % messagePool.size()];

        if (m == nullptr)
            continue;

        if (m->getReferenceCount() > 1)
            return;

        m->dropFollowers();
    }

    messagePool.resize (messagePoolSize);
    messagePool.shrink_to_fit();
    nextPooled = 0;
    poolSize = messagePoolSize;
}

void OscListener::postEntry (int kind, const juce::String& text)
{
    if (controller != nullptr)
        controller->postConsoleEntry (kind, text);
}

void OscListener::postFault (int kind, const juce::String& category, const juce::String& text)
{
    reports.fault (kind, category, text, now());
}

juce::String OscListener::getPortText() const
{
    return port.toString();
}

juce::String OscListener::getLocationName() const
{
    auto* owner = location.get();
    return owner != nullptr ? owner->getName() : juce::String();
}
