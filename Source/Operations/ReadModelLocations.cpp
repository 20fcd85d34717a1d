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
#include "../Model/Addresses/MidiAddress.h"
#include "../Model/Location.h"
#include "../Model/Locations/MidiLocation.h"
#include "../Model/Node.h"
#include "../Program/Controller.h"
#include "../Program/ModelChecker.h"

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

void ReadElementKinds::addLocationKinds (ReadElementKinds& kinds)
{
    kinds.add (Format::midiLocation.tag, { readMidiLocation, resolveMidiLocation });
    kinds.add (Format::midiAddress.tag, { readMidiAddress, resolveMidiAddress });
}
