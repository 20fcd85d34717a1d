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
#include "../Model/Addresses/DmxAddressRoot.h"
#include "../Model/Location.h"
#include "../Model/Locations/DmxLocation.h"
#include "../Model/Node.h"
#include "../Model/ZombieContainerInterface.h"
#include "../QelFactory.h"

namespace Format = ProjectFormat;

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

//==============================================================================
// DMX
namespace
{
    using Element = juce::XmlElement;

    /** The lists an address reads from its file are no address parts. */
    void clearListFlags (Comp::Component& address)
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

        clearListFlags (*root);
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
        clearListFlags (*address);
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

void ReadElementKinds::addLocationKinds (ReadElementKinds& k)
{
    k.add (Format::dmxLocation.tag,    { readDmxLocation, {} });
    k.add (Format::dmxAddress.tag,     { readDmxAddress, resolveDmxAddress });
    k.add (Format::dmxAddressRoot.tag, { readDmxAddressRoot, resolveDmxAddress });
}
