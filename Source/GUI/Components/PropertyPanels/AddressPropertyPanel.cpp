#include "AddressPropertyPanel.h"

#include "PropertyComponents/BoolUndoablePropertyComponent.h"
#include "PropertyComponents/FragmentPropertyComponent.h"
#include "PropertyComponents/IDPropertyComponent.h"
#include "PropertyComponents/IntegerTextPropertyComponent.h"
#include "PropertyComponents/MultiBoolPropertyComponent.h"
#include "PropertyComponents/NonEditablePropertyComponent.h"
#include "PropertyComponents/PickLocationPropertyComponent.h"
#include "PropertyComponents/PickNodePropertyComponent.h"
#include "PropertyComponents/SingleNumberPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"
#include "PropertyComponents/TitlePropertyComponent.h"

#include "GUI/Components/CommonComponents/AsyncValue.h"
#include "GUI/XandrelColours.h"
#include "Model/Addresses/DmxAddressRoot.h"
#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/DmxLocation.h"
#include "Model/Locations/MidiLocation.h"
#include "Model/Locations/OscQueryLocation.h"
#include "Patterns/ValueListeners.h"
#include "Program/Threading/ThreadChecks.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
    constexpr juce::uint32 titleColour = XandrelColours::grey;

    template <typename Devices>
    void fillDevices (juce::StringArray& texts, juce::Array<juce::var>& values, const Devices& devices)
    {
        texts.add ("None");
        values.add (juce::String());

        for (const auto& device : devices)
        {
            texts.add (device.name);
            values.add (device.identifier);
        }
    }

    DmxLocation* dmxLocationOf (Address& a) { return dynamic_cast<DmxLocation*> (a.getLocation()); }
}

AddressPropertyPanel::AddressPropertyPanel (Controller* c, GuiFactory* g)
    : QelPropertyPanel (c, g),
      rebuildHop (*c, [this] { rebuild(); }),
      rulesHop (*c, [this] { updateQueryRowsEnabled(); updateUnicastRowsEnabled(); controller->markDocumentChanged(); })
{
    for (int i = 1; i <= 16; ++i)
    {
        channelTexts.add (juce::String (i));
        channelValues.add (i);
    }

    fillDevices (inputDeviceTexts, inputDeviceValues, juce::MidiInput::getAvailableDevices());
    fillDevices (outputDeviceTexts, outputDeviceValues, juce::MidiOutput::getAvailableDevices());
    directionTexts = { "Destination", "Source", "Bidirectional" };
    directionValues = { 1, 2, 3 };
}

AddressPropertyPanel::~AddressPropertyPanel()
{
    rebuildHop.cancel();
    rulesHop.cancel();
    unbind();
    propertyPanel.clear();
    relays.clear();
}

juce::String AddressPropertyPanel::titleOf (int addressType)
{
    switch (addressType)
    {
        case Address::oscAddress:      return "OSC Address";
        case Address::midiAddress:     return "MIDI Address";
        case Address::oscRootAddress:  return "OSC Root Address";
        case Address::oscQueryAddress: return "OSC Query Address";
        case Address::dmxAddress:      return "DMX Address";
        case Address::dmxRootAddress:  return "DMX Address Root";
        default:                       return {};
    }
}

void AddressPropertyPanel::setAddress (Address* a)
{
    bindTo (a);
}

void AddressPropertyPanel::rebuild()
{
    // Let go of the former location's Values before the rows of the new one are built.
    repaint();
    rebind();
}

juce::Value* AddressPropertyPanel::relay (Comp::Component* owner, juce::Value& modelValue)
{
    relays.push_back (std::make_unique<AsyncValue> (controller, owner, &modelValue));
    return &relays.back()->getValueObject();
}

void AddressPropertyPanel::add (Rows& rows, std::unique_ptr<juce::PropertyComponent> row, int height)
{
    row->setPreferredHeight (height);
    rows.add (row.release());
}

void AddressPropertyPanel::addNamespaceRow (Rows& rows, const juce::String& name, Address& a, int c)
{
    add (rows, std::make_unique<PickNodePropertyComponent> (name, &a, controller), c);
}

