/*
 * Runs a send-only OSC endpoint: one sender, made on construction and held until markDeleted() or
 * the destructor takes it away. Every use of the sender is under sendLock, and a closed location
 * drops messages without a report. The setters only write the Values; valueChanged() passes a new
 * host or port to the sender and then tells the location listeners. It takes the location lock
 * before sendLock, and this order must be kept.
 */
#include "OscQueryLocation.h"
#include "../../OSC/OscSender.h"
#include "../../Patterns/ValueListeners.h"

OscQueryLocation::OscQueryLocation (const juce::String& root, const juce::var& host, const juce::var& port,
                                    const juce::String& name, Controller* c)
    : Location (root, name, c),
      outgoingHost (ScopedLockingValueSource::makeValue (host)),
      outgoingPort (ScopedLockingValueSource::makeValue (port))
{
    masterReference.getSharedPointer (this);
    open();
    ValueListeners::attach (outgoingHost, this);
    ValueListeners::attach (outgoingPort, this);
}

// The copy gets sources and a sender of its own, so changing its host or port leaves the other
// location as it was.
OscQueryLocation::OscQueryLocation (const OscQueryLocation& other)
    : juce::Value::Listener(),
      Location (other),
      outgoingHost (ScopedLockingValueSource::makeValue (other.outgoingHost.getValue())),
      outgoingPort (ScopedLockingValueSource::makeValue (other.outgoingPort.getValue()))
{
    masterReference.getSharedPointer (this);
    open();
    ValueListeners::attach (outgoingHost, this);
    ValueListeners::attach (outgoingPort, this);
}

OscQueryLocation::~OscQueryLocation()
{
    notifyWillBeDeleted();
    // Weak references read null from here on, before the sender is taken apart.
    masterReference.clear();

    std::unique_ptr<OscSender> oldSender;

    {
        // Waits for a send in progress; a later one finds no sender and returns.
        const juce::ScopedLock sl (sendLock);
        oldSender = std::move (sender);
    }

    // Deleted with the lock released, so nobody waits for sendLock while the sender closes.
    oldSender.reset();
    ValueListeners::detach (outgoingHost, this);
    ValueListeners::detach (outgoingPort, this);
}

juce::XmlElement* OscQueryLocation::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscQueryLocation::clone() const              { return new OscQueryLocation (*this); }

//==============================================================================
void OscQueryLocation::open()
{
    const juce::ScopedLock sl (sendLock);

    // Bundling is left as the sender starts: every message goes out in a bundle.
    if (sender == nullptr)
        sender = std::make_unique<OscSender> (outgoingHost.toString(), static_cast<int> (outgoingPort.getValue()),
                                              getController());
}

void OscQueryLocation::markDeleted()
{
    Location::markDeleted();

    std::unique_ptr<OscSender> oldSender;

    {
        const juce::ScopedLock sl (sendLock);
        oldSender = std::move (sender);
    }

    // Waits for a write in progress, outside the lock.
    oldSender.reset();
}

void OscQueryLocation::unmarkDeleted()
{
    Location::unmarkDeleted();
    // Needs no test of whether deletion closed it: every constructor opens, and open() leaves an
    // existing sender alone.
    open();
}

bool OscQueryLocation::isOpen() const
{
    const juce::ScopedLock sl (sendLock);
    return sender != nullptr;
}

bool OscQueryLocation::waitUntilSent (int timeoutMs) const
{
    const juce::ScopedLock sl (sendLock);
    return sender != nullptr && sender->waitUntilSent (timeoutMs);
}

// The socket's address as a plain pointer, good for telling whether two calls saw the same socket
// but not for using it. Null when closed.
const void* OscQueryLocation::getSocketIdentity() const
{
    const juce::ScopedLock sl (sendLock);
    return sender != nullptr ? static_cast<const void*> (sender->getSocket()) : nullptr;
}

//==============================================================================
void OscQueryLocation::setOutgoingIp (const juce::String& host) { outgoingHost.setValue (host); }
void OscQueryLocation::setOutgoingPort (int port)               { outgoingPort.setValue (port); }

void OscQueryLocation::sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                    const juce::Array<juce::var>& arguments, Location*, juce::uint64 timeTag,
                                    AddressInstance*)
{
    // Kept until sendLock is released, so the report is made without blocking other sends.
    bool fitted = true;

    {
        const juce::ScopedLock sl (sendLock);

        if (sender == nullptr)
            return;

        // Posted before sending, so a message too large for a packet is still listed.
        OscSendReporter::postToMonitor (*this, addressPattern, typeTags, arguments);
        fitted = sender->send (addressPattern, typeTags, arguments, timeTag);
    }

    if (! fitted)
        reporter.reportOversize (*this, addressPattern);
}

//==============================================================================
void OscQueryLocation::valueChanged (juce::Value& value)
{
    Location::valueChanged (value);

    // The source tells which setting changed, and only that one is passed on. Other Values, such
    // as any the base class handles, end at the test below.
    const bool hostChanged = value.refersToSameSourceAs (outgoingHost);

    if (! hostChanged && ! value.refersToSameSourceAs (outgoingPort))
        return;

    // Held until the listeners have been told, while sendLock covers only the change to the
    // sender, so sends can go on during the callbacks.
    const juce::ScopedLock sl (lock);

    {
        const juce::ScopedLock ssl (sendLock);

        // The sender makes a new socket only for a host or port it does not have yet.
        if (sender != nullptr)
        {
            if (hostChanged)
                sender->setHost (outgoingHost.toString());
            else
                sender->setPort (static_cast<int> (outgoingPort.getValue()));
        }
    }

    callLocationListeners ([this] (Location::Listener& l) { l.locationSettingsChanged (this); });
}
