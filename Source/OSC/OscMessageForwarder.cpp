/*
 * Routes one message at a time to the address instance it names, and from there to recording
 * clips, mappings or the instance's twin. forwardMessage is the way in: it trims the address,
 * takes the model lock, turns control messages aside, finds the instance and delivers the values.
 * Setting a value can lead to further passes on the same thread, so the nesting depth and the
 * instance passing on are kept per thread. Lookup answers are remembered in the instances' routes
 * and the mapping entities in a list tied to the route generation; both rely on the model lock
 * being held.
 */
#include "OscMessageForwarder.h"
#include "OscTypes.h"
#include "../Model/Address.h"
#include "../Model/AddressInstance.h"
#include "../Model/Location.h"
#include "../Model/MappingEntity.h"
#include "../Model/Model.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/Node.h"
#include "../Model/Presets/PresetBase.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Operations/ApplyPreset.h"
#include "../Program/Clock.h"
#include "../Program/AddressLookupIndex.h"
#include "../Program/Controller.h"
#include "../Program/ModelChecker.h"
#include "../Program/ModelStateBroadcasterInterface.h"
#include "../Program/Threading/ThreadChecks.h"
#include "../Platform/Threads/ScopedOuterLock.h"
#include "../SettingsModel.h"

#include <cstring>

namespace
{
    /** Nested passes of the router on this thread. */
    thread_local int routingDepth = 0;

    /** The instance handing its values on through the next router entry on this thread. */
    thread_local AddressInstance* passingInstance = nullptr;

    // Compares where the texts are stored, not their characters. Equal texts in two buffers answer
    // false, which costs the caller an ordinary lookup but never gives a wrong match.
    bool isSameText (const juce::String& a, const juce::String& b) noexcept
    {
        return a.getCharPointer().getAddress() == b.getCharPointer().getAddress();
    }

    /** Ends with "/" and is more than "/": one pass of strlen over the UTF-8 text, whose
        last byte is "/" only when its last character is. */
    bool hasTrailingSlash (const juce::String& text) noexcept
    {
        const auto* bytes = text.toRawUTF8();
        const auto size = std::strlen (bytes);
        return size > 1 && bytes[size - 1] == '/';
    }

    /** The type characters of a type-tag text, without allocating for the usual short ones. */
    class TagCharacters
    {
    public:
        explicit TagCharacters (const juce::String& typeTags)
        {
            // Set before data() is used, because data() picks the buffer by size: 64 characters
            // stay inline, 65 go to the heap.
            size = typeTags.length();

            if (size > numInline)
                onHeap.malloc (static_cast<size_t> (size));

            auto* out = data();

            for (auto p = typeTags.getCharPointer(); ! p.isEmpty();)
                *out++ = p.getAndAdvance();
        }

        int getSize() const noexcept                     { return size; }
        // An index outside the text reads as 0, so callers may ask past the end; isTakenAsValue
        // refuses that 0.
        juce::juce_wchar operator[] (int i) const noexcept { return juce::isPositiveAndBelow (i, size) ? data()[i] : 0; }

    private:
        juce::juce_wchar* data() noexcept             { return size > numInline ? onHeap.get() : inlineChars; }
        const juce::juce_wchar* data() const noexcept { return size > numInline ? onHeap.get() : inlineChars; }

        static constexpr int numInline = 64;
        juce::juce_wchar inlineChars[numInline];
        juce::HeapBlock<juce::juce_wchar> onHeap;
        int size = 0;
    };

    /** The types whose live value is the message's value itself (0: not one character). */
    bool isTakenAsValue (juce::juce_wchar type)
    {
        return type == 's' || type == 'N' || type == 'I' || type == 'B' || type == 'b' || type == 't';
    }
}

/** Counts one nested pass of the router on this thread for as long as it lives. */
class OscMessageForwarder::RoutingDepth
{
public:
    RoutingDepth() noexcept  { ++routingDepth; }
    ~RoutingDepth() noexcept { --routingDepth; }
    // The outermost pass counts as 1, so maxRoutingDepth passes may stand inside one another and
    // the next one is refused.
    bool isTooDeep() const noexcept { return routingDepth > maxRoutingDepth; }
};

