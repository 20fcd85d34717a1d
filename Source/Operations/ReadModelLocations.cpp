// Reading locations and addresses: the rules every kind shares. The kinds themselves
// are added to addLocationKinds as their classes come, each a read and a resolve
// function like those of ReadModelCore.cpp:
//   "OSC_Location", "OSC_Query_Location", "MidiLocation", "DmxLocation",
//   "InternalLocation" (readLocationRoot, then their own attributes);
//   "OSC_Address", "OSC_Address_Root", "OSCQuery_Address", "DmxAddress" (a root below
//   version 2), "DmxAddressRoot", "Internal_Address", "MIDI_Address" (their children,
//   readAddressAttributes with the kind's address version, then their own attributes;
//   in the second pass resolveAddressNode, with nodeRequired for the internal and MIDI
//   kinds, and ReadModelPointers::childAs for the locations they own).
// "Location" and "Address" are abstract: they make nothing.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/Address.h"
#include "../Model/Location.h"
#include "../Model/Node.h"

void ReadModel::readLocationRoot (Location& location, const juce::XmlElement& e)
{
    location.setRootOscAddress (e.getStringAttribute ("Root_OSC_Address"));
}

void ReadModel::readAddressAttributes (Address& address, const juce::XmlElement& e, int a)
{
    address.setCreator (a == 1 ? Address::createdByUser : readInt (e, "Creator"));
    address.setColour (a >= 3 ? readInt (e, "Colour") : drawColour());
    address.setTrigger (a >= 4 ? readFlag (e, "Trigger") : true);
    address.setStoreSwitch (a >= 5 ? readFlag (e, "StoreSwitch") : true);

    if (e.hasAttribute ("MuteIn"))       address.getMuteInValue().setValue (readFlag (e, "MuteIn"));
    if (e.hasAttribute ("MuteOut"))      address.getMuteOutValue().setValue (readFlag (e, "MuteOut"));
    if (e.hasAttribute ("Echo"))         address.setEcho (readFlag (e, "Echo"));
    if (e.hasAttribute ("EchoDefaults")) address.getEchoDefaultsValue().setValue (readFlag (e, "EchoDefaults"));
}

void ReadModelPointers::resolveAddressNode (Address& address, const juce::XmlElement& e, int pathVersion, bool nodeRequired)
{
    auto lookup = lookUpAs<Node> (e, "Node", ReadModel::elementVersion (e) >= pathVersion);

    if (lookup.absent || lookup.isNull)
        return;

    if (auto* node = as<Node> (lookup))
        address.setNode (node, false);
    else if (nodeRequired)
        fatalMissing (lookup, "Node", e);
}

void ReadElementKinds::addLocationKinds (ReadElementKinds&)
{
}
