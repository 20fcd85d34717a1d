// Reading locations and addresses: the rules every kind shares, and the kinds, each a
// read and a resolve function like those of ReadModelCore.cpp. Locations: readLocationRoot,
// then their own attributes. Addresses: their children, readAddressAttributes with the
// kind's address version, then their own attributes; in the second pass
// resolveAddressNode (nodeRequired for the internal and MIDI kinds) and, for the kinds
// that own their location, ReadModelPointers::childAs.
// The DMX kinds: "DmxLocation", "DmxAddress" (a root below version 2), "DmxAddressRoot".
// The OSCQuery kinds: "OSC_Query_Location", "OSCQuery_Address"; the MIDI kinds:
// "MidiLocation", "MIDI_Address".
// "Location" and "Address" are abstract: they make nothing.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/Addresses/DmxAddressRoot.h"
#include "../Model/Addresses/InternalAddress.h"
#include "../Model/Addresses/MidiAddress.h"
#include "../Model/Addresses/OSCQueryAddress.h"
#include "../Model/Addresses/OscAddressRoot.h"
#include "../Model/Location.h"
#include "../Model/Locations/DmxLocation.h"
#include "../Model/Locations/InternalLocation.h"
#include "../Model/Locations/MidiLocation.h"
#include "../Model/Locations/OscLocation.h"
#include "../Model/Locations/OscQueryLocation.h"
#include "../Model/Node.h"
#include "../Model/ZombieContainerInterface.h"
#include "../Program/Controller.h"
#include "../Program/ModelChecker.h"
#include "../QelFactory.h"

namespace Format = ProjectFormat;

namespace
{
    using Element = juce::XmlElement;

    //==============================================================================
    // MIDI

    /** An empty text leaves the channel unset (it reads 0 and is written back empty). */
    void setChannelIfGiven (juce::Value& value, const Element& e, const char* name)
    {
        if (const auto text = e.getStringAttribute (name); text.isNotEmpty())
            value.setValue (Format::parseInt (text));
    }

    void readMidiLocationAttributes (MidiLocation& location, const Element& e)
    {
        static constexpr const char* noDevice = "None Selected";   // what older documents stored

        switch (ReadModel::elementVersion (e))
        {
            case 1:
                location.setInputDeviceName (noDevice);
                location.setOutputDeviceName (noDevice);
                location.setInputChannel (1);
                location.setOutputChannel (1);
                break;

            case 2:
                location.setInputDeviceName (e.getStringAttribute ("DeviceName"));
                setChannelIfGiven (location.getInputChannelValue(), e, "Channel");
                location.setOutputDeviceName (noDevice);
                location.setOutputChannel (1);
                break;

            default:
                location.setInputDeviceName (e.getStringAttribute ("InputDeviceName"));
                setChannelIfGiven (location.getInputChannelValue(), e, "InputChannel");
                location.setOutputDeviceName (e.getStringAttribute ("OutputDeviceName"));
                setChannelIfGiven (location.getOutputChannelValue(), e, "OutputChannel");
                break;
        }
    }

    std::unique_ptr<Comp::Component> readMidiLocation (ReadModel& r, Element& e, const Element*)
    {
        auto location = std::make_unique<MidiLocation> (juce::String(), "MidiLocation", r.getController());

        // The tree may yet be discarded: its devices open once it is installed.
        location->holdDevicesClosed();
        r.readComponentBase (*location, e);
        ReadModel::readLocationRoot (*location, e);
        readMidiLocationAttributes (*location, e);
        return location;
    }

    bool resolveMidiLocation (ReadModelPointers& p, Comp::Component& c, Element&, const Element*)
    {
        if (auto* location = dynamic_cast<MidiLocation*> (&c))
        {
            juce::WeakReference<Comp::Component> installed (location);
            p.doAfterInstall ([installed]
            {
                if (auto* l = dynamic_cast<MidiLocation*> (installed.get()))
                    l->openDevices();
            });
        }

        return true;
    }

