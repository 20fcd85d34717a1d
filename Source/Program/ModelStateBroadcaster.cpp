/*
 * Turns edits of the model and transport changes into OSC messages and hands them to the router,
 * the model OSC location and the devices' own locations. Built-in addresses and locations are
 * looked up through the controller's ModelChecker on each call, so nothing is cached here, and a
 * missing controller, checker or address drops that path. The muted flag is tested on entry to the
 * event methods, while the private send helpers rely on their callers for it. The full echo and
 * the refresh are composed from the simpler events, and additions and queries recurse through
 * sub-addresses.
 */
#include "ModelStateBroadcaster.h"
#include "Controller.h"
#include "ModelChecker.h"
#include "../Model/Address.h"
#include "../Model/Location.h"
#include "../Model/Model.h"
#include "../Model/Node.h"
#include "../OSC/OscMessageForwarder.h"
#include "../SettingsModel.h"

namespace
{
    // Needs a non-null address; callers test for null first.
    bool isOscKind (const Address* address)
    {
        const int type = address->getAddressType();
        return type == Address::oscAddress || type == Address::oscRootAddress;
    }

    // An address without a node yields the text "null", so the message still carries as many
    // arguments as its type tags announce.
    juce::String nodeNameOf (const Address* address)
    {
        auto* node = address->getNode();
        return node != nullptr ? node->getName() : juce::String ("null");
    }

    // An OSC time tag of 1 means "process on arrival".
    constexpr juce::uint64 immediately = 1;
}

ModelStateBroadcaster::ModelStateBroadcaster() = default;
ModelStateBroadcaster::~ModelStateBroadcaster() = default;

void ModelStateBroadcaster::setController (Controller* c) { controller = c; }
// The flag is atomic because events arrive on several threads. Setting it during a recursive
// addressAdded takes effect at the next nested call, not in the middle of the current one.
void ModelStateBroadcaster::setMuted (bool m)             { muted = m; }

//==============================================================================
juce::String ModelStateBroadcaster::makePatternAddress (const Location* location, const juce::String& pattern)
{
    // Splitting the root and adding the pattern as a further part lets the join deal with stray
    // slashes: root "/dev" splits into "" and "dev", and with "Add_synth" the result is
    // "/dev/Add_synth". With a null location only the pattern remains.
    juce::StringArray parts;

    if (location != nullptr)
        parts.addTokens (location->getRootOscAddress(), "/", "");

    parts.add (pattern);
    return Controller::joinAddressPattern (parts, -1);
}

juce::String ModelStateBroadcaster::patternText (Pattern pattern) const
{
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;

    // Without settings the pattern is empty, and makePatternAddress then yields just the
    // location's root.
    if (settings == nullptr)
        return {};

    switch (pattern)
    {
        case Pattern::reset:   return settings->getResetAddressPattern();
        case Pattern::added:   return settings->getAddressAddedAddressPattern();
        case Pattern::removed: return settings->getAddressRemovedAddressPattern();
        case Pattern::moved:   return settings->getAddressMovedAddressPattern();
        case Pattern::renamed: return settings->getAddressRenamedAddressPattern();
    }

    return {};
}

Address* ModelStateBroadcaster::getModelAddress() const
{
    auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr;
    return checker != nullptr ? checker->getBuiltInModelAddress() : nullptr;
}

Address* ModelStateBroadcaster::getTransportAddress() const
{
    auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr;
    return checker != nullptr ? checker->getBuiltInTransportAddress() : nullptr;
}

Location* ModelStateBroadcaster::getModelOscLocation() const
{
    auto* checker = controller != nullptr ? controller->getModelChecker() : nullptr;
    auto* address = checker != nullptr ? checker->getBuiltInModelOscAddress() : nullptr;
    return address != nullptr ? address->getLocation() : nullptr;
}

