// Locations and addresses.

#include "WriteModel.h"

#include "../Model/Addresses/MidiAddress.h"
#include "../Model/Location.h"
#include "../Model/Addresses/DmxAddressRoot.h"
#include "../Model/Addresses/InternalAddress.h"
#include "../Model/Addresses/OSCQueryAddress.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Locations/DmxLocation.h"
#include "../Model/Locations/InternalLocation.h"
#include "../Model/Locations/MidiLocation.h"
#include "../Model/Locations/OscLocation.h"
#include "../Model/Locations/OscQueryLocation.h"
#include "../Model/Node.h"

namespace Format = ProjectFormat;

// Turns locations and addresses into XML elements that the caller comes to own. A location is a
// flat set of attributes; an address adds its children, then the attributes common to all
// addresses through writeAddressAttributes, then its references and the fields of its protocol.
// The address kinds differ mainly in how their location is kept: as a nested child, as a
// reference, or as both. Check that choice in the matching overload before changing how any
// address owns its location.
juce::XmlElement* WriteModel::visit (Location& location)
{
    auto element = beginElement (Format::location, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    return element.release();
}

// Repeats the root address line of the base overload instead of calling it, because that overload
// would start an element of the wrong kind. An attribute added for all locations therefore has to
// be added to each overload.
juce::XmlElement* WriteModel::visit (OscLocation& location)
{
    auto element = beginElement (Format::oscLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    element->setAttribute ("Outgoing_IP", location.getOutgoingIpValue().toString());
    // Ports are written as the value's own text, so a port held as the number 9000 and one held as
    // the string "9000" give the same attribute, and an unset port gives an empty one.
    element->setAttribute ("Outgoing_Port", location.getOutgoingPortValue().toString());
    element->setAttribute ("Incoming_Port", location.getIncomingPortValue().toString());
    element->setAttribute ("Bundle", Format::flagText (location.getBundleValue().getValue()));
    return element.release();
}

// Carries the same single attribute as the base location; the element kind is what tells them
// apart.
juce::XmlElement* WriteModel::visit (InternalLocation& location)
{
    auto element = beginElement (Format::internalLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    return element.release();
}

// Input and output each have a device and a channel of their own, written independently, so a
// location with only one side in use still writes all four attributes.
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
    // Every address overload in this file calls this after adding its children, so what it sets is
    // the same for all protocols.
    writeAddressAttributes (address, *element);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);

    // With an own location there is no Location attribute at all, as the location is already among
    // the children. The internal and OSCQuery addresses differ: they write the reference in either
    // case.
    if (address.getOwnLocation() == nullptr)
        setReference (*element, "Location", address.getLocation(), Reference::pathIfSet);

    return element.release();
}

//==============================================================================
// The OSC kinds write their two lists, not an own internal location: a root reads
// without a location and takes a new one of its own.

juce::XmlElement* WriteModel::visit (OscAddress& address)
{
    auto element = beginElement (Format::oscAddress, &address);
    // The 2 stops after the two lists, so an own location further along is left out. A list added
    // to the address has to come before that location, and this count has to grow with it, here
    // and in the root below.
    appendChildren (address, *element, 2);
    writeAddressAttributes (address, *element);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);
    // Unlike the root, this overload writes no Location, so a plain OSC address says nothing here
    // about where it belongs.
    element->setAttribute ("OSC_AddressPart", address.getAddressPart());
    return element.release();
}

