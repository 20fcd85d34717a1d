// Reading locations and addresses: the rules every kind shares, and the kinds, each a
// read and a resolve function like those of ReadModelCore.cpp. Locations: readLocationRoot,
// then their own attributes. Addresses: their children, readAddressAttributes with the
// kind's address version, then their own attributes; in the second pass
// resolveAddressNode (nodeRequired for the internal and MIDI kinds) and, for the kinds
// that own their location, ReadModelPointers::childAs.
// Still to come: "OSC_Query_Location", "MidiLocation", "DmxLocation", "OSCQuery_Address",
// "DmxAddress" (a root below version 2), "DmxAddressRoot", "MIDI_Address".
// "Location" and "Address" are abstract: they make nothing.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/Address.h"
#include "../Model/Addresses/InternalAddress.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Location.h"
#include "../Model/Locations/InternalLocation.h"
#include "../Model/Locations/OscLocation.h"
#include "../Model/Node.h"

namespace
{
    using Element = juce::XmlElement;

    //==============================================================================
    // Locations

    std::unique_ptr<Comp::Component> readOscLocation (ReadModel& r, Element& e, const Element*)
    {
        // Made with its ports: a location opens at once, and a listener that first binds
        // some other port would write that port back over the one read later.
        const bool first = ReadModel::elementVersion (e) == 1;
        const auto host = e.getStringAttribute (first ? "IP" : "Outgoing_IP");
        const int port = ReadModel::readInt (e, first ? "Port" : "Outgoing_Port");
        const int incomingPort = first ? 0 : ReadModel::readInt (e, "Incoming_Port");
        const bool bundling = ReadModel::readFlag (e, "Bundle", true);

        auto location = std::make_unique<OscLocation> (e.getStringAttribute ("Root_OSC_Address"), host, port,
                                                       incomingPort, bundling, "Location", r.getController());
        r.readComponentBase (*location, e);
        return location;
    }

    std::unique_ptr<Comp::Component> readInternalLocation (ReadModel& r, Element& e, const Element*)
    {
        auto location = std::make_unique<InternalLocation> (juce::String(), "InternalLocation", r.getController());
        r.readComponentBase (*location, e);
        ReadModel::readLocationRoot (*location, e);
        return location;
    }

    //==============================================================================
    // OSC addresses

    /** The lists of an OSC address contribute nothing to addresses. */
    void clearListFlags (Address& address)
    {
        for (int i = 0; i < juce::jmin (2, address.getNumChildren()); ++i)
            address.getChild (i)->setFlag (false);
    }

    int oscAddressVersion (int v)
    {
        if (v <= 3) return 2;
        if (v == 4) return 3;
        if (v == 5) return 4;
        return 5;
    }

    std::unique_ptr<Comp::Component> readOscAddress (ReadModel& r, Element& e, const Element*)
    {
        auto address = std::make_unique<OscAddress> ("Address", r.getController(), false);
        r.readComponentBase (*address, e);
        r.readChildren (*address, e);

        const int v = ReadModel::elementVersion (e);
        r.readAddressAttributes (*address, e, oscAddressVersion (v));

        if (v >= 3)
            address->setAddressPart (e.getStringAttribute ("OSC_AddressPart"));

        return address;
    }

    bool resolveOscAddress (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* address = dynamic_cast<OscAddress*> (&c))
        {
            address->listenToInstances();
            clearListFlags (*address);
            p.resolveAddressNode (*address, e, 8, false);
        }

        return true;
    }

    std::unique_ptr<Comp::Component> readOscAddressRoot (ReadModel& r, Element& e, const Element*)
    {
        auto root = std::make_unique<OscAddressRoot> ("Address", r.getController(), false);
        r.readComponentBase (*root, e);
        r.readChildren (*root, e);

        const int v = ReadModel::elementVersion (e);
        r.readAddressAttributes (*root, e, v == 0 ? 2 : 5);

        if (v >= 1)
            root->setAddressPart (e.getStringAttribute ("OSC_AddressPart"));

        // Version 2 brought the texts; the older files had the first defaults.
        const bool named = v >= 2;
        root->setResetPattern (named ? e.getStringAttribute ("resetAddressPattern") : "Reset");
        root->setAddedPattern (named ? e.getStringAttribute ("addressAddedAddressPattern") : "Added");
        root->setRemovedPattern (named ? e.getStringAttribute ("addressRemovedAddressPattern") : "Removed");
        root->setMovedPattern (named ? e.getStringAttribute ("addressMovedAddressPattern") : "Moved");
        root->setRenamedPattern (named ? e.getStringAttribute ("addressRenamedAddressPattern") : "Renamed");
        root->setQueryPattern (named ? e.getStringAttribute ("queryModelAddressPattern") : "?");

        if (e.hasAttribute ("EchoOnLoad"))
            root->setEchoOnLoad (ReadModel::readFlag (e, "EchoOnLoad"));

        return root;
    }

    bool resolveOscAddressRoot (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* root = dynamic_cast<OscAddressRoot*> (&c);

        if (root == nullptr)
            return true;

        clearListFlags (*root);
        p.resolveAddressNode (*root, e, 2, false);

        // A location that is not found (an own internal location is not written) is none:
        // the root takes a new internal location of its own.
        auto lookup = p.lookUpAs<Location> (e, "Location", ReadModel::elementVersion (e) >= 1);
        root->setLocation (ReadModelPointers::as<Location> (lookup), false);
        root->listenToInstances();
        return true;
    }

    //==============================================================================
    // Internal addresses

    std::unique_ptr<Comp::Component> readInternalAddress (ReadModel& r, Element& e, const Element*)
    {
        auto address = std::make_unique<InternalAddress> ("Address", r.getController(), false);
        r.readComponentBase (*address, e);
        r.readChildren (*address, e);
        r.readAddressAttributes (*address, e, ReadModel::elementVersion (e));

        // Before version 7 the address's own location was not written.
        if (ReadModel::elementVersion (e) < 7)
        {
            auto* own = new InternalLocation (juce::String(), "InternalLocation", r.getController());
            address->insertChild (own, -1, true);
            own->setName (address->getName() + "_Location");
        }

        return address;
    }

    bool resolveInternalAddress (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* address = dynamic_cast<InternalAddress*> (&c))
        {
            address->listenToInstances();
            p.resolveAddressNode (*address, e, 8, true);
        }

        return true;
    }
}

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

void ReadElementKinds::addLocationKinds (ReadElementKinds& k)
{
    k.add (ProjectFormat::oscLocation.tag,      { readOscLocation, {} });
    k.add (ProjectFormat::internalLocation.tag, { readInternalLocation, {} });
    k.add (ProjectFormat::oscAddress.tag,       { readOscAddress, resolveOscAddress });
    k.add (ProjectFormat::oscAddressRoot.tag,   { readOscAddressRoot, resolveOscAddressRoot });
    k.add (ProjectFormat::internalAddress.tag,  { readInternalAddress, resolveInternalAddress });
}
