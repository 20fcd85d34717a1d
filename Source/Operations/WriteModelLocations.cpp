// Locations and addresses.

#include "WriteModel.h"

#include "../Model/Location.h"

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
juce::XmlElement* WriteModel::visit (MidiLocation&)     { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalLocation&) { return nullptr; }

juce::XmlElement* WriteModel::visit (OscAddress&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (OscAddressRoot&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (OSCQueryAddress&)  { return nullptr; }
juce::XmlElement* WriteModel::visit (DmxAddress&)       { return nullptr; }
juce::XmlElement* WriteModel::visit (DmxAddressRoot&)   { return nullptr; }
juce::XmlElement* WriteModel::visit (InternalAddress&)  { return nullptr; }
juce::XmlElement* WriteModel::visit (MidiAddress&)      { return nullptr; }