// Keeps the instance that was set before, so that scopes nested on one thread unwind in order,
// even after forwardMessage has cleared the current one.
OscMessageForwarder::PassingOn::PassingOn (AddressInstance& instance) noexcept
    : previous (std::exchange (passingInstance, &instance)) {}

OscMessageForwarder::PassingOn::~PassingOn() noexcept { passingInstance = previous; }

OscMessageForwarder::OscMessageForwarder (Controller* c) : controller (c) {}
OscMessageForwarder::~OscMessageForwarder() = default;

//==============================================================================
juce::var OscMessageForwarder::getValueForTag (const juce::String& typeTags, const juce::Array<juce::var>& values, int tagIndex)
{
    // Tags that carry no value move index but not valueIndex. With three tags of which the middle
    // one carries none, tagIndex 2 reads values[1]. A tag index outside the text, or a value
    // missing from the array, gives an empty var.
    int index = 0, valueIndex = 0;

    for (auto p = typeTags.getCharPointer(); ! p.isEmpty(); ++index)
    {
        const bool carries = OscTypes::isReadWithValue (p.getAndAdvance());

        if (index == tagIndex)
            return carries ? values[valueIndex] : juce::var();

        if (carries)
            ++valueIndex;
    }

    return {};
}

int OscMessageForwarder::getStateDurationMs (const juce::var& interpolationSeconds)
{
    // Anything but a finite number means no interpolation. Whole seconds only: 2.7 becomes 2000
    // ms, and a negative number becomes 0.
    if (! OscTypes::isFiniteNumber (interpolationSeconds))
        return 0;

    const auto seconds = juce::jlimit (0.0, maxInterpolationSeconds, static_cast<double> (interpolationSeconds));
    return static_cast<int> (std::trunc (seconds)) * 1000;
}

bool OscMessageForwarder::readTransportTime (const juce::var& value, juce::int64& ms)
{
    // On false, ms keeps what the caller put there. A negative time is taken as 0 and one beyond
    // the end as maxTransportTimeMs, so a finite number is never refused.
    if (! OscTypes::isFiniteNumber (value))
        return false;

    ms = juce::jlimit<juce::int64> (0, maxTransportTimeMs, OscTypes::toInt64 (value));
    return true;
}

//==============================================================================
Location* OscMessageForwarder::getControlLocation() const
{
    auto* checker = controller->getModelChecker();
    auto* address = checker != nullptr ? checker->getBuiltInModelOscAddress() : nullptr;
    return address != nullptr ? address->getLocation() : nullptr;
}

bool OscMessageForwarder::isControlLocation (const Location* source) const
{
    auto* control = getControlLocation();
    // Without the null test, a message with no source would count as a control message whenever
    // there is no control location.
    return control != nullptr && control == source;
}

