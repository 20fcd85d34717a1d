/*
 * Turns messages into the levels of an outgoing sACN universe and the levels of a received one
 * into messages. Sending looks up a channel for each argument, writes it to a level buffer and
 * hands all 512 slots to the source when a level changed. Receiving copies the packet into a
 * second buffer and forwards one message for each mapped node with a changed slot. The bound
 * DmxAddressRoot supplies the direction and the channel map. sacnLock guards the source, the
 * receiver and the send levels, while received levels are handled under the model lock; neither a
 * source nor a receiver is destroyed with sacnLock held.
 */
#include "DmxLocation.h"
#include "../AddressInstance.h"
#include "../Node.h"
#include "../Addresses/DmxAddressRoot.h"
#include "../../ConsoleEntry.h"
#include "../../OSC/OscMessageForwarder.h"
#include "../../OSC/OscTypes.h"
#include "../../OSCMessageStrings.h"
#include "../../Patterns/ValueListeners.h"
#include "../../Program/Controller.h"
#include "../../Program/Threading/ModelLockAttempt.h"
#include "../../SettingsModel.h"

#include <cmath>
#include <optional>

namespace
{
    /** A sent value as a DMX level: numbers are limited to 0-255; values that are no
        number (NaN, arrays, objects, nothing) set no level. */
    std::optional<juce::uint8> levelOf (const juce::var& value)
    {
        // Fractions are cut off, not rounded: 12.9 gives 12, 300.7 gives 255 and -4.0 gives 0.
        if (value.isDouble())
        {
            const auto d = static_cast<double> (value);

            // NaN compares false with both limits, so it would pass through jlimit, and converting
            // it to an integer is undefined.
            if (std::isnan (d))
                return std::nullopt;

            return (juce::uint8) juce::jlimit (0.0, 255.0, d);
        }

        if (value.isInt() || value.isInt64() || value.isBool())
            return (juce::uint8) juce::jlimit<juce::int64> (0, 255, static_cast<juce::int64> (value));

        // Text is read as a leading integer, so "128.9" gives 128 and text without a number gives
        // 0. Unlike NaN, such text does set a level.
        if (value.isString())
            return (juce::uint8) juce::jlimit<juce::int64> (0, 255, value.toString().getLargeIntValue());

        return std::nullopt;
    }

    // Send levels are indexed by the channel number itself, which leaves index 0 spare: 512 stays
    // 512, while 0 and 513 both become 0. The buffer is handed to the source from index 1 on, so
    // what lands in the spare entry is not sent.
    int sendIndexOf (juce::int64 channel)
    {
        return channel >= 1 && channel <= DmxLocation::slotCount ? (int) channel : 0;
    }
}

DmxLocation::DmxLocation (const juce::String& rootAddress, const juce::Value& initialUnicastAddress,
                          const juce::Value& initialPriority, const juce::String& name, Controller* c)
    : Location (rootAddress, name, c),
      unicastAddress (ScopedLockingValueSource::makeValue (initialUnicastAddress.getValue())),
      dmxPriority (ScopedLockingValueSource::makeValue (initialPriority.getValue())),
      unicastOnly (ScopedLockingValueSource::makeValue (false)),
      enableUnicast (ScopedLockingValueSource::makeValue (false)),
      context (SacnContext::acquire())
{
    masterReference.getSharedPointer (this);
    attachValues();
}

// The settings are copied into values of their own, so an edit of one location does not reach the
// other. The running source and receiver are not copied; the new location has neither until it is
// started.
DmxLocation::DmxLocation (const DmxLocation& other)
    : juce::Value::Listener(),
      Location (other),
      SacnReceiver::NotifyHandler(),
      unicastAddress (ScopedLockingValueSource::makeValue (other.unicastAddress.getValue())),
      dmxPriority (ScopedLockingValueSource::makeValue (other.dmxPriority.getValue())),
      unicastOnly (ScopedLockingValueSource::makeValue()),
      enableUnicast (ScopedLockingValueSource::makeValue()),
      context (SacnContext::acquire())
{
    masterReference.getSharedPointer (this);
    attachValues();
}

DmxLocation::~DmxLocation()
{
    // Set before shutdown(), which waits for a receive handler in progress: the handler's attempt
    // at the model lock tests this flag and gives up. The context is released after the source and
    // receiver that were made from it.
    destroying = true;
    shutdown();
    context.reset();
    masterReference.clear();
    detachValues();
}

juce::XmlElement* DmxLocation::accept (Visitor& visitor) { return visitor.visit (*this); }
Comp::Component* DmxLocation::clone() const              { return new DmxLocation (*this); }

