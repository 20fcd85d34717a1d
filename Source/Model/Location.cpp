/*
 * Gives an endpoint its observable root OSC address and its ties to the controller and to its
 * listeners. Both constructors attach the object to its own value and register it with the
 * controller, and the destructor undoes both. A change of the value comes back through
 * valueChanged(), which tells the location listeners, so setting the text needs no further call to
 * reach them.
 */
#include "Location.h"
#include "../Patterns/ValueListeners.h"

Location::Listener::Listener()
{
    masterReference.getSharedPointer (this);
}

Location::Listener::~Listener()
{
    masterReference.clear();
}

//==============================================================================
Location::Location (const juce::String& root, const juce::String& name, Controller* c)
    : Comp::Leaf (name, c),
      rootOscAddress (ScopedLockingValueSource::makeValue (root))
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (rootOscAddress, this);

    if (c != nullptr)
        c->addListener (this);
}

// The copy gets a value of its own with the same text, so later edits of one do not reach the
// other. The original's location listeners are not taken over.
Location::Location (const Location& other)
    : juce::Value::Listener(),
      Comp::Leaf (other),
      Controller::Listener(),
      rootOscAddress (ScopedLockingValueSource::makeValue (other.getRootOscAddress()))
{
    masterReference.getSharedPointer (this);
    ValueListeners::attach (rootOscAddress, this);

    if (getController() != nullptr)
        getController()->addListener (this);
}

Location::~Location()
{
    // The derived destructors have already run here and shutdown() is pure virtual, so a derived
    // class has to stop its endpoint in its own destructor.
    notifyWillBeDeleted();

    if (getController() != nullptr)
        getController()->removeListener (this);

    masterReference.clear();
    ValueListeners::detach (rootOscAddress, this);
}

juce::XmlElement* Location::accept (Visitor& visitor) { return visitor.visit (*this); }

void Location::shutdownRequested()
{
    shutdown();
}

void Location::setRootOscAddress (const juce::String& text)
{
    rootOscAddress.setValue (text);
}

void Location::addListener (Listener* listener)
{
    locationListeners.add (listener);
}

void Location::removeListener (Listener* listener)
{
    locationListeners.remove (listener);
}

void Location::callLocationListeners (const std::function<void (Listener&)>& callback)
{
    locationListeners.call (callback);
}

void Location::valueChanged (juce::Value& value)
{
    Comp::Component::valueChanged (value);

    if (value.refersToSameSourceAs (rootOscAddress))
        callLocationListeners ([this] (Listener& l) { l.rootAddressChanged (this); });
}