bool OscMessageForwarder::forwardMessage (const juce::String& addressPattern, const juce::String& typeTags,
                                          const juce::Array<juce::var>& values, Location* source, juce::uint64 timeTag,
                                          Origin origin, Mode mode, SendFlag sendFlag)
{
    // Only this entry hears of the instance passing on; the passes it leads to do not.
    auto* passing = origin == fromInstance ? std::exchange (passingInstance, nullptr) : nullptr;

    // Addresses are matched without trailing "/", as the OSC listener reads them.
    if (hasTrailingSlash (addressPattern))
    {
        // "/a//" becomes "/a", and "//" becomes "/". The call below enters once more with nothing
        // left to trim, before the lock and the depth count, so it counts as one pass. The passing
        // instance is already taken, so that entry does an ordinary lookup, which the new text
        // would need anyway.
        auto trimmed = addressPattern;

        while (trimmed.length() > 1 && trimmed.endsWithChar ('/'))
            trimmed = trimmed.dropLastCharacters (1);

        return forwardMessage (trimmed, typeTags, values, source, timeTag, origin, mode, sendFlag);
    }

    // Nested in the controller's hold of the entry, or in the pass that led here.
    const ScopedOuterLock ml (controller->getModelLock());
    const RoutingDepth depth;

    // Depth is counted before the control check and the lookup, so a loop through any of them ends
    // here. The refused pass answers false and the passes around it carry on.
    if (depth.isTooDeep())
    {
        reportRoutingLoop (addressPattern);
        return false;
    }

    // Answers true even when no command or component took the message, so OscMessage::route() does
    // not go on to learn an address from the control location.
    if (isControlLocation (source))
    {
        handleControlMessage (addressPattern, values, typeTags);
        return true;
    }

    auto* instance = findSourceInstance (passing, addressPattern, typeTags, source);
    bool delivered = false;

    if (instance != nullptr)
    {
        // Asked of the lanes first: without one, the transport is not looked up.
        if (mode == input && controller->getModelChecker()->isPlayedBackByClipLane (instance->getRoute().address))
        {
            auto* model = controller->getModel();
            auto* transport = model != nullptr ? model->getGlobalTransport() : nullptr;

            // While the transport plays, the clip lane owns the address. The return also skips
            // handleUnmatchedMessage, so mappings do not hear of this input in this pass.
            if (transport != nullptr && transport->isPlaying())
                return false;
        }

        delivered = deliverToAddressInstance (values, instance, addressPattern, typeTags, source, timeTag, origin, mode);

        // A message that was taken goes no further: passThrough is reached only when delivery set
        // no value and no mapping accepted it.
        if (delivered)
            return true;

        if (mode == passOn)
            passThrough (instance, addressPattern, typeTags, source, timeTag, sendFlag);
    }

    // Also reached when an instance was found but took nothing, such as a muted one; mappings then
    // get the message without an instance. A learnedPass stays out, so that they are not handed
    // the same message twice.
    if (origin == received)
        handleUnmatchedMessage (values, addressPattern, typeTags, source, timeTag);

    return delivered;
}

AddressInstance* OscMessageForwarder::findSourceInstance (AddressInstance* passing, const juce::String& addressPattern,
                                                          const juce::String& typeTags, Location* source)
{
    auto* checker = controller->getModelChecker();

    if (checker == nullptr)
        return nullptr;

    // Without a passing instance there is no route to remember the answer in, so the index is
    // asked each time.
    if (passing == nullptr)
        return checker->findAddressInstance (addressPattern, typeTags, AddressInstance::sourceSide, source);

    // The strings are the route's own (the same texts): its remembered answer holds as
    // long as the route does.
    auto& route = passing->getRoute();

    if (! isSameText (addressPattern, route.addressString) || ! isSameText (typeTags, route.typeString))
        return checker->findAddressInstance (addressPattern, typeTags, AddressInstance::sourceSide, source);

    // selfKnown is kept apart from self because "no instance found" is an answer worth remembering
    // too. The source is part of the key: the same texts can lead to another instance on another
    // location.
    if (! route.selfKnown || route.selfSource != source)
    {
        auto* found = checker->findAddressInstance (addressPattern, typeTags, AddressInstance::sourceSide, source);

        // The lookup may have built the route again (a rebuilt index reads addresses).
        auto& current = passing->getRoute();
        current.self = found;
        current.selfSource = source;
        current.selfKnown = true;
        return found;
    }

    return route.self;
}

AddressInstance* OscMessageForwarder::findTwin (AddressInstance& sourceInstance, const juce::String& addressPattern,
                                                const juce::String& typeTags, Location* source)
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);

    // The strings are the instance's own at this route generation, so the answer is too,
    // as long as the twin still stands on the source location. Every removal of an
    // instance moves the generation on before the instance can go.
    auto& route = sourceInstance.getRoute();

    if (route.twinKnown && route.twinSource == source)
    {
        auto* twin = route.twin;

        // A remembered null means the lookup found no twin for this source, so it is not repeated
        // until the route is built again.
        if (twin == nullptr)
            return nullptr;

        auto* address = twin->getRoute().address;

        // A twin that has lost its address or moved to another location falls through to a new
        // lookup, which replaces the remembered one.
        if (address != nullptr && address->getLocation() == source)
            return twin;
    }

    // The checker is not tested here: callers come with an instance that findSourceInstance
    // returned, and it returns one only when there is a checker.
    auto* twin = controller->getModelChecker()->findAddressInstance (addressPattern, typeTags,
                                                                     AddressInstance::destinationSide, source);

    // The lookup may have built the route again (a rebuilt index reads addresses).
    auto& current = sourceInstance.getRoute();
    current.twin = twin;
    current.twinSource = source;
    current.twinKnown = true;
    return twin;
}