void DmxLocation::attachValues()
{
    for (auto* v : { &unicastAddress, &dmxPriority, &unicastOnly, &enableUnicast })
        ValueListeners::attach (*v, this);
}

void DmxLocation::detachValues()
{
    for (auto* v : { &unicastAddress, &dmxPriority, &unicastOnly, &enableUnicast })
        ValueListeners::detach (*v, this);
}

Clock& DmxLocation::getClockToUse() const
{
    auto* c = getController();
    return c != nullptr ? c->getClock() : Clock::getSystemClock();
}

void DmxLocation::postError (const juce::String& text) const
{
    if (auto* c = getController())
        c->postConsoleEntry (ConsoleEntry::error, text);
}

//==============================================================================
void DmxLocation::setDmxAddressRoot (DmxAddressRoot* newRoot) { root = newRoot; }

DmxAddressRoot* DmxLocation::getDmxAddressRoot() const
{
    return static_cast<DmxAddressRoot*> (root.get());
}

void DmxLocation::markDeleted()
{
    Location::markDeleted();
    shutdown();
}

void DmxLocation::unmarkDeleted()
{
    // Read before the base class clears the mark: a location that was not deleted must not have
    // its universe restarted. The root also has to be alive and still point to this location, as
    // it may have been given another one in the meantime.
    const bool wasDeleted = isDeleted();
    Location::unmarkDeleted();

    // Back in its root: the universe runs again.
    if (auto* r = getDmxAddressRoot(); wasDeleted && r != nullptr && ! r->isDeleted() && r->getLocation() == this)
        r->updateSacnUniverse();
}

// A second call finds both pointers empty and does nothing, so deleting a location and then
// destroying it may both come through here.
void DmxLocation::shutdown()
{
    destroyReceiver();
    destroySource();
}

//==============================================================================
// Source and receiver

void DmxLocation::startSource (int universe)
{
    SacnSource::Config config;
    // Each start takes a new identifier. It is stored in sourceCid under the same lock as the
    // source, because HandleUniverseData() compares it with the sender of a packet to drop this
    // location's own output.
    config.cid = juce::Uuid();
    config.name = sourceName;
    config.keepAliveIntervalMs = keepAliveIntervalMs;
    currentUniverse = universe;

    auto made = context != nullptr ? context->createSource (config, getClockToUse()) : nullptr;

    // The failure is reported, but the empty pointer still replaces the former source below: after
    // a failed start the location has no source, not the old one.
    if (made == nullptr)
        postError ("The sACN source of \"" + getName() + "\" could not be started: no socket could be opened");

    // Declared outside the locked block, so that the replaced source outlives the lock and is
    // destroyed after its release.
    std::unique_ptr<SacnSource> former;

    {
        const juce::ScopedLock sl (sacnLock);
        former = std::exchange (source, std::move (made));
        sourceCid = config.cid;

        // Without a root the new source is kept but gets no universe here.
        if (getDmxAddressRoot() != nullptr)
            addUniverseLocked (universe);
    }

    former.reset(); // terminates its universe, outside the lock
}

void DmxLocation::startReceiver (int universe)
{
    currentUniverse = universe;

    SacnReceiver::Config config;
    // Limited before the narrowing cast, which would otherwise wrap: 70000 becomes 65535 and not
    // 4464.
    config.universe = (juce::uint16) juce::jlimit (0, 65535, universe);
    auto made = context != nullptr ? context->createReceiver (config, *this, getClockToUse()) : nullptr;

    if (made == nullptr)
        postError ("The sACN receiver of \"" + getName() + "\" could not be started on universe "
                   + juce::String (universe) + ": port 5568 could not be opened");

    // Destroyed after the lock is released, for the reason given in destroyReceiver().
    std::unique_ptr<SacnReceiver> former;

    {
        const juce::ScopedLock sl (sacnLock);
        former = std::exchange (receiver, std::move (made));
    }

    former.reset();
}

void DmxLocation::destroySource()
{
    std::unique_ptr<SacnSource> former;

    {
        const juce::ScopedLock sl (sacnLock);
        former = std::move (source);
    }

    former.reset();
}

void DmxLocation::destroyReceiver()
{
    std::unique_ptr<SacnReceiver> former;

    {
        // Held for the move only. HandleUniverseData() takes this lock too, so waiting for a
        // running handler with the lock held could block both threads for good.
        const juce::ScopedLock sl (sacnLock);
        former = std::move (receiver);
    }

    // Waits for a handler in progress, which gives up its wait for the model lock.
    former.reset();
}