void ModelStateBroadcaster::forwardInternally (Address* builtIn, const juce::String& addressText,
                                               const juce::String& typeTags, const juce::Array<juce::var>& arguments)
{
    if (controller == nullptr || builtIn == nullptr)
        return;

    // The built-in address's location is passed as the source because the lookup accepts an
    // instance only when its address's location is the source; another location would not reach
    // the built-in instances.
    controller->getForwarderHandle().forwardMessage (addressText, typeTags, arguments, builtIn->getLocation(), immediately,
                                                     OscMessageForwarder::received, OscMessageForwarder::passOn,
                                                     OscMessageForwarder::sendOut);
}

bool ModelStateBroadcaster::sendToModelLocation (const juce::String& addressText, const juce::String& typeTags,
                                                 const juce::Array<juce::var>& arguments)
{
    auto* location = getModelOscLocation();

    if (location == nullptr)
        return false;

    location->sendMessage (addressText, typeTags, arguments, location, immediately, nullptr);
    return true;
}

void ModelStateBroadcaster::sendPattern (Location* location, Pattern pattern, const juce::String& typeTags,
                                         const juce::Array<juce::var>& arguments)
{
    if (location != nullptr)
        location->sendMessage (makePatternAddress (location, patternText (pattern)), typeTags, arguments,
                               location, immediately, nullptr);
}

//==============================================================================
void ModelStateBroadcaster::echoFullState()
{
    // Reset goes out before the additions, so a receiver that clears its list on reset ends up
    // holding the full model.
    reset();

    auto* model = controller != nullptr ? controller->getModel() : nullptr;

    if (model == nullptr)
        return;

    // A model being destroyed counts -1 addresses.
    for (int i = 0; i < model->getNumAddresses(); ++i)
        addressAdded (model->getAddress (i));
}

void ModelStateBroadcaster::addressAdded (Address* address)
{
    if (muted || address == nullptr)
        return;

    const juce::Array<juce::var> arguments { nodeNameOf (address), address->getName() };
    // Internal forwarding happens for every kind of address; the pattern messages below are
    // limited to OSC kinds.
    forwardInternally (getModelAddress(), "/Model/AddressAdded/", "ss", arguments);

    if (isOscKind (address))
    {
        if (auto* location = address->getLocation())
        {
            auto* modelLocation = getModelOscLocation();

            // This leaves the whole method: without a model OSC location, an OSC address that has
            // a location gets no pattern message, no instance echo and no descent into
            // sub-addresses.
            if (modelLocation == nullptr)
                return;

            sendToModelLocation (makePatternAddress (modelLocation, patternText (Pattern::added)), "ss", arguments);
            sendPattern (location, Pattern::added, "ss", arguments);
        }

        address->echoInstances();
    }

    // Parents are announced before their children.
    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        addressAdded (address->getSubAddress (i));
}

// The location comes from the caller, since the address may already point to another one, as in
// addressRefreshed. Sub-addresses are not reported separately.
void ModelStateBroadcaster::addressRemoved (Address* address, Location* locationToTell)
{
    if (muted || address == nullptr)
        return;

    const juce::Array<juce::var> arguments { address->getName() };
    forwardInternally (getModelAddress(), "/Model/AddressRemoved/", "s", arguments);
    sendPattern (locationToTell, Pattern::removed, "s", arguments);
}

void ModelStateBroadcaster::addressMoved (Address* address, const juce::String& oldAddress,
                                          const juce::String& newParentAddress, int newIndex)
{
    if (muted || address == nullptr)
        return;

    const juce::Array<juce::var> arguments { oldAddress, newParentAddress, newIndex };
    forwardInternally (getModelAddress(), "/Model/AddressMoved/", "ssi", arguments);
    sendPattern (address->getLocation(), Pattern::moved, "ssi", arguments);
}