void OscMessageForwarder::passThrough (AddressInstance* sourceInstance, const juce::String& addressPattern,
                                       const juce::String& typeTags, Location* source, juce::uint64 timeTag, SendFlag sendFlag)
{
    auto* twin = findTwin (*sourceInstance, addressPattern, typeTags, source);

    if (twin == nullptr)
        return;

    // In a large model the twin's values are far away: all of them are asked for at once,
    // so that their misses overlap instead of following one another.
    if (auto* checker = controller->getModelChecker(); checker != nullptr && checker->mayReadAhead())
        twin->prefetchTypeTagInstances();

    // Each value set may change the model: the routes are asked again each time.
    for (auto i = std::min (sourceInstance->getRoute().tags.size(), twin->getRoute().tags.size()); i-- > 0;)
    {
        // The loop starts from the shorter list: with three source tags and two twin tags it sets
        // index 1, then 0. As a set may shorten either list, the index is tested again below
        // against the routes as they are now.
        const auto& from = sourceInstance->getRoute().tags;
        const auto& to = twin->getRoute().tags;

        if (i < from.size() && i < to.size() && from[i].instance != nullptr && to[i].instance != nullptr)
            to[i].instance->setMessageValue (from[i].instance->getMessageValue());
    }

    // Without sendOut the twin still has its new values; they are just not sent.
    if (sendFlag != sendOut)
        return;

    auto* address = twin->getRoute().address;
    auto* location = address != nullptr ? address->getLocation() : nullptr;

    // Values for an internal location stay in the model. An address with no location is still
    // handed to send.
    if (location == nullptr || location->getLocationType() != Location::internal)
        twin->send (timeTag);
}

bool OscMessageForwarder::deliverToAddressInstance (const juce::Array<juce::var>& values, AddressInstance* instance,
                                                    const juce::String& addressPattern, const juce::String& typeTags,
                                                    Location* source, juce::uint64 timeTag, Origin origin, Mode mode)
{
    const ScopedOuterLock ml (controller->getModelLock());
    auto* model = controller->getModel();

    if (model == nullptr || instance == nullptr)
        return false;

    // Read from the instance's route; what may change without a structural edit is
    // read live.
    auto& route = instance->getRoute();
    auto* node = route.node;
    auto* address = route.address;

    // Muting the instance, its node or its address stops everything below: the monitor record, the
    // values, the clips and the mappings.
    if (instance->isMuted() || (node != nullptr && instance->isNodeMutedIn (*node))
        || (address != nullptr && address->isMutedIn()))
        return false;

    // Passes of values an instance hands on are not messages of their own.
    if (origin == received || origin == learnedPass)
        postIncomingRecord (addressPattern, typeTags, values, source);

    bool result = false;

    // A fromInstance pass carries values the instance already holds, so none are set back into it
    // and only the mappings are asked. Type tags that differ from the route's set nothing either,
    // but the clips below still get the message.
    if (origin != fromInstance && route.typeTagString != nullptr && route.typeString == typeTags)
    {
        const TagCharacters tags (typeTags);
        const bool echoing = address != nullptr && address->isEchoOn();
        const int count = static_cast<int> (route.tags.size());

        const AddressInstance::DeliveryScope delivery (*instance);

        // Values in order of the tags that carry one; walked from the last tag back.
        int valueIndex = 0;

        // The walk below runs backwards, so the values have to be counted first. With three tags
        // of which the middle one carries none, the count is 2: tag 2 reads values[1], tag 1 reads
        // nothing and tag 0 reads values[0].
        for (int i = 0; i < juce::jmin (count, tags.getSize()); ++i)
            if (OscTypes::isReadWithValue (tags[i]))
                ++valueIndex;

        // Stands in for a missing value; being static, it can be pointed to for as long as needed.
        static const juce::var none;

        for (int i = count; --i >= 0;)
        {
            // The message's own values, read in place: nothing on the road writes them.
            const juce::var* value = &none;

            // The order of the tests matters: valueIndex may go down only for a tag that carries a
            // value. If the message is short of values, the index still goes down, so earlier tags
            // keep their own values and the later ones get none.
            if (i < tags.getSize() && OscTypes::isReadWithValue (tags[i]) && juce::isPositiveAndBelow (--valueIndex, values.size()))
                value = &values.getReference (valueIndex);

            // Copied, and looked up again each time: setting a value may change the
            // model, and the route with it.
            const auto& tagsNow = instance->getRoute().tags;

            // The list may have become shorter since count was taken; lower indexes can still be
            // there, so the walk goes on.
            if (static_cast<size_t> (i) >= tagsNow.size())
                continue;

            const auto entry = tagsNow[static_cast<size_t> (i)];
            auto* tti = entry.instance;

            if (tti == nullptr)
                continue;

            // Playback holds the trigger on all tags but the first, which is set last: of three
            // tags, 2 and 1 are set with it off and 0 keeps its own setting. Remote values, and
            // input to an echoing address, hold it on every tag.
            const bool holdTrigger = origin == remoteValue || (mode == input && echoing) || (mode == playback && i != 0);
            // Read before it is turned off, so a trigger that was already off stays off
            // afterwards.
            const bool trigger = tti->getTrigger();

            if (holdTrigger)
                tti->setTrigger (false);

            // The model's own tag decides the type; the character in the message is used only when
            // the entry has no tag.
            const auto type = entry.tag != nullptr ? entry.type : tags[i];

            // An 'N' leaves the message value as it was; only setValue below runs for it.
            if (type != 'N')
                tti->setMessageValue (*value);

            if (isTakenAsValue (type))
                tti->setValue (*value, false);

            if (holdTrigger)
                tti->setTrigger (trigger);

            // One tag instance reached is enough to count as delivered, even if the message had no
            // value for it.
            result = true;
        }
    }

    if (origin != fromInstance)
    {
        // Runs after the values are set, so a clip that reads the instance finds the new ones.
        // Mappings are not asked on this branch; they are asked in fromInstance passes and in
        // handleUnmatchedMessage.
        recordInClips (values, instance);
    }
    else
    {
        // Every entity is asked, even after one has taken the message. The count is read again
        // each round, since a mapping may change the model.
        for (int i = 0; i < model->getNumMappingEntities(); ++i)
            if (auto* entity = getMappingEntity (*model, i))
                if (entity->handleMessage (addressPattern, typeTags, values, source, instance, timeTag))
                    result = true;
    }

    return result;
}