// The caller holds sacnLock. The universe number is noted even without a source.
void DmxLocation::addUniverseLocked (int universe)
{
    currentUniverse = universe;

    if (source == nullptr)
        return;

    SacnSource::UniverseConfig config;
    config.universe = (juce::uint16) juce::jlimit (0, 65535, universe);
    config.priority = getEffectivePriority();
    // The "only" switch counts just while unicast is enabled; with enableUnicast off, the universe
    // is not restricted to unicast.
    config.unicastOnly = static_cast<bool> (enableUnicast.getValue()) && static_cast<bool> (unicastOnly.getValue());

    if (unicastAddress.toString().isNotEmpty() && unicastDestination.isValid())
        config.unicastDestinations.push_back (unicastDestination);

    // A refused universe gets no levels; they stay in the buffer for the next attempt.
    if (! source->addUniverse (config))
        return;

    // A restarted source goes on with what was sent before.
    if (levelsGiven)
        source->updateLevels (config.universe, sendLevels.data() + 1, slotCount);
}

// The unicast switches are read when a universe is added, so a change of either is applied by
// removing the universe and adding it again. The lock is held across both steps, so no message can
// update the levels in between.
void DmxLocation::resetUniverse()
{
    const juce::ScopedLock sl (sacnLock);

    if (source == nullptr)
        return;

    const auto universe = currentUniverse.load();
    source->removeUniverse ((juce::uint16) juce::jlimit (0, 65535, universe));
    addUniverseLocked (universe);
}

bool DmxLocation::hasSource() const
{
    const juce::ScopedLock sl (sacnLock);
    return source != nullptr;
}

bool DmxLocation::hasReceiver() const
{
    const juce::ScopedLock sl (sacnLock);
    return receiver != nullptr;
}

juce::Uuid DmxLocation::getSourceCid() const
{
    const juce::ScopedLock sl (sacnLock);
    return sourceCid;
}

juce::uint8 DmxLocation::getSendLevel (int channel) const
{
    const juce::ScopedLock sl (sacnLock);
    return channel >= 1 && channel <= slotCount ? sendLevels[(size_t) channel] : (juce::uint8) 0;
}

// Receive levels are stored from index 0, send levels from index 1: slot 10 is receiveLevels[9]
// but sendLevels[10]. A slot outside 1-512 reads as 0.
juce::uint8 DmxLocation::getReceiveLevel (int slot) const
{
    return slot >= 1 && slot <= slotCount ? receiveLevels[(size_t) slot - 1] : (juce::uint8) 0;
}

SacnIpAddress DmxLocation::getUnicastDestination() const
{
    const juce::ScopedLock sl (sacnLock);
    return unicastDestination;
}

//==============================================================================
// Sending

void DmxLocation::sendMessage (const juce::String& addressPattern, const juce::String& typeTags,
                               const juce::Array<juce::var>& arguments, Location*, juce::uint64, AddressInstance* sender)
{
    auto* r = getDmxAddressRoot();

    if (destroying || r == nullptr || sender == nullptr || arguments.isEmpty())
        return;

    // Every direction but receive-only sends.
    if (r->getDirection() == AddressInstance::sourceSide)
        return;

    auto* node = sender->getNode();
    auto* address = dynamic_cast<DmxAddress*> (sender->getAddress());

    if (node == nullptr || address == nullptr || node->getNamespaceType() != Node::dmxNamespace)
        return;

    // Logged before the levels are worked out, so a message that changes no level still shows in
    // the log.
    if (auto* c = getController())
        if (auto* settings = c->getSettingsModel(); settings != nullptr
                                                     && settings->isOutgoingLogOn())
            c->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                       addressPattern, typeTags, OscTypes::toText (arguments), getName() }),
                                   outgoingMessage);

    const auto map = r->getChannelMap();
    // The shorter of the two counts: with three type-tag instances and five arguments, the last
    // two arguments are ignored.
    const int count = juce::jmin (sender->getNumTypeTagInstances(), arguments.size());

    const juce::ScopedLock sl (sacnLock);
    bool changed = false;

    for (int i = 0; i < count; ++i)
    {
        const auto level = levelOf (arguments.getReference (i));

        // Skipping leaves i in step with the type tags, so the arguments after an unusable one
        // still reach their own channels.
        if (! level.has_value())
            continue;

        // Channels that are not mapped, or lie outside 1-512, go to the unsent index 0.
        const int index = sendIndexOf (map->channelOf (node, i));
        sendLevels[(size_t) index] = *level;

        // Only a mapped channel with a new level counts as a change. If the map gives channels 4,
        // 5 and 6, the arguments 10, 300 and "20" store 10, 255 and 20; the same message again
        // changes nothing and ends below without an update.
        if (index != 0 && previousSendLevels[(size_t) index] != *level)
        {
            previousSendLevels[(size_t) index] = *level;
            changed = true;
        }
    }

    if (! changed)
        return;

    // Until this is set, a started source gets its universe without levels, instead of 512 zeros
    // that no message asked for.
    levelsGiven = true;

    // Without a source the levels are still kept, and addUniverseLocked() hands them over once one
    // is started.
    if (source != nullptr)
        source->updateLevels ((juce::uint16) juce::jlimit (0, 65535, currentUniverse.load()), sendLevels.data() + 1, slotCount);
}