void AddressPropertyPanel::addToggle (Rows& rows, juce::Value& value, const juce::String& name,
                                      const juce::String& text, int c)
{
    add (rows, std::make_unique<BoolUndoablePropertyComponent> (value, name, text, controller), c);
}

void AddressPropertyPanel::forgetRows()
{
    relays.clear();
    outIpRow = outQueryPortRow = unicastAddressRow = unicastSendingRow = unicastOnlyRow = nullptr;
    ++rebuilds;
}

void AddressPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* a = dynamic_cast<Address*> (&object);

    if (a == nullptr)
        return;

    const auto kind = a->getAddressType();
    add (rows, std::make_unique<TitlePropertyComponent> (titleOf (kind), controller, guiFactory, titleColour), c / 2);
    add (rows, std::make_unique<IDPropertyComponent> (a->getIDValue(), "Name", c, controller, a), c);

    switch (kind)
    {
        case Address::oscAddress:
        case Address::oscRootAddress:  addOscRows (rows, *a, c); break;
        case Address::oscQueryAddress: addOscQueryRows (rows, *a, c); break;
        case Address::dmxAddress:
        case Address::dmxRootAddress:  addDmxRows (rows, *a, c); break;
        case Address::midiAddress:     addMidiRows (rows, *a, c); break;
        default:                       addNamespaceRow (rows, "Namespace", *a, c); break;
    }

    addCommonRows (rows, *a, c);

    if (kind == Address::oscRootAddress)
        addEventPatternRows (rows, *a, c);

    if (kind == Address::oscQueryAddress)
        updateQueryRowsEnabled();
    else if (kind == Address::dmxAddress || kind == Address::dmxRootAddress)
        updateUnicastRowsEnabled();
}

void AddressPropertyPanel::addOscRows (Rows& rows, Address& a, int c)
{
    auto* osc = dynamic_cast<OscAddress*> (&a);
    auto* root = dynamic_cast<OscAddressRoot*> (&a);
    addNamespaceRow (rows, "Namespace", a, c);

    if (root != nullptr)
        add (rows, std::make_unique<PickLocationPropertyComponent> ("Location", &a, controller), c);

    if (osc != nullptr)
        add (rows, std::make_unique<FragmentPropertyComponent> (*relay (&a, osc->getAddressPartValue()), "Address Part",
                                                                c, controller), c);

    if (root != nullptr)
        addToggle (rows, root->getEchoOnLoadValue(), "Echo", "Echo On Load", c);
}

void AddressPropertyPanel::addOscQueryRows (Rows& rows, Address& a, int c)
{
    auto& query = dynamic_cast<OSCQueryAddress&> (a);
    auto* location = dynamic_cast<OscQueryLocation*> (a.getLocation());
    const auto port = IntegerTextPropertyComponent::maximumPort;

    addNamespaceRow (rows, "Namespace", a, c);
    addToggle (rows, query.getConnectedValue(), "Status", "Connected", c);

    if (location != nullptr)
    {
        auto row = createTextRow ("Out IP", c, location, location->getOutgoingIpValue(), false);
        outIpRow = row.get();
        rows.add (row.release());
    }

    auto queryPort = std::make_unique<IntegerTextPropertyComponent> (query.getQueryPortValue(), "Out Query Port", 0,
                                                                     port, controller);
    outQueryPortRow = queryPort.get();
    add (rows, std::move (queryPort), c);

    if (location != nullptr)
        add (rows, std::make_unique<IntegerTextPropertyComponent> (location->getOutgoingPortValue(), "Out OSC Port", 0,
                                                                   port, controller), c);

    add (rows, std::make_unique<IntegerTextPropertyComponent> (query.getIncomingPortValue(), "In OSC Port", 0, port,
                                                               controller), c);
    addToggle (rows, query.getEchoOnLoadValue(), "Echo", "Echo On Load", c);
}

