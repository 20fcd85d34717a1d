/*
 * Keeps the levels of a set of universes and streams them as sACN packets. Public calls only edit
 * a universe's state under the mutex and mark it changed; the timer's tick, under the same mutex,
 * decides which universes are due and calls transmit. Terminations are the exception: they go out
 * directly from the call that removes something, still under the mutex. That one lock therefore
 * also serialises the calls to the transport.
 */
#include "SacnSource.h"

SacnSource::SacnSource (Config c, Clock& clk, std::unique_ptr<SacnTransport> t)
    : config (std::move (c)), clock (clk), transport (std::move (t))
{
    jassert (transport != nullptr);
    // Created last, because a tick may run as soon as the timer starts and uses the other members.
    timer = clock.createTickTimer ("sACN Source", [this] { tick(); });
    timer->start (tickIntervalMs);
}

SacnSource::~SacnSource()
{
    // Must happen before the mutex is taken: a tick in progress needs it, and joining that tick
    // while holding it would deadlock.
    timer.reset(); // joins a tick in progress

    const std::lock_guard<std::mutex> sl (mutex);

    for (auto& u : universes)
        terminate (*u, Destinations::all);
}

bool SacnSource::addUniverse (const UniverseConfig& universeConfig)
{
    if (! SacnDataPacket::isValidUniverse (universeConfig.universe)
        || ! SacnDataPacket::isValidPriority (universeConfig.priority))
        return false;

    const std::lock_guard<std::mutex> sl (mutex);

    if (find (universeConfig.universe) != nullptr)
        return false;

    auto u = std::make_unique<Universe>();
    u->config = universeConfig;
    universes.push_back (std::move (u));
    return true;
}

void SacnSource::removeUniverse (juce::uint16 universe)
{
    const std::lock_guard<std::mutex> sl (mutex);

    for (auto it = universes.begin(); it != universes.end(); ++it)
    {
        if ((*it)->config.universe == universe)
        {
            // Termination packets are built from the universe's own state, so they go out before
            // it is erased.
            terminate (**it, Destinations::all);
            universes.erase (it);
            return;
        }
    }
}

std::vector<juce::uint16> SacnSource::getUniverses() const
{
    const std::lock_guard<std::mutex> sl (mutex);
    std::vector<juce::uint16> result;

    for (const auto& u : universes)
        result.push_back (u->config.universe);

    return result;
}

bool SacnSource::changePriority (juce::uint16 universe, int priority)
{
    if (! SacnDataPacket::isValidPriority (priority))
        return false;

    const std::lock_guard<std::mutex> sl (mutex);
    auto* u = find (universe);

    if (u == nullptr)
        return false;

    if (u->config.priority != priority)
    {
        u->config.priority = priority;
        // Without levels there is nothing to send yet; the first updateLevels will carry the new
        // priority.
        u->changed = u->hasLevels;
    }

    return true;
}

bool SacnSource::addUnicastDestination (juce::uint16 universe, const SacnIpAddress& destination)
{
    if (! destination.isValid())
        return false;

    const std::lock_guard<std::mutex> sl (mutex);
    auto* u = find (universe);

    if (u == nullptr)
        return false;

    auto& list = u->config.unicastDestinations;

    if (std::find (list.begin(), list.end(), destination) == list.end())
    {
        list.push_back (destination);
        u->changed = u->hasLevels; // the new destination hears the universe at once
    }

    return true;
}

void SacnSource::removeUnicastDestination (juce::uint16 universe, const SacnIpAddress& destination)
{
    const std::lock_guard<std::mutex> sl (mutex);
    auto* u = find (universe);

    if (u == nullptr)
        return;

    auto& list = u->config.unicastDestinations;
    const auto it = std::find (list.begin(), list.end(), destination);

    if (it == list.end())
        return;

    // Runs while the universe is still registered; the other destinations get no termination and
    // their stream goes on.
    terminate (*u, Destinations::oneUnicast, &destination);
    list.erase (it);
}