MappingEntity* OscMessageForwarder::getMappingEntity (const Model& model, int index)
{
    const auto generation = controller->getRouteGeneration();
    const int count = model.getNumMappingEntities();

    // The list is built again when the model, the route generation or the number of entities
    // differs from what it was made for. The count catches an added or removed entity even if the
    // generation had not moved.
    if (entitiesOf != &model || entitiesGeneration != generation || static_cast<int> (entities.size()) != count)
    {
        entities.clear();

        for (int i = 0; i < count; ++i)
            entities.push_back (model.getMappingEntity (i));

        entitiesOf = &model;
        entitiesGeneration = generation;
    }

    // An index at or past the current count gives null, so a caller's loop survives entities that
    // vanish midway.
    return juce::isPositiveAndBelow (index, count) ? entities[static_cast<size_t> (index)] : nullptr;
}

void OscMessageForwarder::handleUnmatchedMessage (const juce::Array<juce::var>& values, const juce::String& addressPattern,
                                                  const juce::String& typeTags, Location* source, juce::uint64 timeTag)
{
    const juce::ScopedLock ml (controller->getModelLock());
    auto* model = controller->getModel();

    if (model == nullptr)
        return;

    postIncomingRecord (addressPattern, typeTags, values, source);

    // The null instance tells a mapping that the values reached no address in the model.
    for (int i = 0; i < model->getNumMappingEntities(); ++i)
        if (auto* entity = getMappingEntity (*model, i))
            entity->handleMessage (addressPattern, typeTags, values, source, nullptr, timeTag);

    recordInClips (values, nullptr);
}

void OscMessageForwarder::recordInClips (const juce::Array<juce::var>& values, AddressInstance* instance)
{
    auto* model = controller->getModel();

    if (model == nullptr || instance == nullptr)
        return;

    for (int i = 0; i < model->getNumRecordings(); ++i)
        if (auto* clip = model->getRecording (i))
            clip->recordMessage (values, instance);
}