//==============================================================================
// Receiving

void DmxLocation::HandleUniverseData (const SacnReceiver* from, const SacnReceiver::SourceAddress&,
                                      const SacnReceiver::RemoteSource& remote, const SacnReceiver::UniverseData& data)
{
    auto* c = getController();

    // Per-address priorities and other alternate start codes are not levels.
    if (destroying || c == nullptr || data.startCode != 0 || data.values == nullptr)
        return;

    if (c->isLoading() || c->isShuttingDown())
        return;

    {
        // Released before the model lock is tried, so this thread does not wait for the model lock
        // while it holds sacnLock.
        const juce::ScopedLock sl (sacnLock);

        if (remote.cid == sourceCid)
            return; // our own output looped back
    }

    // Only tried: the thread that replaces the receiver may hold the model lock while it
    // waits for this handler.
    const ModelLockAttempt modelLock (&c->getModelLock(),
                                      [this, from] { return destroying || (from != nullptr && from->isStopping()); });

    // The packet is given up as a whole; no receive level has been touched yet.
    if (! modelLock)
        return;

    auto* r = getDmxAddressRoot();

    if (r == nullptr || destroying || r->getDirection() == AddressInstance::destinationSide)
        return;

    // Slots the packet does not carry keep their levels.
    const int count = juce::jlimit (0, slotCount, data.slotCount);
    // The count is limited to 512, so a larger slot count cannot write past the buffer. A packet
    // of 24 slots replaces slots 1-24.
    std::copy (data.values, data.values + count, receiveLevels.begin());
    deliverChangedSlots (*r);
}

// Needs the model lock held and a controller present, both of which HandleUniverseData() has seen
// to. One changed slot delivers its whole node: if a node covers slots 4-6 and only 5 changed, the
// scan stops at 5, gathers 4, 5 and 6 as "iii" and forwards a single message.
void DmxLocation::deliverChangedSlots (DmxAddressRoot& r)
{
    auto& router = getController()->getForwarderHandle();
    juce::StringArray prefix;
    // Split once for all nodes; each message below starts from a copy, since addTokens() appends.
    prefix.addTokens (getRootOscAddress(), "/", "");
    const auto map = r.getChannelMap();

    for (int slot = 1; slot <= slotCount; ++slot)
    {
        if (receiveLevels[(size_t) slot - 1] == previousReceiveLevels[(size_t) slot - 1])
            continue;

        const auto* mapped = map->slotOf (slot);
        auto* node = mapped != nullptr ? mapped->node.get() : nullptr;

        // The previous level is left as it was, so the slot goes on counting as changed and can be
        // delivered with a later packet once a node is mapped to it.
        if (node == nullptr)
            continue;

        const auto first = mapped->firstChannel;
        const auto last = first + mapped->channelCount - 1;
        juce::Array<juce::var> values;
        juce::String typeTags;

        for (auto channel = first; channel <= last; ++channel)
        {
            // A node may reach over either end of the universe. With first 511 and four channels,
            // last is 514: 511 and 512 are noted as handled, 513 and 514 are passed over, and the
            // check after the loop ends the delivery.
            if (channel < 1 || channel > slotCount)
                continue;

            const auto index = (size_t) channel - 1;
            values.add ((int) receiveLevels[index]);
            typeTags << "i";
            previousReceiveLevels[index] = receiveLevels[index];
        }

        // A node that reaches past slot 512 is not delivered, nor is anything after it.
        if (last > slotCount)
            return;

        // A node that begins below channel 1 has its slots noted as handled, but no message is
        // sent with part of its values.
        if (first >= 1)
        {
            auto parts = prefix;
            parts.addTokens (node->getAddressString(), "/", "");
            router.forwardMessage (Controller::joinAddressPattern (parts, -1), typeTags, values, this, 1,
                                   OscMessageForwarder::received, OscMessageForwarder::input,
                                   OscMessageForwarder::sendOut);
        }

        // Everything up to last has been handled, so the scan goes on behind the node: after slots
        // 4-6 the loop's increment leads to 7.
        slot = (int) last;
    }
}

