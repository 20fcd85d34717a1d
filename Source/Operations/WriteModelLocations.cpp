// Locations and addresses.

#include "WriteModel.h"

#include "../Model/Location.h"
#include "../Model/Node.h"
#include "../Model/Addresses/DmxAddressRoot.h"
#include "../Model/Locations/DmxLocation.h"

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
juce::XmlElement* WriteModel::visit (MidiLocation&)     { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalLocation&) { return nullptr; }

juce::XmlElement* WriteModel::visit (OscAddress&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (OscAddressRoot&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (OSCQueryAddress&)  { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalAddress&)  { return nullptr; }
juce::XmlElement* WriteModel::visit (MidiAddress&)      { return nullptr; }

//==============================================================================
// DMX: a root's children are its two lists and its own location.

juce::XmlElement* WriteModel::visit (DmxLocation& location)
{
    auto element = beginElement (Format::dmxLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    element->setAttribute ("UnicastAddress", location.getUnicastAddressValue().toString());
    element->setAttribute ("DmxPriority", location.getDmxPriorityValue().toString());
    element->setAttribute ("UnicastOnly", location.getUnicastOnlyValue().toString());
    element->setAttribute ("EnableUnicast", location.getEnableUnicastValue().toString());
    return element.release();
}

juce::XmlElement* WriteModel::visit (DmxAddress& address)
{
    auto element = beginElement (Format::dmxAddress, &address);
    appendChildren (address, *element);
    writeAddressAttributes (address, *element);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);
    element->setAttribute ("AddressOffset", address.getAddressOffsetValue().toString());
    return element.release();
}

juce::XmlElement* WriteModel::visit (DmxAddressRoot& root)
{
    auto element = beginElement (Format::dmxAddressRoot, &root);
    appendChildren (root, *element);
    writeAddressAttributes (root, *element);
    setReference (*element, "Node", root.getNode(), Reference::pathOrNull);
    element->setAttribute ("AddressOffset", root.getAddressOffsetValue().toString());
    element->setAttribute ("EchoOnLoad", Format::flagText (root.getEchoOnLoadValue().getValue()));
    element->setAttribute ("Universe", root.getUniverse());
    element->setAttribute ("Direction", root.getDirection());
    return element.release();
}