    std::unique_ptr<Comp::Component> readMidiAddress (ReadModel& r, Element& e, const Element*)
    {
        auto address = std::make_unique<MidiAddress> ("MIDI_Address", r.getController(), false);
        r.readComponentBase (*address, e);
        r.readChildren (*address, e);
        r.readAddressAttributes (*address, e, ReadModel::elementVersion (e));

        if (auto* checker = r.getController()->getModelChecker())
            checker->getDefaultMidiNamespace();

        return address;
    }

    bool resolveMidiAddress (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* address = dynamic_cast<MidiAddress*> (&c);

        if (address == nullptr)
            return true;

        address->listenToInstances();

        // Its own location is its second child; one owned elsewhere is named instead.
        if (auto* own = dynamic_cast<MidiLocation*> (address->getChild (1)))
        {
            address->setLocation (own, false);
            own->setMidiAddress (address);
        }
        else
        {
            auto lookup = p.lookUpAs<Location> (e, "Location", true);

            if (auto* elsewhere = ReadModelPointers::as<Location> (lookup))
                address->setLocation (elsewhere, false);
        }

        p.resolveAddressNode (*address, e, 8, true);
        return true;
    }
}

namespace
{
    using Element = juce::XmlElement;

    //==============================================================================
    // Locations

    std::unique_ptr<Comp::Component> readOscLocation (ReadModel& r, Element& e, const Element*)
    {
        // Made with its ports and closed: it opens once the read tree is the open model
        // (the model it replaces holds these ports until then), and a tree thrown away
        // opens nothing.
        const bool first = ReadModel::elementVersion (e) == 1;
        const auto host = e.getStringAttribute (first ? "IP" : "Outgoing_IP");
        const int port = ReadModel::readInt (e, first ? "Port" : "Outgoing_Port");
        const int incomingPort = first ? 0 : ReadModel::readInt (e, "Incoming_Port");
        const bool bundling = ReadModel::readFlag (e, "Bundle", true);

        auto location = std::make_unique<OscLocation> (e.getStringAttribute ("Root_OSC_Address"), host, port,
                                                       incomingPort, bundling, "Location", r.getController(), false);
        r.readComponentBase (*location, e);
        return location;
    }

    bool resolveOscLocation (ReadModelPointers& p, Comp::Component& c, Element&, const Element*)
    {
        juce::WeakReference<Comp::Component> installed (&c);
        p.doAfterInstall ([installed]
        {
            if (auto* l = dynamic_cast<OscLocation*> (installed.get()))
                l->open();
        });

        return true;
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
    auto lookup = lookUpNode (e, "Node", ReadModel::elementVersion (e) >= pathVersion, false);

    if (lookup.absent || lookup.isNull)
        return;

    if (auto* node = as<Node> (lookup))
        address.setNode (node, false);
    else if (nodeRequired)
        fatalMissing (lookup, "Node", e);
}

//==============================================================================
// DMX
namespace
{
    using Element = juce::XmlElement;

    /** The lists a DMX address reads from its file are no address parts. */
    void clearDmxListFlags (Comp::Component& address)
    {
        for (int i = 0; i < address.getNumChildren(); ++i)
            if (auto* list = address.getChild (i); list != nullptr && dynamic_cast<Location*> (list) == nullptr)
                list->setFlag (false);
    }

    std::unique_ptr<Comp::Component> readDmxLocation (ReadModel& r, Element& e, const Element*)
    {
        auto location = std::make_unique<DmxLocation> ("", ScopedLockingValueSource::makeValue (juce::String()),
                                                       ScopedLockingValueSource::makeValue (DmxLocation::defaultPriority),
                                                       "DmxLocation", r.getController());
        r.readComponentBase (*location, e);
        ReadModel::readLocationRoot (*location, e);
        location->setUnicastAddress (e.getStringAttribute ("UnicastAddress"));

        // Files from before the priority existed were sent at the default priority.
        if (e.hasAttribute ("DmxPriority"))
            location->setDmxPriority (ReadModel::readInt (e, "DmxPriority"));

        location->setUnicastOnly (ReadModel::readFlag (e, "UnicastOnly"));
        location->setEnableUnicast (ReadModel::readFlag (e, "EnableUnicast"));
        return location;
    }

