#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <limits>
#include <vector>

class AddressInstance;
class Controller;
class Location;
class MappingEntity;
class Model;
namespace Comp { class Component; }

/*  The road of a message through the router, pass by pass:
    1. forwardMessage (received or learnedPass): control messages of the model OSC
       location are handled here; any other is looked up to its source-side instance.
    2. deliverToAddressInstance sets the values into that instance's type-tag instances,
       lists the message and records it in clips; when the delivery ends, the instance
       passes it on once (AddressInstance::passOn).
    3. forwardMessage again (fromInstance, passOn): the same instance is found again from
       its own address string and offered to the mapping entities.
    4. passThrough, when no entity took it: the destination-side twin on the same
       location (findTwin) takes the values and sends them (sendOut) or keeps them
       (takeOnly).
    Entities that send (matrices, expanders, routers) and loop-backs enter at 1 again,
    bounded by maxRoutingDepth. */

/** The message router. Every input enters it with a message (address pattern, type-tag
    text, values, source location, time tag) and three codes:
    - origin: 1 received from an endpoint or service, 0 the second pass after learning,
      2 an address instance passing its values on, 3 an OSCQuery remote value;
    - mode: 1 the OSC, OSCQuery, MIDI and DMX inputs, 0 internal loop-back, broadcaster,
      recorder and address instances, 2 clip-lane playback;
    - send flag: 1 a pass-through sends its values out, 2 it only takes them.

    Messages from the built-in model OSC location are control messages; any other is
    matched to one source-side address instance, whose type-tag instances take the
    values. Every entry takes the model lock and may be called from any thread.

    Values belong to the type tags that carry one (B, i, h, f, s, t, b), in order: the
    k-th such tag takes value k; N, I, array brackets and the tags the reader does not
    read (d, S, c, r, m) take none.

    Routing that passes messages on in a loop (an echoing address on a loop-back, chains
    of mapping entities) stops at maxRoutingDepth nested passes, with one warning. */
class OscMessageForwarder
{
public:
    enum Origin { learnedPass = 0, received = 1, fromInstance = 2, remoteValue = 3 };
    enum Mode { passOn = 0, input = 1, playback = 2 };
    enum SendFlag { sendOut = 1, takeOnly = 2 };

    static constexpr int maxRoutingDepth = 32;
    /** The longest state interpolation a control message may ask for. */
    static constexpr double maxInterpolationSeconds = 3600.0;
    /** The latest transport position a control message may ask for. */
    static constexpr juce::int64 maxTransportTimeMs = juce::int64 (1) << 53;

    explicit OscMessageForwarder (Controller* controller);
    ~OscMessageForwarder();

    /** Held by an address instance around handing its values on with its own address
        and type strings (step 3): the router takes its answer to the lookup of those
        strings from the instance's route, once made, instead of the index. */
    class PassingOn
    {
    public:
        explicit PassingOn (AddressInstance& instance) noexcept;
        ~PassingOn() noexcept;

    private:
        AddressInstance* previous;
        JUCE_DECLARE_NON_COPYABLE (PassingOn)
    };

    /** Answers whether a source-side instance (or a mapping entity) took the message. */
    bool forwardMessage (const juce::String& addressPattern, const juce::String& typeTags,
                         const juce::Array<juce::var>& values, Location* source, juce::uint64 timeTag,
                         Origin origin, Mode mode, SendFlag sendFlag);

    /** Whether messages from this location are control messages: the location of the
        built-in model OSC address. */
    bool isControlLocation (const Location* source) const;

    /** The commands under "/QEL" and the bound-value step, for messages of the model
        OSC location. */
    void handleControlMessage (const juce::String& addressPattern, const juce::Array<juce::var>& values,
                               const juce::String& typeTags);

    bool deliverToAddressInstance (const juce::Array<juce::var>& values, AddressInstance* instance,
                                   const juce::String& addressPattern, const juce::String& typeTags,
                                   Location* source, juce::uint64 timeTag, Origin origin, Mode mode);

    /** Lists the message in the monitor and offers it to every mapping entity. */
    void handleUnmatchedMessage (const juce::Array<juce::var>& values, const juce::String& addressPattern,
                                 const juce::String& typeTags, Location* source, juce::uint64 timeTag);

    //==============================================================================
    /** Builds what an unmatched message needs so that a second pass finds it: the
        controller's NodeTreeBuilder. Without one, unmatched messages are only listed. */
    using Learner = std::function<void (const juce::String& addressPattern, const juce::String& typeTags,
                                        const juce::Array<juce::var>& values, Location* source)>;

    /** Set before messages flow (message thread, at start-up). */
    void setLearner (Learner newLearner) { learner = std::move (newLearner); }
    bool canLearn() const noexcept { return learner != nullptr; }
    void learn (const juce::String& addressPattern, const juce::String& typeTags,
                const juce::Array<juce::var>& values, Location* source);

    //==============================================================================
    /** The interpolation time of a state applied by "/QEL/ApplyState": whole seconds of
        the speed, limited to 0 .. maxInterpolationSeconds, in ms; 0 for a speed that is
        not a finite number. */
    static int getStateDurationMs (const juce::var& interpolationSeconds);

    /** A position argument of the transport commands in ms, limited to 0 ..
        maxTransportTimeMs; false when it is not a finite number. */
    static bool readTransportTime (const juce::var& value, juce::int64& ms);

    /** The value that the type tag at tagIndex takes from the message's values, by the
        rule above; void for a tag without one. */
    static juce::var getValueForTag (const juce::String& typeTags, const juce::Array<juce::var>& values, int tagIndex);

private:
    class RoutingDepth;

    /** The model's mapping entity at index, from a list kept between messages (the model's
        own list casts across the components' virtual base on every read). Resolved again
        when the route generation moves on (an entity inserted, removed or moved), the
        model is another or the count differs. Under the model lock. */
    MappingEntity* getMappingEntity (const Model& model, int index);

    Location* getControlLocation() const;
    /** The source-side instance of the message, for the instance passing it on from its
        route, else from the index. */
    AddressInstance* findSourceInstance (AddressInstance* passing, const juce::String& addressPattern,
                                         const juce::String& typeTags, Location* source);
    /** The destination-side instance of the same address, remembered on the source one. */
    AddressInstance* findTwin (AddressInstance& sourceInstance, const juce::String& addressPattern,
                               const juce::String& typeTags, Location* source);
    void passThrough (AddressInstance* sourceInstance, const juce::String& addressPattern,
                      const juce::String& typeTags, Location* source, juce::uint64 timeTag, SendFlag sendFlag);
    void postIncomingRecord (const juce::String& addressPattern, const juce::String& typeTags,
                             const juce::Array<juce::var>& values, Location* source);
    void runTransportCommand (const juce::String& addressPattern, const juce::Array<juce::var>& values);
    void applyState (const juce::Array<juce::var>& values);
    static Comp::Component* findGlobalRoot (Model& model, const juce::String& addressPattern);
    void setBoundValues (const juce::String& addressPattern, const juce::Array<juce::var>& values,
                         const juce::String& typeTags);
    void recordInClips (const juce::Array<juce::var>& values, AddressInstance* instance);
    void reportRoutingLoop (const juce::String& addressPattern);

    Controller* controller;
    Learner learner;
    std::vector<MappingEntity*> entities;
    const Model* entitiesOf = nullptr;
    juce::uint64 entitiesGeneration = 0;
    std::atomic<juce::int64> lastLoopReport { std::numeric_limits<juce::int64>::min() };

    JUCE_DECLARE_NON_COPYABLE (OscMessageForwarder)
};