void AddressPropertyPanel::addDmxRows (Rows& rows, Address& a, int c)
{
    auto& dmx = dynamic_cast<DmxAddress&> (a);
    auto* root = dynamic_cast<DmxAddressRoot*> (&a);
    auto* location = dmxLocationOf (a);

    addNamespaceRow (rows, "DMX Namespace", a, c);

    if (location != nullptr)
        rows.add (createTextRow ("Address Part", c, location, location->getRootOscAddressValue(), false).release());

    add (rows, std::make_unique<SingleNumberPropertyComponent> (dmx.getAddressOffsetValue(), "Address Offset",
                                                                "Address Offset", controller, 3, 0, 511), c);

    if (root == nullptr)
        return;

    add (rows, std::make_unique<juce::ChoicePropertyComponent> (*relay (&a, root->getDirectionValue()), "Direction",
                                                                directionTexts, directionValues), c);
    add (rows, std::make_unique<SingleNumberPropertyComponent> (root->getUniverseValue(), "DMX Universe", "Universe",
                                                                controller, 3, 1, 63999), c);

    if (location != nullptr)
    {
        add (rows, std::make_unique<SingleNumberPropertyComponent> (location->getDmxPriorityValue(), "DMX Priority",
                                                                    "Priority", controller, 3, 1, 200), c);
        auto sending = std::make_unique<BoolUndoablePropertyComponent> (location->getEnableUnicastValue(),
                                                                        "Unicast Sending", "Unicast", controller);
        unicastSendingRow = sending.get();
        add (rows, std::move (sending), c);
        auto only = std::make_unique<BoolUndoablePropertyComponent> (location->getUnicastOnlyValue(), "Unicast Only",
                                                                     "No Multicast", controller);
        unicastOnlyRow = only.get();
        add (rows, std::move (only), c);

        buildUnicastLists();
        auto unicast = std::make_unique<juce::ChoicePropertyComponent> (
            *relay (location, location->getUnicastAddressValue()), "Unicast Address", unicastTexts, unicastValues);
        unicastAddressRow = unicast.get();
        add (rows, std::move (unicast), c);
    }

    addToggle (rows, root->getEchoOnLoadValue(), "Echo", "Echo On Load", c);
}

void AddressPropertyPanel::buildUnicastLists()
{
    unicastTexts.clear();
    unicastValues.clear();
    unicastTexts.add ("None");
    unicastValues.add (juce::String());

    if (auto* a = getShownAs<Address>())
    {
        if (auto* location = dmxLocationOf (*a))
        {
            location->updateNetworkInterfaces();

            for (const auto& i : location->getNetworkInterfaces())
            {
                unicastTexts.add (i.friendlyName + " (" + i.addressText + ")");
                unicastValues.add (i.addressText);
            }
        }
    }
}

void AddressPropertyPanel::addMidiRows (Rows& rows, Address& a, int c)
{
    addNamespaceRow (rows, "Midi Namespace", a, c);
    auto* location = dynamic_cast<MidiLocation*> (a.getLocation());

    if (location == nullptr)
        return;

    rows.add (createTextRow ("Address Part", c, location, location->getRootOscAddressValue(), false).release());
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (*relay (location, location->getInputDeviceValue()),
                                                                "Input Device", inputDeviceTexts, inputDeviceValues), c);
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (*relay (location, location->getInputChannelValue()),
                                                                "Input Channel", channelTexts, channelValues), c);
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (*relay (location, location->getOutputDeviceValue()),
                                                                "Output Device", outputDeviceTexts, outputDeviceValues), c);
    add (rows, std::make_unique<juce::ChoicePropertyComponent> (*relay (location, location->getOutputChannelValue()),
                                                                "Output Channel", channelTexts, channelValues), c);
}

void AddressPropertyPanel::addCommonRows (Rows& rows, Address& a, int c)
{
    addToggle (rows, a.getEchoDefaultsValue(), "Echo Defaults", "Include Default Values in Echo", c);
    add (rows, std::make_unique<NonEditablePropertyComponent> (a.updatePath(), "R.C. Address", 100, c, controller, &a), c);
    juce::Array<juce::Value> mutes { a.getMuteInValue(), a.getMuteOutValue() };
    add (rows, std::make_unique<MultiBoolPropertyComponent> (mutes, "Mute", juce::StringArray { "Input", "Output" },
                                                             controller), c);
    rows.add (createTextRow ("Description", 2 * c, &a, a.getDescriptionValue(), true).release());
}