void SacnSource::updateLevels (juce::uint16 universe, const juce::uint8* levels, int count)
{
    count = juce::jlimit (0, SacnDataPacket::maxSlots, count);

    const std::lock_guard<std::mutex> sl (mutex);
    auto* u = find (universe);

    // A null pointer is accepted with a count of 0, which makes a universe with no slots.
    if (u == nullptr || (count > 0 && levels == nullptr))
        return;

    // Testing hasLevels first lets the very first update through even when it equals the initial
    // state, such as all zeros.
    const bool same = u->hasLevels && u->slotCount == count
                      && std::equal (levels, levels + count, u->levels.begin());

    if (same)
        return;

    std::copy (levels, levels + count, u->levels.begin());
    // Clears what a longer earlier update left behind: after 512 levels and then 100, slots 101 to
    // 512 are zero.
    std::fill (u->levels.begin() + count, u->levels.end(), (juce::uint8) 0);
    u->slotCount = count;
    u->hasLevels = true;
    u->changed = true;
}

void SacnSource::tick()
{
    const std::lock_guard<std::mutex> sl (mutex);
    const auto now = clock.getMilliseconds();

    for (auto& u : universes)
    {
        if (! u->hasLevels)
            continue;

        // A change sends now and leaves two repeats for the following ticks, at about 0, 23 and 46
        // ms. Another change in between starts the count again. Once the repeats are used up, the
        // universe waits for the keep-alive: with the default 800 ms and exact ticks, 34 ticks
        // make 782 ms, too early, so it goes out after 35, at 805 ms.
        if (u->changed)
        {
            u->changed = false;
            u->repeatsLeft = packetsPerChange - 1;
        }
        else if (u->repeatsLeft > 0)
        {
            --u->repeatsLeft;
        }
        else if (now - u->lastSentMs < config.keepAliveIntervalMs)
        {
            continue;
        }

        transmit (*u, u->config.sendPreview ? SacnDataPacket::previewDataOption : (juce::uint8) 0, Destinations::all);
        u->lastSentMs = now;
    }
}

SacnSource::Universe* SacnSource::find (juce::uint16 universe)
{
    for (auto& u : universes)
        if (u->config.universe == universe)
            return u.get();

    return nullptr;
}

const SacnSource::Universe* SacnSource::find (juce::uint16 universe) const
{
    return const_cast<SacnSource*> (this)->find (universe);
}

void SacnSource::transmit (Universe& u, juce::uint8 options, Destinations to, const SacnIpAddress* only)
{
    SacnDataPacket packet;
    packet.cid = config.cid;
    packet.sourceName = config.name;
    packet.priority = (juce::uint8) u.config.priority;
    // One number is used per transmit, so all destinations of one packet see the same sequence. It
    // starts at 0 and wraps from 255 to 0. A termination sent to a single destination uses up
    // numbers too, so the others see a gap of three.
    packet.sequence = nextSequence[u.config.universe]++;
    packet.options = options;
    packet.universe = u.config.universe;
    packet.startCode = 0;
    packet.slotCount = u.slotCount;
    packet.slots = u.levels;

    const auto size = packet.write (u.scratch);

    // Used for terminating one destination: neither the multicast group nor the remaining
    // destinations may get this packet.
    if (to == Destinations::oneUnicast)
    {
        transport->sendUnicast (*only, u.scratch.data(), size);
        return;
    }

    if (! u.config.unicastOnly)
        transport->sendMulticast (u.config.universe, u.scratch.data(), size);

    for (const auto& destination : u.config.unicastDestinations)
        transport->sendUnicast (destination, u.scratch.data(), size);

    u.hasTransmitted = true;
}

void SacnSource::terminate (Universe& u, Destinations to, const SacnIpAddress* only)
{
    // A universe that was not sent yet has no stream to end.
    if (! u.hasTransmitted)
        return;

    auto options = (juce::uint8) (SacnDataPacket::streamTerminatedOption
                                  | (u.config.sendPreview ? SacnDataPacket::previewDataOption : 0));

    // Sent back to back, not one per tick, each with its own sequence number. UDP may lose a
    // datagram, and the repeats cover for that.
    for (int i = 0; i < terminationPacketCount; ++i)
        transmit (u, options, to, only);
}
