/*
 * Runs both directions of one OSC peer over UDP: open() makes a sender and a listener, and
 * markDeleted() or the destructor gives them up. The settings live in juce::Values; the setters
 * only write these, and valueChanged() hands the new setting to the sender or the listener and
 * then tells the observers. Code that holds both locks takes the location lock first and sendLock
 * second, an order that new code must keep to avoid a deadlock. Closing moves the pointers out
 * under their locks and deletes the objects after the locks are released.
 */
#include "OscLocation.h"
#include "../../OSC/OscListener.h"
#include "../../OSC/OscSender.h"
#include "../../Patterns/ValueListeners.h"

OscLocation::OscLocation (const juce::String& root, const juce::var& host, const juce::var& port,
                          const juce::var& inPort, const juce::var& bundle, const juce::String& name, Controller* c,
                          bool openAtOnce)
    : Location (root, name, c),
      outgoingHost (ScopedLockingValueSource::makeValue (host)),
      outgoingPort (ScopedLockingValueSource::makeValue (port)),
      incomingPort (ScopedLockingValueSource::makeValue (inPort)),
      bundling (ScopedLockingValueSource::makeValue (bundle))
{
    // JUCE makes the holder behind weak references on first use and without a lock, so it is made
    // here, before open() starts a listener thread that uses one.
    masterReference.getSharedPointer (this);

    if (openAtOnce)
        open();

    // Later writes to any of the four settings reach valueChanged(); open() needs no notification,
    // as it reads the Values directly.
    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

// Copying a juce::Value shares its source, so host and ports stay tied to the given Values, while
// bundling gets a source of its own.
OscLocation::OscLocation (const juce::String& root, const SharedSettings& shared, const juce::var& bundle,
                          const juce::String& name, Controller* c)
    : Location (root, name, c),
      outgoingHost (shared.outgoingHost),
      outgoingPort (shared.outgoingPort),
      incomingPort (shared.incomingPort),
      bundling (ScopedLockingValueSource::makeValue (bundle))
{
    masterReference.getSharedPointer (this);
    open();

    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

// Takes the other location's present settings into new sources, so later edits to one do not reach
// the other. The observers are not copied. Value::Listener is initialised here because a virtual
// base is set up by the most derived class.
OscLocation::OscLocation (const OscLocation& other)
    : juce::Value::Listener(),
      Location (other),
      outgoingHost (ScopedLockingValueSource::makeValue (other.outgoingHost.getValue())),
      outgoingPort (ScopedLockingValueSource::makeValue (other.outgoingPort.getValue())),
      incomingPort (ScopedLockingValueSource::makeValue (other.incomingPort.getValue())),
      bundling (ScopedLockingValueSource::makeValue (other.bundling.getValue()))
{
    masterReference.getSharedPointer (this);
    open();

    for (auto* v : getOwnValues())
        ValueListeners::attach (*v, this);
}

OscLocation::~OscLocation()
{
    // Comes first, so that whoever is told still finds the sender, the listener and the settings
    // in place.
    notifyWillBeDeleted();

    std::unique_ptr<OscListener> oldListener;
    std::unique_ptr<OscSender> oldSender;

    {
        const juce::ScopedLock sl (lock);
        oldListener = std::move (listener);
    }

    {
        const std::lock_guard<std::mutex> sl (sendLock);
        oldSender = std::move (sender);
    }

    // Outside both locks: the listener thread may be telling this location its port,
    // through its weak reference, which is cleared only once that thread has ended.
    oldListener.reset();
    oldSender.reset();
    masterReference.clear();

    for (auto* v : getOwnValues())
        ValueListeners::detach (*v, this);
}

// The one list used for both attaching and detaching: a setting left out of it would never reach
// valueChanged().
juce::Array<juce::Value*> OscLocation::getOwnValues()
{
    return { &outgoingHost, &outgoingPort, &incomingPort, &bundling };
}

juce::XmlElement* OscLocation::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscLocation::clone() const              { return new OscLocation (*this); }

//==============================================================================
void OscLocation::open()
{
    // A location marked deleted stays closed; unmarkDeleted() clears the mark before it calls
    // this.
    if (isDeleted())
        return;

    {
        const std::lock_guard<std::mutex> sl (sendLock);

        // Each side is made only when it is missing, so a second call keeps the running sender and
        // listener and their sockets.
        if (sender == nullptr)
        {
            sender = std::make_unique<OscSender> (outgoingHost.toString(), static_cast<int> (outgoingPort.getValue()),
                                                  getController());
            sender->setBundling (static_cast<bool> (bundling.getValue()));
        }
    }

    const juce::ScopedLock sl (lock);

    if (listener == nullptr)
        listener = std::make_unique<OscListener> (getController(), this, static_cast<int> (incomingPort.getValue()));
}

void OscLocation::markDeleted()
{
    // Marked before closing, so that an open() from here on returns early and does not make the
    // endpoint again.
    Location::markDeleted();

    std::unique_ptr<OscSender> oldSender;
    std::unique_ptr<OscListener> oldListener;

    {
        // Waits for a send in progress; later sends find no sender and return.
        const std::lock_guard<std::mutex> sl (sendLock);
        oldSender = std::move (sender);
    }

    {
        const juce::ScopedLock sl (lock);
        oldListener = std::move (listener);
    }

    // The port is free again once this returns.
    oldSender.reset();
    oldListener.reset();
}

void OscLocation::unmarkDeleted()
{
    // Every insertion unmarks: only a location that its deletion closed opens again
    // here, not one made closed.
    const bool closedByDeletion = isDeleted();
    // Clears the mark, which is why it had to be read before this call.
    Location::unmarkDeleted();

    if (closedByDeletion)
        open();
}

void OscLocation::shutdown()
{
    const juce::ScopedLock sl (lock);

    // The listener object stays, so isOpen() still answers true after a shutdown.
    if (listener != nullptr)
        listener->requestStop();
}

bool OscLocation::isOpen() const
{
    // The same order of locks as in valueChanged(); the reverse could deadlock with it.
    const juce::ScopedLock sl (lock);
    const std::lock_guard<std::mutex> ssl (sendLock);
    return listener != nullptr && sender != nullptr;
}

int OscLocation::getInputMessagePoolSize() const
{
    const juce::ScopedLock sl (lock);
    return listener != nullptr ? listener->getMessagePoolSize() : -1;
}

OscLocation::DroppedCounts OscLocation::getDroppedCounts() const
{
    // Both counts start at -1, which is what a closed side keeps. The sides are read one after the
    // other, each under its own lock, so the two numbers need not be from the same instant.
    DroppedCounts counts;

    {
        const juce::ScopedLock sl (lock);

        if (listener != nullptr)
            counts.input = listener->getDroppedCount();
    }

    const std::lock_guard<std::mutex> sl (sendLock);

    if (sender != nullptr)
        counts.output = sender->getDroppedCount();

    return counts;
}

int OscLocation::waitUntilListening (int timeoutMs) const
{
    OscListener* current = nullptr;

    {
        const juce::ScopedLock sl (lock);
        current = listener.get();
    }

    // Waited for without the lock: the listener thread takes it while it reports its port.
    if (current == nullptr || ! current->waitUntilBound (timeoutMs))
        return -1;

    return current->getBoundPort();
}

bool OscLocation::waitUntilSent (int timeoutMs) const
{
    const std::lock_guard<std::mutex> sl (sendLock);
    return sender != nullptr && sender->waitUntilSent (timeoutMs);
}

//==============================================================================
void OscLocation::setOutgoingIp (const juce::String& host) { outgoingHost.setValue (host); }
void OscLocation::setOutgoingPort (int port)               { outgoingPort.setValue (port); }
void OscLocation::setIncomingPort (int port)               { incomingPort.setValue (port); }

void OscLocation::sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                               const juce::Array<juce::var>& arguments, Location*, juce::uint64 timeTag, AddressInstance*)
{
    // Collected under sendLock and reported after it is released, so that reporting does not hold
    // up other sends.
    bool fitted = true, dropped = false;

    {
        const std::lock_guard<std::mutex> sl (sendLock);

        // Tested before the monitor record is posted, so a closed location leaves no trace in the
        // monitor either.
        if (sender == nullptr)
            return;

        // Posted before the size is known: a message that turns out too large is still listed.
        OscSendReporter::postToMonitor (*this, addressPattern, typeTags, arguments);
        auto* c = getController();

        // While the controller has more waiting, its thread goes on routing and the
        // sender's own thread writes; and never on a window thread (asked second: the
        // framework takes a mutex to tell).
        const bool mayWriteHere = (c == nullptr || ! c->hasWaitingMessages())
                               && ! juce::MessageManager::existsAndIsCurrentThread();
        // The result of send() tells only whether the message fitted; a drop shows in the counter,
        // say 4 before and 5 after. Other callers wait for sendLock, so their drops are not taken
        // for this one's.
        const int droppedBefore = sender->getDroppedCount();
        fitted = sender->send (addressPattern, typeTags, arguments, timeTag, mayWriteHere);
        dropped = sender->getDroppedCount() != droppedBefore;
    }

    if (! fitted)
        reporter.reportOversize (*this, addressPattern);

    if (dropped)
        reporter.reportDropped (*this);
}

//==============================================================================
void OscLocation::addListener (Listener* l)
{
    if (l == nullptr)
        return;

    const juce::ScopedLock sl (lock);
    oscListeners.add (l);
}

void OscLocation::removeListener (Listener* l)
{
    // Waits for a round of callbacks on another thread, so the listener is not called from there
    // once this has returned.
    const juce::ScopedLock sl (lock);
    oscListeners.remove (l);
}

void OscLocation::callOscListeners (const std::function<void (Listener&)>& callback)
{
    // A juce::CriticalSection can be taken again by the thread that holds it, so valueChanged()
    // may call this with the lock held.
    const juce::ScopedLock sl (lock);
    oscListeners.call (callback);
}

void OscLocation::valueChanged (juce::Value& value)
{
    Location::valueChanged (value);

    const juce::ScopedLock sl (lock);

    // Compared by source and not by address, as several Value objects can refer to one source. A
    // Value that is none of the four falls through all the tests.
    if (value.refersToSameSourceAs (outgoingHost))
    {
        const auto host = outgoingHost.toString();

        {
            // Held only for the change itself and released before the observers run, so that they
            // do not delay a send.
            const std::lock_guard<std::mutex> ssl (sendLock);

            if (sender != nullptr)
                sender->setHost (host);
        }

        callOscListeners ([this, &host] (Listener& l) { l.outgoingIpChanged (this, host); });
        callLocationListeners ([this] (Location::Listener& l) { l.locationSettingsChanged (this); });
    }
    else if (value.refersToSameSourceAs (outgoingPort))
    {
        const int port = static_cast<int> (outgoingPort.getValue());

        {
            const std::lock_guard<std::mutex> ssl (sendLock);

            if (sender != nullptr)
                sender->setPort (port);
        }

        callOscListeners ([this, port] (Listener& l) { l.outgoingPortChanged (this, port); });
        callLocationListeners ([this] (Location::Listener& l) { l.locationSettingsChanged (this); });
    }
    else if (value.refersToSameSourceAs (incomingPort))
    {
        // Also reached when the listener writes its port back: asked for 0 and given 53124, say,
        // it sets 53124, and the observers learn the real port here.
        const int port = static_cast<int> (incomingPort.getValue());

        // A report of the port the listener already holds changes nothing; another port
        // makes it bind again (on its own thread).
        if (listener != nullptr)
            listener->setPort (port);

        callOscListeners ([this, port] (Listener& l) { l.incomingPortChanged (this, port); });
        callLocationListeners ([this] (Location::Listener& l) { l.locationSettingsChanged (this); });
    }
    else if (value.refersToSameSourceAs (bundling))
    {
        const bool bundle = static_cast<bool> (bundling.getValue());

        {
            const std::lock_guard<std::mutex> ssl (sendLock);

            if (sender != nullptr)
                sender->setBundling (bundle);
        }

        // Told to the OSC observers only; the general location listeners hear of host and port
        // changes.
        callOscListeners ([this, bundle] (Listener& l) { l.bundlingChanged (this, bundle); });
    }
}