void OscMessageForwarder::postIncomingRecord (const juce::String& addressPattern, const juce::String& typeTags,
                                              const juce::Array<juce::var>& values, Location* source)
{
    // Messages from dmx and internal locations are not listed. One without a source is, with an
    // empty name.
    if (source != nullptr && (source->getLocationType() == Location::dmx || source->getLocationType() == Location::internal))
        return;

    // No text is made for the monitor while it does not list incoming messages.
    auto* settings = controller->getSettingsModel();

    if (settings == nullptr || ! settings->isIncomingLogOn())
        return;

    controller->postConsoleMessage (std::make_unique<OSCMessageStrings> (OSCMessageStrings {
                                        addressPattern, typeTags, OscTypes::toText (values),
                                        source != nullptr ? source->getName() : juce::String() }),
                                    incomingMessage);
}

void OscMessageForwarder::reportRoutingLoop (const juce::String& addressPattern)
{
    const auto now = controller->getClock().getMilliseconds();
    auto last = lastLoopReport.load();

    // The lowest number stands for "never reported" and is tested first, because subtracting it
    // from now would overflow. With a report at 4200, a loop at 5000 stays silent and one at 5200
    // is reported.
    const bool reportedLately = last != std::numeric_limits<juce::int64>::min() && now - last < 1000;

    // If two threads read the same last time, the exchange lets just one of them report.
    if (reportedLately || ! lastLoopReport.compare_exchange_strong (last, now))
        return;

    controller->postConsoleEntry (ConsoleEntry::warning,
                                  "Routing stopped: messages were passed on more than " + juce::String (maxRoutingDepth)
                                      + " times in a row (at \"" + addressPattern
                                      + "\"). Look for echoing addresses on internal locations or chains of mappings.");
}

//==============================================================================
void OscMessageForwarder::learn (const juce::String& addressPattern, const juce::String& typeTags,
                                 const juce::Array<juce::var>& values, Location* source)
{
    // Without a learner the call does nothing, and the second pass in OscMessage::route() simply
    // finds no new address.
    if (learner != nullptr)
    {
        const juce::ScopedLock ml (controller->getModelLock());
        learner (addressPattern, typeTags, values, source);
    }
}

//==============================================================================
void OscMessageForwarder::handleControlMessage (const juce::String& addressPattern, const juce::Array<juce::var>& values,
                                                const juce::String& typeTags)
{
    const juce::ScopedLock ml (controller->getModelLock());

    if (addressPattern == "/QEL/ApplyState")
    {
        if (! values.isEmpty())
            applyState (values);
    }
    else if (addressPattern == "/QEL/EchoFullState")
    {
        // Only a message without values asks for the echo; with values it goes on to
        // setBoundValues alone.
        if (auto* broadcaster = controller->getModelStateBroadcaster(); broadcaster != nullptr && values.isEmpty())
            broadcaster->echoFullState();
    }
    else if (addressPattern.startsWith ("/QEL/Transport/"))
    {
        runTransportCommand (addressPattern, values);
    }

    // Runs after the commands too, not instead of them: the address is always tried as the path of
    // a component, and nothing happens if it names none.
    setBoundValues (addressPattern, values, typeTags);
}

void OscMessageForwarder::runTransportCommand (const juce::String& addressPattern, const juce::Array<juce::var>& values)
{
    auto* model = controller->getModel();
    auto* transport = model != nullptr ? model->getGlobalTransport() : nullptr;

    if (transport == nullptr)
        return;

    const int count = values.size();
    juce::int64 ms = 0;

    if (addressPattern == "/QEL/Transport/Play" || addressPattern == "/QEL/Transport/Record")
    {
        // A second value that is not a finite number cancels the whole command, so playing never
        // starts from a time that was not understood.
        if (count < 1 || count > 2 || (count == 2 && ! readTransportTime (values[1], ms)))
            return;

        // The time is set before playing or recording starts, so that it starts from there: Play
        // with the values 1 and 5000 goes to 5000 ms first.
        if (count == 2)
            transport->setCurrentTime (ms);

        // Play hands its value on as it is, so a false one stops playing; Record with a false
        // value calls stop instead.
        if (addressPattern == "/QEL/Transport/Play")
            transport->getPlayingValue().setValue (values[0]);
        else if (static_cast<bool> (values[0]))
            transport->startRecording();
        else
            transport->stop();
    }
    else if (addressPattern == "/QEL/Transport/Time")
    {
        if (count == 1 && readTransportTime (values[0], ms))
            transport->getCurrentTimeValue().setValue (ms);
    }
}

