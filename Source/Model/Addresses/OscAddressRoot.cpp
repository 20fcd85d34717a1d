#include "OscAddressRoot.h"
#include "../../Program/Controller.h"
#include "../../Program/ModelStateBroadcasterInterface.h"

OscAddressRoot::OscAddressRoot (const juce::String& name, Controller* c, bool createChildLists)
    : OscAddress (name, c, createChildLists)
{
    masterReference.getSharedPointer (this);
}

OscAddressRoot::OscAddressRoot (const OscAddressRoot& other)
    : juce::Value::Listener(),
      OscAddress (other),
      destroying (other.destroying.load())
{
    masterReference.getSharedPointer (this);
}

OscAddressRoot::~OscAddressRoot()
{
    notifyWillBeDeleted();
    destroying = true;
    masterReference.clear();
}

juce::XmlElement* OscAddressRoot::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* OscAddressRoot::clone() const              { return new OscAddressRoot (*this); }

void OscAddressRoot::setLocation (Location* newLocation, bool notify)
{
    if (newLocation != nullptr && newLocation == location.get())
        return;

    auto* formerLocation = location.get();

    // A root without a location gets one of its own (an internal location) once those
    // exist; until then it stays unbound.
    stopListeningToLocation();
    location = newLocation;
    startListeningToLocation();

    refresh();
    callAddressListeners ([this] (Address::Listener& l) { l.addressLocationChanged (this); });

    if (notify)
        if (auto* c = getController())
            if (auto* broadcaster = c->getModelStateBroadcaster())
                broadcaster->addressRefreshed (this, formerLocation);
}