// Writes what a plain OSC address does, then what only a root has: its location, its notification
// and query patterns, and the echo flag. The shared lines are repeated, so a change to how an OSC
// address is written has to be made in both overloads.
juce::XmlElement* WriteModel::visit (OscAddressRoot& root)
{
    auto element = beginElement (Format::oscAddressRoot, &root);
    appendChildren (root, *element, 2);
    writeAddressAttributes (root, *element);
    setReference (*element, "Node", root.getNode(), Reference::pathOrNull);
    element->setAttribute ("OSC_AddressPart", root.getAddressPart());
    // The own location is not written as a child, so this reference is the only trace of a
    // location in the root's element.
    setReference (*element, "Location", root.getLocation(), Reference::pathOrNull);
    // The attribute names are part of the file format and XML tells upper from lower case, so
    // renaming one here makes a reader that asks for the old name find nothing.
    element->setAttribute ("resetAddressPattern", root.getResetPatternValue().toString());
    element->setAttribute ("addressAddedAddressPattern", root.getAddedPatternValue().toString());
    element->setAttribute ("addressRemovedAddressPattern", root.getRemovedPatternValue().toString());
    element->setAttribute ("addressMovedAddressPattern", root.getMovedPatternValue().toString());
    element->setAttribute ("addressRenamedAddressPattern", root.getRenamedPatternValue().toString());
    element->setAttribute ("queryModelAddressPattern", root.getQueryPatternValue().toString());
    element->setAttribute ("EchoOnLoad", Format::flagText (root.getEchoOnLoadValue().getValue()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (InternalAddress& address)
{
    // Its instance list, then its own location.
    auto element = beginElement (Format::internalAddress, &address);
    appendChildren (address, *element);
    writeAddressAttributes (address, *element);
    // Written even when the location is also a child of this element, so the location can appear
    // twice: once in full and once as a reference.
    setReference (*element, "Location", address.getLocation(), Reference::pathOrNull);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);
    return element.release();
}

//==============================================================================
// DMX: a root's children are its two lists and its own location.

juce::XmlElement* WriteModel::visit (DmxLocation& location)
{
    auto element = beginElement (Format::dmxLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    element->setAttribute ("UnicastAddress", location.getUnicastAddressValue().toString());
    element->setAttribute ("DmxPriority", location.getDmxPriorityValue().toString());
    // Both switches go out as the value's own text, not through flagText as the OSC location's
    // Bundle does; a bool held here becomes 1 or 0.
    element->setAttribute ("UnicastOnly", location.getUnicastOnlyValue().toString());
    element->setAttribute ("EnableUnicast", location.getEnableUnicastValue().toString());
    return element.release();
}

// The offset is the one field a plain DMX address adds. Universe and direction are written by the
// root alone.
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
    // No child count is passed, in contrast to the OSC root, so the own location is nested in full
    // and no Location reference is set.
    appendChildren (root, *element);
    writeAddressAttributes (root, *element);
    setReference (*element, "Node", root.getNode(), Reference::pathOrNull);
    element->setAttribute ("AddressOffset", root.getAddressOffsetValue().toString());
    element->setAttribute ("EchoOnLoad", Format::flagText (root.getEchoOnLoadValue().getValue()));
    // Universe and direction come from plain getters and go straight to setAttribute, while the
    // offset and the echo flag are read out of a juce::Value first.
    element->setAttribute ("Universe", root.getUniverse());
    element->setAttribute ("Direction", root.getDirection());
    return element.release();
}

//==============================================================================
// OSCQuery: the address writes its two lists and its own location, whose host and OSC
// port are the server's.

juce::XmlElement* WriteModel::visit (OscQueryLocation& location)
{
    // Has no incoming port, although the OSC location does; for OSCQuery the address writes that
    // one.
    auto element = beginElement (Format::oscQueryLocation, &location);
    element->setAttribute ("Root_OSC_Address", location.getRootOscAddressValue().toString());
    element->setAttribute ("Outgoing_IP", location.getOutgoingIpValue().toString());
    element->setAttribute ("Outgoing_Port", location.getOutgoingPortValue().toString());
    return element.release();
}

// Combines the two ways of keeping a location: nested among the children and named by a reference
// as well.
juce::XmlElement* WriteModel::visit (OSCQueryAddress& address)
{
    auto element = beginElement (Format::oscQueryAddress, &address);
    appendChildren (address, *element);
    writeAddressAttributes (address, *element);
    setReference (*element, "Location", address.getLocation(), Reference::pathOrNull);
    setReference (*element, "Node", address.getNode(), Reference::pathOrNull);
    element->setAttribute ("OSC_AddressPart", address.getAddressPart());
    element->setAttribute ("EchoOnLoad", Format::flagText (address.getEchoOnLoadValue().getValue()));
    // Three ports are involved, kept in two places: the query port and the incoming port are
    // attributes of the address, and the outgoing port belongs to the location.
    element->setAttribute ("OutgoingOScQuery_Port", address.getQueryPortValue().toString());
    element->setAttribute ("Incoming_Port", address.getIncomingPortValue().toString());
    element->setAttribute ("ZeroconfDevice", address.getZeroconfDeviceValue().toString());
    return element.release();
}
