// Locations and addresses.

#include "WriteModel.h"

#include "../Model/Addresses/MidiAddress.h"
#include "../Model/Location.h"
#include "../Model/Locations/MidiLocation.h"
#include "../Model/Node.h"

namespace Format = ProjectFormat;

juce::XmlElement* WriteModel::visit (Location& location)
{
    auto element = beginElement (Format::location, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    return element.release();
}

// Written once the classes exist: each starts like visit (Location&) and adds its own
// attributes; the address kinds start with writeAddressAttributes after their children.
juce::XmlElement* WriteModel::visit (OscLocation&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (OscQueryLocation&) { return nullptr; }
juce::XmlElement* WriteModel::visit (DmxLocation&)      { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalLocation&) { return nullptr; }

juce::XmlElement* WriteModel::visit (OscAddress&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (OscAddressRoot&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (OSCQueryAddress&)  { return nullptr; }
juce::XmlElement* WriteModel::visit (DmxAddress&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (DmxAddressRoot&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalAddress&)  { return nullptr; }

//==============================================================================
juce::XmlElement* WriteModel::visit (MidiLocation& location)
{
    auto element = beginElement (Format::midiLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    element->setAttribute ("InputDeviceName", location.getInputDeviceValue().toString());
    element->setAttribute ("InputChannel", location.getInputChannelValue().toString());
    element->setAttribute ("OutputDeviceName", location.getOutputDeviceValue().toString());
    element->setAttribute ("OutputChannel", location.getOutputChannelValue().toString());
    return element.release();
}

// Its instance list and its own location are its children. A location owned elsewhere,
// which no child holds, is named by "Location".
juce::XmlElement* WriteModel::visit (MidiAddress& address)
{
    auto element = beginElement (Format::midiAddress, &address);
    appendChildren (address, *element);
    writeAddressAttributes (address, *element);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);

    if (address.getOwnLocation() == nullptr)
        setReference (*element, "Location", address.getLocation(), Reference::pathIfSet);

    return element.release();
}