//==============================================================================
// Properties

void DmxLocation::setUnicastAddress (const juce::String& text) { unicastAddress.setValue (text); }
// The setters write the value and nothing else. The effect on the source comes through
// valueChanged(), so an edit made directly on the value takes the same path.
void DmxLocation::setDmxPriority (int priority)                 { dmxPriority.setValue (priority); }
void DmxLocation::setUnicastOnly (bool only)                    { unicastOnly.setValue (only); }
void DmxLocation::setEnableUnicast (bool enable)                { enableUnicast.setValue (enable); }

int DmxLocation::getEffectivePriority() const
{
    return juce::jlimit (0, SacnDataPacket::maxPriority, static_cast<int> (dmxPriority.getValue()));
}

void DmxLocation::valueChanged (juce::Value& value)
{
    // The base class goes first and deals with the root OSC address. The settings tested below
    // each have a value source of their own, so one change runs at most one branch.
    Location::valueChanged (value);

    if (value.refersToSameSourceAs (unicastAddress))
        applyUnicastAddress();
    else if (value.refersToSameSourceAs (dmxPriority))
        applyPriority();
    else if (value.refersToSameSourceAs (enableUnicast) || value.refersToSameSourceAs (unicastOnly))
        resetUniverse();
}

void DmxLocation::applyPriority()
{
    // The stored value is not corrected: a request for 250 stays in the property, while 200 goes
    // to the source and a warning names both.
    const auto asked = static_cast<int> (dmxPriority.getValue());
    const auto priority = getEffectivePriority();

    if (asked != priority)
        if (auto* c = getController())
            c->postConsoleEntry (ConsoleEntry::warning,
                                 "The sACN priority " + juce::String (asked) + " of \"" + getName()
                                     + "\" is outside 0-200: " + juce::String (priority) + " is sent");

    const juce::ScopedLock sl (sacnLock);

    if (source != nullptr)
        source->changePriority ((juce::uint16) juce::jlimit (0, 65535, currentUniverse.load()), priority);
}

void DmxLocation::applyUnicastAddress()
{
    const auto text = unicastAddress.toString();
    // Looked up before sacnLock is taken, because the search may have to list the network
    // interfaces first and sending would wait for it.
    const auto found = text.isNotEmpty() ? findInterfaceAddress (text) : SacnIpAddress();

    const juce::ScopedLock sl (sacnLock);
    previousDestination = unicastDestination;

    // A text that names no interface leaves the destination as it was.
    if (text.isEmpty())
        unicastDestination = {};
    else if (found.isValid())
        unicastDestination = found;

    // Without a source the new destination is only remembered, and addUniverseLocked() adds it
    // when the universe starts. An unchanged destination needs no call either.
    if (source == nullptr || unicastDestination == previousDestination)
        return;

    const auto universe = (juce::uint16) juce::jlimit (0, 65535, currentUniverse.load());

    // The old destination leaves before the new one comes. A first address is only added, and an
    // emptied text only removes.
    if (previousDestination.isValid())
        source->removeUnicastDestination (universe, previousDestination);

    if (unicastDestination.isValid())
        source->addUnicastDestination (universe, unicastDestination);
}

//==============================================================================
// Interfaces

void DmxLocation::updateNetworkInterfaces()
{
    // Listed into a local vector without the lock, so readers are not held up. A failed listing
    // returns early and keeps the former interfaces.
    std::vector<SacnNetworkInterface> found;

    if (! SacnContext::getNetworkInterfaces (found))
        return;

    const juce::ScopedLock sl (interfaceLock);
    interfaces = std::move (found);
}

std::vector<SacnNetworkInterface> DmxLocation::getNetworkInterfaces() const
{
    const juce::ScopedLock sl (interfaceLock);
    // Returns a copy made under the lock, so the caller can go through it while the list is being
    // replaced.
    return interfaces;
}

SacnIpAddress DmxLocation::findInterfaceAddress (const juce::String& text)
{
    // Read in a block of its own, so that the listing below runs without the lock. The list is
    // fetched here only while it is empty; an interface that appears later is found after another
    // updateNetworkInterfaces().
    bool listed;

    {
        const juce::ScopedLock sl (interfaceLock);
        listed = ! interfaces.empty();
    }

    if (! listed)
        updateNetworkInterfaces();

    const juce::ScopedLock sl (interfaceLock);

    // The text has to equal an interface's address text exactly, and the first match wins. Without
    // one an invalid address is returned, on which applyUnicastAddress() keeps the current
    // destination.
    for (const auto& netint : interfaces)
        if (netint.addressText == text)
            return netint.address;

    return {};
}