void OscMessageForwarder::applyState (const juce::Array<juce::var>& values)
{
    auto* model = controller->getModel();
    auto* checker = controller->getModelChecker();

    if (model == nullptr || checker == nullptr || values.isEmpty())
        return;

    // A path that finds nothing, or a component that is not a preset, gives null and the command
    // is dropped.
    auto* preset = dynamic_cast<PresetBase*> (checker->findComponentByPath (values[0].toString(), model));

    if (preset == nullptr)
        return;

    // An address state and an entity preset need the target named by the second value;
    // a global state has none.
    PresetScope scope = 3;
    Comp::Component* target = nullptr;

    switch (preset->getPresetType())
    {
        // Scope 1 is an address state and 2 an entity preset; other types keep 3, the global
        // scope, and ignore a second value.
        case PresetBase::nodePresetType:       scope = 1; break;
        case PresetBase::controllerPresetType:
        case PresetBase::matrixPresetType:     scope = 2; break;
        default:                               break;
    }

    if (scope != 3)
    {
        if (values.size() < 2)
            return;

        target = checker->findComponentByPath (values[1].toString(), model);
    }

    const auto duration = getStateDurationMs (model->getInterpolationSpeedValue().getValue());
    // Posted as a message of its own, so the preset is not applied inside this routing pass. The
    // duration is read now; a later change of the interpolation speed does not affect it.
    controller->postMessageAndNotify (new ApplyPreset (duration, 1.0, scope, target, preset, 1, 0, false));
}

// Compares the whole address, so "/InterpolationSpeed" matches and a longer path does not. The
// first root with the name wins.
Comp::Component* OscMessageForwarder::findGlobalRoot (Model& model, const juce::String& addressPattern)
{
    // The built-in global roots are also named by their ID alone ("/InterpolationSpeed").
    if (auto* global = model.getList (Model::globalList))
        for (int i = 0; i < global->getNumChildren(); ++i)
            if (auto* root = global->getChild (i); root != nullptr && addressPattern == "/" + root->getName())
                return root;

    return nullptr;
}

void OscMessageForwarder::setBoundValues (const juce::String& addressPattern, const juce::Array<juce::var>& values,
                                          const juce::String& typeTags)
{
    auto* model = controller->getModel();
    auto* checker = controller->getModelChecker();
    auto* component = model != nullptr && checker != nullptr ? checker->findComponentByPath (addressPattern, model) : nullptr;

    if (component == nullptr && model != nullptr)
        component = findGlobalRoot (*model, addressPattern);

    if (component == nullptr)
        return;

    // Numbers that are not finite are no values for a model setting.
    for (auto& value : values)
        if ((value.isDouble() || value.isInt64() || value.isInt()) && ! OscTypes::isFiniteNumber (value))
            return;

    // Reached only when all numbers are finite: one bad number turns the whole message away before
    // any value is set, so a component is never left half changed.
    auto& bound = component->getBoundValues();

    for (int i = 0; i < component->getNumTypeTagStrings(); ++i)
    {
        auto* tts = component->getTypeTagString (i);

        // The type tags have to match one of the component's type strings exactly; numbers are not
        // converted to fit another.
        if (tts == nullptr || tts->getTypeString() != typeTags)
            continue;

        for (int j = 0; j < bound.size(); ++j)
        {
            // A copy, so that the limit below does not alter the message's own values.
            auto value = values[j];

            // The interpolation speed is recognised by its shared source, not by its address, so
            // the limit holds whichever path led here. It is the same range getStateDurationMs
            // uses: -2 is stored as 0.
            if (bound.getReference (j).refersToSameSourceAs (model->getInterpolationSpeedValue()))
                value = juce::jlimit (0.0, maxInterpolationSeconds, static_cast<double> (value));

            bound.getReference (j).setValue (value);
        }

        controller->markDocumentChanged();
    }
}