void AddressPropertyPanel::addEventPatternRows (Rows& rows, Address& a, int c)
{
    auto& root = dynamic_cast<OscAddressRoot&> (a);
    const std::pair<const char*, juce::Value*> patterns[] = {
        { "Reset A.P.", &root.getResetPatternValue() },     { "Added A.P.", &root.getAddedPatternValue() },
        { "Removed A.P.", &root.getRemovedPatternValue() }, { "Moved A.P.", &root.getMovedPatternValue() },
        { "Renamed A.P.", &root.getRenamedPatternValue() }, { "Query A.P.", &root.getQueryPatternValue() },
    };

    for (const auto& [name, value] : patterns)
        rows.add (createTextRow (name, c, &a, *value, false).release());
}

void AddressPropertyPanel::watch (juce::Value& modelValue)
{
    watched.push_back (std::make_unique<juce::Value> (modelValue));
    ValueListeners::attach (*watched.back(), this);
}

void AddressPropertyPanel::attachToModel (Comp::Component& object)
{
    auto* a = dynamic_cast<Address*> (&object);

    if (a == nullptr)
        return;

    a->addListener (static_cast<Address::Listener*> (this));
    const auto kind = a->getAddressType();

    if (kind == Address::dmxAddress || kind == Address::dmxRootAddress)
    {
        watch (dynamic_cast<DmxAddress&> (*a).getDirectionValue());

        if (auto* location = dmxLocationOf (*a))
            for (auto* v : { &location->getUnicastAddressValue(), &location->getDmxPriorityValue(),
                             &location->getUnicastOnlyValue(), &location->getEnableUnicastValue() })
                watch (*v);
    }
    else if (auto* query = dynamic_cast<OSCQueryAddress*> (a))
    {
        query->addListener (static_cast<OSCQueryAddress::Listener*> (this));
        queryListenedTo = query;
        watch (query->getZeroconfDeviceValue());
        updateQueryRowsEnabled();
    }
}

void AddressPropertyPanel::detachFromModel()
{
    // Also called from the thread that deletes the address, which holds the model lock.
    for (auto& v : watched)
        ValueListeners::detach (*v, this);

    watched.clear();

    if (auto* query = queryListenedTo.get())
        query->removeListener (static_cast<OSCQueryAddress::Listener*> (this));

    queryListenedTo = nullptr;

    if (auto* a = getShownAs<Address>())
        a->removeListener (static_cast<Address::Listener*> (this));
}

void AddressPropertyPanel::updateQueryRowsEnabled()
{
    auto* query = getShownAs<OSCQueryAddress>();

    if (query == nullptr)
        return;

    const bool manual = query->getZeroconfDeviceValue().toString() == "Manual";

    for (auto* row : { outIpRow, outQueryPortRow })
        if (row != nullptr)
            row->setEnabled (manual);
}

void AddressPropertyPanel::updateUnicastRowsEnabled()
{
    auto* dmx = getShownAs<DmxAddress>();
    auto* location = dmx != nullptr ? dmxLocationOf (*dmx) : nullptr;

    if (location == nullptr || unicastAddressRow == nullptr || unicastSendingRow == nullptr)
        return;

    const int d = dmx->getDirectionValue().getValue();
    const bool sending = d == 1 || d == 3;
    const bool unicast = location->getEnableUnicastValue().getValue();

    unicastSendingRow->setEnabled (sending);
    unicastAddressRow->setEnabled (sending && unicast);

    if (unicastOnlyRow != nullptr)
        unicastOnlyRow->setEnabled (sending && unicast);
}

void AddressPropertyPanel::valueChanged (juce::Value& value)
{
    if (! ThreadChecks::isMessageThread())
    {
        rulesHop.set();
        return;
    }

    applyRules (value);
    controller->markDocumentChanged();
}

void AddressPropertyPanel::applyRules (const juce::Value& changed)
{
    auto* a = getShownAs<Address>();

    if (a == nullptr)
        return;

    if (auto* query = dynamic_cast<OSCQueryAddress*> (a))
    {
        if (changed.refersToSameSourceAs (query->getZeroconfDeviceValue()))
            updateQueryRowsEnabled();
    }
    else if (auto* dmx = dynamic_cast<DmxAddress*> (a))
    {
        auto* location = dmxLocationOf (*a);

        if (location != nullptr && (changed.refersToSameSourceAs (dmx->getDirectionValue())
                                    || changed.refersToSameSourceAs (location->getEnableUnicastValue())))
            updateUnicastRowsEnabled();
    }
}