    void readAddressOffset (DmxAddress& address, const Element& e)
    {
        if (e.hasAttribute ("AddressOffset"))
            address.setAddressOffset (ReadModel::readInt (e, "AddressOffset"));
        else if (e.hasAttribute ("AddressNumber"))
            address.setAddressOffset (ReadModel::readInt (e, "AddressNumber"));
    }

    std::unique_ptr<Comp::Component> readDmxRoot (ReadModel& r, Element& e, bool olderLayout)
    {
        auto root = std::make_unique<DmxAddressRoot> (ScopedLockingValueSource::makeValue (1), "DmxAddressRoot",
                                                      r.getController(), false);
        r.readComponentBase (*root, e);
        r.readChildren (*root, e);

        if (olderLayout)
            root->addComposite ("SubAddresses");

        clearDmxListFlags (*root);
        r.readAddressAttributes (*root, e, ReadModel::elementVersion (e));
        readAddressOffset (*root, e);
        root->setUniverse (ReadModel::readInt (e, "Universe"));

        if (e.hasAttribute ("EchoOnLoad"))
            root->setEchoOnLoad (ReadModel::readFlag (e, "EchoOnLoad"));

        root->setDirection (ReadModel::readInt (e, "Direction"));

        // The built-in namespace of the direction exists for whatever the file refers to.
        if (auto* factory = r.getController()->getFactory())
            if (auto* container = factory->getZombieContainer())
                container->getDefaultDmxNamespace (root->getDirection());

        return root;
    }

    std::unique_ptr<Comp::Component> readDmxAddressRoot (ReadModel& r, Element& e, const Element*)
    {
        return readDmxRoot (r, e, false);
    }

    std::unique_ptr<Comp::Component> readDmxAddress (ReadModel& r, Element& e, const Element*)
    {
        // Before version 2 a "DmxAddress" was the universe itself.
        if (ReadModel::elementVersion (e) <= 1)
            return readDmxRoot (r, e, true);

        auto address = std::make_unique<DmxAddress> ("DmxAddress", r.getController(), false);
        r.readComponentBase (*address, e);
        r.readChildren (*address, e);
        clearDmxListFlags (*address);
        r.readAddressAttributes (*address, e, ReadModel::elementVersion (e));
        readAddressOffset (*address, e);
        return address;
    }

    bool resolveDmxAddress (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        auto* address = dynamic_cast<DmxAddress*> (&c);

        if (address == nullptr)
            return true;

        address->listenToInstances();
        p.resolveAddressNode (*address, e, 0, true);

        if (auto* root = dynamic_cast<DmxAddressRoot*> (address))
        {
            root->adoptOwnLocation();
            root->remapChannels();

            // The universe starts only once the read tree is the open model.
            juce::WeakReference<Comp::Component> installed (root);
            p.doAfterInstall ([installed]
            {
                if (auto* r = dynamic_cast<DmxAddressRoot*> (installed.get()))
                    r->updateSacnUniverse();
            });
        }

        return true;
    }
}

//==============================================================================
// OSCQuery
namespace
{
    using Element = juce::XmlElement;

    std::unique_ptr<Comp::Component> readOscQueryLocation (ReadModel& r, Element& e, const Element*)
    {
        // Made with what it reads, so that its sender starts on the right port.
        auto location = std::make_unique<OscQueryLocation> (e.getStringAttribute ("Root_OSC_Address"),
                                                            e.getStringAttribute ("Outgoing_IP"),
                                                            ReadModel::readInt (e, "Outgoing_Port"), "Location",
                                                            r.getController());
        r.readComponentBase (*location, e);
        return location;
    }