void ModelStateBroadcaster::reset()
{
    if (muted)
        return;

    auto* modelLocation = getModelOscLocation();

    // The model location gates the device resets too: when it is missing, no reset is sent at all.
    if (modelLocation == nullptr)
        return;

    sendToModelLocation (makePatternAddress (modelLocation, patternText (Pattern::reset)), "N", {});

    auto* model = controller != nullptr ? controller->getModel() : nullptr;

    if (model == nullptr)
        return;

    // Only top-level addresses are visited, one message per address, so two OSC addresses sharing
    // a location reset it twice.
    for (int i = 0; i < model->getNumAddresses(); ++i)
        if (auto* address = model->getAddress (i); address != nullptr && isOscKind (address))
            sendPattern (address->getLocation(), Pattern::reset, "N", {});
}

void ModelStateBroadcaster::addressRenamed (Address* address, const juce::String& oldText, const juce::String& newText)
{
    // An empty or unchanged text means there is no rename to report.
    if (muted || address == nullptr || oldText.isEmpty() || newText.isEmpty() || oldText == newText)
        return;

    sendPattern (address->getLocation(), Pattern::renamed, "ss", { oldText, newText });
}

void ModelStateBroadcaster::addressNodeChanged (Address* address)
{
    if (muted || address == nullptr)
        return;

    auto* location = address->getLocation();

    if (location == nullptr)
        return;

    // A node change is expressed as a removal followed by an addition under the same name, the
    // addition carrying the new node's name. Order matters, as the reverse would end with the
    // address removed. Only the device hears of it, not the router or the model location.
    sendPattern (location, Pattern::removed, "s", { address->getName() });
    sendPattern (location, Pattern::added, "ss", { nodeNameOf (address), address->getName() });
}

void ModelStateBroadcaster::addressRefreshed (Address* address, Location* formerLocation)
{
    if (muted)
        return;

    // The former location is told of the removal, then addressAdded announces the address at its
    // current location, which may differ.
    addressRemoved (address, formerLocation);
    addressAdded (address);
}

void ModelStateBroadcaster::queryAddress (Address* address, const juce::String& queryText)
{
    if (muted || address == nullptr)
        return;

    // Only the address's own destination instances are queried here; the recursion below runs for
    // non-OSC addresses as well, so OSC sub-addresses beneath them are still reached.
    if (isOscKind (address))
        for (int i = 0; i < address->getNumAddressInstances(); ++i)
            if (auto* instance = address->getAddressInstance (i);
                instance != nullptr && instance->getDirection() == AddressInstance::destinationSide)
                instance->sendString (queryText);

    for (int i = 0; i < address->getNumSubAddresses(); ++i)
        queryAddress (address->getSubAddress (i), queryText);
}

void ModelStateBroadcaster::transportPlayChanged (bool playing)
{
    if (muted)
        return;

    // The state is sent in both forms because instances are matched by their exact type string:
    // one declared "i" would not match a "B" message, nor the reverse.
    const juce::Array<juce::var> asInt { playing ? 1 : 0 };
    const juce::Array<juce::var> asBool { playing };

    forwardInternally (getTransportAddress(), "/Transport/Play", "i", asInt);
    forwardInternally (getTransportAddress(), "/Transport/Play", "B", asBool);
    sendToModelLocation ("/Transport/Play", "i", asInt);
    sendToModelLocation ("/Transport/Play", "B", asBool);
}

void ModelStateBroadcaster::playbackSpeedChanged (float speed)
{
    if (muted)
        return;

    // juce::var holds floating-point numbers as double; the "f" tag still declares the value a
    // float.
    const juce::Array<juce::var> arguments { static_cast<double> (speed) };
    forwardInternally (getTransportAddress(), "/Transport/PlaybackSpeed", "f", arguments);
    sendToModelLocation ("/Transport/PlaybackSpeed", "f", arguments);
}

void ModelStateBroadcaster::queryModel()
{
    if (muted)
        return;

    auto* model = controller != nullptr ? controller->getModel() : nullptr;

    if (model == nullptr)
        return;

    for (int i = 0; i < model->getNumAddresses(); ++i)
        queryAddress (model->getAddress (i), {});
}