    std::unique_ptr<Comp::Component> readOscQueryAddress (ReadModel& r, Element& e, const Element*)
    {
        // Nameless until its ID is read, like its connection thread.
        auto address = std::make_unique<OSCQueryAddress> ("5678", "1234", juce::String(), r.getController(), false);
        r.readComponentBase (*address, e);
        r.readChildren (*address, e);
        r.readAddressAttributes (*address, e, 5);
        address->setAddressPart (e.getStringAttribute ("OSC_AddressPart"));
        address->setZeroconfDevice (e.hasAttribute ("ZeroconfDevice") ? e.getStringAttribute ("ZeroconfDevice") : "Manual");

        if (e.hasAttribute ("EchoOnLoad"))
            address->setEchoOnLoad (ReadModel::readFlag (e, "EchoOnLoad"));

        if (e.hasAttribute ("OutgoingOScQuery_Port"))
        {
            address->setOutgoingQueryPort (ReadModel::readInt (e, "OutgoingOScQuery_Port"));
            address->setIncomingPort (ReadModel::readInt (e, "Incoming_Port"));
        }

        return address;
    }

    bool resolveOscQueryAddress (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* address = dynamic_cast<OSCQueryAddress*> (&c);

        if (address == nullptr)
            return true;

        address->listenToInstances();
        clearListFlags (*address);
        p.resolveAddressNode (*address, e, 0, false);

        // Files of older writers hold no location of the address: it takes a new one.
        auto lookup = p.lookUpAs<Location> (e, "Location", true);
        address->setLocation (ReadModelPointers::as<Location> (lookup), false);

        // Connected only once the read tree is the open model.
        juce::WeakReference<Comp::Component> installed (address);
        p.doAfterInstall ([installed]
        {
            if (auto* a = dynamic_cast<OSCQueryAddress*> (installed.get()))
                a->triggerQuery();
        });

        return true;
    }
}

void ReadElementKinds::addLocationKinds (ReadElementKinds& k)
{
    k.add (ProjectFormat::oscQueryLocation.tag, { readOscQueryLocation, {} });
    k.add (ProjectFormat::oscQueryAddress.tag,  { readOscQueryAddress, resolveOscQueryAddress });
    k.add (ProjectFormat::oscLocation.tag,      { readOscLocation, resolveOscLocation });
    k.add (ProjectFormat::internalLocation.tag, { readInternalLocation, {} });
    k.add (ProjectFormat::midiLocation.tag,     { readMidiLocation, resolveMidiLocation });
    k.add (ProjectFormat::oscAddress.tag,       { readOscAddress, resolveOscAddress });
    k.add (ProjectFormat::oscAddressRoot.tag,   { readOscAddressRoot, resolveOscAddressRoot });
    k.add (ProjectFormat::internalAddress.tag,  { readInternalAddress, resolveInternalAddress });
    k.add (ProjectFormat::midiAddress.tag,      { readMidiAddress, resolveMidiAddress });
    k.add (ProjectFormat::dmxLocation.tag,      { readDmxLocation, {} });
    k.add (ProjectFormat::dmxAddress.tag,       { readDmxAddress, resolveDmxAddress });
    k.add (ProjectFormat::dmxAddressRoot.tag,   { readDmxAddressRoot, resolveDmxAddress });

    using L = ReadListKind;
    const auto instances = L::of<AddressInstance> ("address instances");
    const auto subAddresses = L::of<Address> ("sub-addresses");

    for (auto* tag : { ProjectFormat::oscAddress.tag, ProjectFormat::oscAddressRoot.tag, ProjectFormat::oscQueryAddress.tag,
                       ProjectFormat::dmxAddressRoot.tag })
        k.addLists (tag, { instances, subAddresses });

    // The second child of these is their own location.
    for (auto* tag : { ProjectFormat::internalAddress.tag, ProjectFormat::midiAddress.tag })
        k.addLists (tag, { instances });

    // Before version 2 a "DmxAddress" was a universe with its location second.
    k.addLists (ProjectFormat::dmxAddress.tag, { instances });
    k.addLists (ProjectFormat::dmxAddress.tag, { instances, subAddresses }, 2);
}
