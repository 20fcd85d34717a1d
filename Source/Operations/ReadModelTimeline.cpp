// Reading the transport, the timeline interpolator, lanes and their keyframes, each kind
// a read and a resolve function. Lanes are made on the reader's current transport.
// "EditingLane" is abstract.

#include "ReadModel.h"
#include "ReadModelPointers.h"

#include "../Model/TimelineLanes/ClipKeyframe.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/EditingLane.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/Presets/NodePreset.h"
#include "../Model/Presets/PresetBase.h"
#include "../Model/Presets/PresetRunningPairBase.h"
#include "../Model/TimelineLanes/StateKeyframe.h"
#include "../Model/TimelineLanes/StateTimelineLane.h"
#include "../Model/TimelineLanes/TimelineInterpolator.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Model/TimelineLanes/TtsEditingLane.h"
#include "../Model/TimelineLanes/TypeTagEditingLane.h"
#include "../Model/Node.h"

namespace Format = ProjectFormat;

namespace
{
    using Element = juce::XmlElement;

    // Puts the stored attributes into a live transport, whose setters can change one another's
    // values, so the order of the calls is part of the format. Attributes tested with hasAttribute
    // leave the transport's own value in place when absent, apart from the lane choice. A stored
    // numerator of 3 with a denominator of 0 sets the first and leaves the second alone.
    void readTransportAttributes (GlobalTransport& t, const Element& e)
    {
        const int v = ReadModel::elementVersion (e);

        // Tempo first: a speed change in musical time moves the position, and the
        // position read afterwards must stand.
        t.setTimeFormat (v >= 4 ? ReadModel::readWord (e, "TimeFormat", Format::timeFormatWords, t.getTimeFormat())
                                : GlobalTransport::hoursMinutesSeconds);

        if (e.hasAttribute ("PlaybackSpeed"))
            t.getPlaybackSpeedValue().setValue (ReadModel::readDouble (e, "PlaybackSpeed"));

        // A time signature needs at least one beat of some length.
        for (auto [name, value] : { std::pair { "TimesigNumerator", &t.getNumeratorValue() },
                                    std::pair { "TimesigDenominator", &t.getDenominatorValue() } })
            if (e.hasAttribute (name) && ReadModel::readInt (e, name) > 0)
                value->setValue (ReadModel::readInt (e, name));

        // Version 1 takes nothing of the view, duration, loop or position from the file. Since the
        // loop is also switched on below version 3, such a transport starts at 0 and loops over
        // the whole default duration.
        if (v < 2)
        {
            t.setViewPosition (0);
            t.getZoomValue().setValue (8.0);
            t.getTotalDurationValue().setValue (GlobalTransport::defaultDuration);
            // The explicit type keeps the stored var a 64-bit integer; a plain 0 would make it a
            // 32-bit one.
            t.getLoopStartValue().setValue (juce::int64 { 0 });
            t.setLoopEnd (GlobalTransport::defaultDuration);
            t.setCurrentTime (0);
        }
        else
        {
            // Then the view: moving it fits the duration to keyframes, and the duration
            // read afterwards must stand.
            t.setViewPosition (ReadModel::readInt (e, "ViewPosition"));
            t.getZoomValue().setValue (ReadModel::readDouble (e, "Zoom"));
            t.getTotalDurationValue().setValue (ReadModel::readTime (e, "TotalDuration"));
            t.getLoopStartValue().setValue (ReadModel::readTime (e, "Start"));
            t.setLoopEnd (ReadModel::readTime (e, "End"));
            t.setCurrentTime (ReadModel::readTime (e, "CurrentTime"));
        }

        // The older "Loop" is read and ignored.
        t.setLoopEnabled (v >= 3 ? ReadModel::readFlag (e, "LoopPoints") : true);

        if (e.hasAttribute ("FollowScroll"))
            t.getFollowScrollValue().setValue (ReadModel::readFlag (e, "FollowScroll"));

        if (e.hasAttribute ("Snap"))
            t.getSnapValue().setValue (ReadModel::readFlag (e, "Snap"));

        // Without the attribute the choice is 1, whatever the transport was built with; its own
        // choice serves only as the default handed to readWord.
        t.setLaneChoice (e.hasAttribute ("LaneChoice")
                             ? ReadModel::readWord (e, "LaneChoice", Format::laneChoiceWords, t.getLaneChoice())
                             : 1);
    }

    std::unique_ptr<Comp::Component> readTransport (ReadModel& r, Element& e, const Element*)
    {
        auto transport = std::make_unique<GlobalTransport> ("GlobalTransport", r.getController());
        // Handed to the reader before anything else is read, because lanes, value tuples and the
        // interpolator are constructed with this pointer. The reader gets a plain pointer while
        // ownership goes to the caller, so the transport must outlive those uses.
        r.setCurrentTransport (transport.get());
        r.readComponentBase (*transport, e);
        readTransportAttributes (*transport, e);
        return transport;
    }

    // Keyframes are not child components: they are read by a call of their own after the children,
    // and resolveTimelineLane treats them separately in the same order.
    std::unique_ptr<Comp::Component> readTimelineLane (ReadModel& r, Element& e, const Element*)
    {
        auto lane = std::make_unique<TimelineLane> ("TimelineLane", r.getController(), r.getCurrentTransport(), false);
        r.readComponentBase (*lane, e);
        r.readChildren (*lane, e);
        r.readKeyframes (*lane, e);
        return lane;
    }

    // Differs from readTimelineLane only in the class it makes; both kinds share
    // resolveTimelineLane.
    std::unique_ptr<Comp::Component> readStateTimelineLane (ReadModel& r, Element& e, const Element*)
    {
        auto lane = std::make_unique<StateTimelineLane> ("TimelineLane", r.getController(), r.getCurrentTransport(), false);
        r.readComponentBase (*lane, e);
        r.readChildren (*lane, e);
        r.readKeyframes (*lane, e);
        return lane;
    }

    // Its pair list is read as the (empty) composite it is written as.
    std::unique_ptr<Comp::Component> readTimelineInterpolator (ReadModel& r, Element& e, const Element*)
    {
        auto interpolator = std::make_unique<TimelineInterpolator> ("TimelineInterpolator", r.getController(),
                                                                    r.getCurrentTransport(), false);
        r.readComponentBase (*interpolator, e);
        r.readChildren (*interpolator, e);

        // An interpolator read without any child gets its pair list here, so it leaves this
        // function with at least one child either way.
        if (interpolator->getNumChildren() == 0)
            interpolator->addComposite ("RunningPairs")->setFlag (false);

        return interpolator;
    }

    // First pass for a state keyframe: only plain values are read. The target and the state are
    // references to other components and wait for resolveStateKeyframe. Version 1 has no
    // "ActionOnEnd", so the constructor's choice stands.
    std::unique_ptr<KeyframeBase> readStateKeyframe (ReadModel& r, Element& e)
    {
        auto keyframe = std::make_unique<StateKeyframe> ("StateKey", r.getController());
        keyframe->getTimeValue().setValue (ReadModel::readTime (e, "Time"));
        keyframe->setTargetMode (ReadModel::readWord (e, "Scope", Format::stateScopeWords, 1));

        if (ReadModel::elementVersion (e) >= 2)
            keyframe->setActionOnEnd (ReadModel::readWord (e, "ActionOnEnd", Format::actionOnEndWords,
                                                           keyframe->getActionOnEnd()));

        keyframe->listenToTime();
        return keyframe;
    }

    // Both references are optional. An absent attribute leaves the keyframe as built, while one
    // that leads nowhere sets null without reporting an error.
    void resolveStateKeyframe (ReadModelPointers& p, KeyframeBase& k, Element& e)
    {
        auto* keyframe = dynamic_cast<StateKeyframe*> (&k);

        if (keyframe == nullptr)
            return;

        if (e.hasAttribute ("Target"))
        {
            // The target may be a component of any type, so the lookup is untyped; the state below
            // must be a PresetBase.
            auto lookup = p.lookUp (e, "Target", true);
            keyframe->setTarget (lookup.found);
        }

        if (e.hasAttribute ("State"))
        {
            auto lookup = p.lookUpAs<PresetBase> (e, "State", true);
            keyframe->setPreset (ReadModelPointers::as<PresetBase> (lookup));
        }
    }

    std::unique_ptr<Comp::Component> readMessageClip (ReadModel& r, Element& e, const Element*)
    {
        // Read ahead of the component base because the constructor needs the choice; the key lane
        // is the default.
        const auto choice = ReadModel::readWord (e, "LaneChoice", Format::laneChoiceWords, MessageClip::keyLane);
        auto clip = std::make_unique<MessageClip> ("Clip", r.getController(), choice, false);
        r.readComponentBase (*clip, e);
        r.readChildren (*clip, e);
        clip->setTimeOfRecording (e.getStringAttribute ("TimeOfRecording"));
        clip->getCurrentValue().setValue (ReadModel::readTime (e, "Current"));
        return clip;
    }

    // The clip follows the node of its state once the state knows it.
    bool resolveMessageClip (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        // The children include the clip's state, and resolveNodePreset is what gives that state
        // its node. Calling followState before this would find a state that is not yet bound.
        p.resolveChildren (c, e);

        if (auto* clip = dynamic_cast<MessageClip*> (&c))
            clip->followState();

        return true;
    }

    // Brings lanes of every version to the same shape, with a list of editing lanes and a list of
    // timeline lanes. Version 1 gets both made here, versions 2 and 3 only the timeline lanes, and
    // from version 4 on both are expected among the children.
    std::unique_ptr<Comp::Component> readClipLane (ReadModel& r, Element& e, const Element*)
    {
        auto* transport = r.getCurrentTransport();
        auto lane = std::make_unique<ClipLane> ("RecordingLane", r.getController(), transport, nullptr, false);
        r.readComponentBase (*lane, e);
        const int v = ReadModel::elementVersion (e);

        // Added before the children are read and the timeline lanes after them, which gives the
        // order in which addTimelineKinds registers the two lists.
        if (v < 2)
            lane->addComposite ("EditingLanes")->setFlag (false);

        r.readChildren (*lane, e);

        // Older lanes kept no timeline lanes of their own: a pair named after the lane.
        if (v < 4)
        {
            auto* lanes = lane->addComposite ("TimelineLanes");
            lanes->setFlag (false);

            // The list takes over the new lanes. They are named after the clip lane, so this has
            // to come after readComponentBase. Their last constructor argument is true, unlike
            // that of lanes read from an element.
            for (int i = 0; i < 2; ++i)
                lanes->insertChild (new TimelineLane (lane->getName(), r.getController(), transport, true), -1, true);
        }

        // A lane without "Arm" counts as armed.
        lane->setArmed (ReadModel::readFlag (e, "Arm", true));
        return lane;
    }

    // Second pass for a clip lane. The children go first, then the optional address, then the lane
    // signs up with its own timeline lanes.
    bool resolveClipLane (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);
        auto* lane = dynamic_cast<ClipLane*> (&c);

        if (lane == nullptr)
            return true;

        if (e.hasAttribute ("Address"))
        {
            auto lookup = p.lookUpAs<Address> (e, "Address", true);
            lane->setAddress (ReadModelPointers::as<Address> (lookup));
        }

        // Covers lanes read from the file as well as the pair made by readClipLane, since both
        // exist by the second pass. The cast names the listener base that is meant.
        for (auto* timelineLane : { lane->getKeyLane(), lane->getInterpolatedLane() })
            if (timelineLane != nullptr)
                timelineLane->addListener (static_cast<TimelineLane::Listener*> (lane));

        return true;
    }

    std::unique_ptr<KeyframeBase> readClipKeyframe (ReadModel& r, Element& e)
    {
        auto keyframe = std::make_unique<ClipKeyframe> ("ClipKeyframe", r.getController());
        keyframe->getTimeValue().setValue (ReadModel::readTime (e, "Time"));
        // Needed before the duration, which may have to be worked out from it: a start of 2000
        // with an "EndTime" of 5000 gives 3000. "Duration" wins if both are stored, and with
        // neither the duration is 0.
        const auto start = ReadModel::readTime (e, "StartInRecording");
        keyframe->getStartInRecordingValue().setValue (start);

        // Older writers stored where the clip ends in the recording instead.
        const auto duration = e.hasAttribute ("Duration") ? ReadModel::readTime (e, "Duration")
                            : e.hasAttribute ("EndTime")  ? ReadModel::readTime (e, "EndTime") - start
                                                          : juce::int64 { 0 };
        keyframe->getDurationValue().setValue (duration);
        keyframe->listenToTime();
        return keyframe;
    }

    // The clip is looked up in the second pass, when the components have been read. A keyframe
    // without "Recording" keeps what it was built with, and a reference that finds no MessageClip
    // sets null.
    void resolveClipKeyframe (ReadModelPointers& p, KeyframeBase& k, Element& e)
    {
        auto* keyframe = dynamic_cast<ClipKeyframe*> (&k);

        if (keyframe != nullptr && e.hasAttribute ("Recording"))
        {
            auto lookup = p.lookUpAs<MessageClip> (e, "Recording", true);
            keyframe->setMessageClip (ReadModelPointers::as<MessageClip> (lookup));
        }
    }

    bool resolveTimelineLane (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        p.resolveChildren (c, e);

        if (auto* lane = dynamic_cast<TimelineLane*> (&c))
            p.resolveKeyframes (*lane, e);

        return true;
    }
}

namespace
{
    // Editing lanes: bound to what they follow in the second pass, without making
    // sub-lanes (the file holds them). Their first version already holds its keyframes
    // in the lane element, as they are written.
    std::unique_ptr<Comp::Component> readTtsEditingLane (ReadModel& r, Element& e, const Element*)
    {
        auto lane = std::make_unique<TtsEditingLane> ("TTS_Editing_Lane", r.getController(), r.getCurrentTransport(), false);
        r.readComponentBase (*lane, e);
        r.readChildren (*lane, e);

        // Only made if the children brought no such list, so a stored list is never doubled.
        if (lane->getTypeTagEditingLaneList() == nullptr)
            lane->addComposite ("TT_EditingLanes")->setFlag (false);

        // The true selects keyframes held directly in the lane element. resolveEditingLaneBase
        // passes the same value to resolveKeyframes, and the two must agree for the second pass to
        // find the same elements.
        r.readKeyframes (*lane, e, true);
        return lane;
    }

    std::unique_ptr<Comp::Component> readTypeTagEditingLane (ReadModel& r, Element& e, const Element*)
    {
        auto lane = std::make_unique<TypeTagEditingLane> ("TT Editing Lane", r.getController(), r.getCurrentTransport(), false);
        r.readComponentBase (*lane, e);
        r.readChildren (*lane, e);
        r.readKeyframes (*lane, e, true);
        return lane;
    }

    // Lookup for references an editing lane can do without: an absent attribute and a failed
    // lookup both give null, and neither is reported as fatal. The caller cannot tell the two
    // apart.
    template <typename Type>
    Type* tolerated (ReadModelPointers& p, Element& e, const char* attribute)
    {
        if (! e.hasAttribute (attribute))
            return nullptr;

        auto lookup = p.lookUpAs<Type> (e, attribute, true);
        return ReadModelPointers::as<Type> (lookup);
    }

    // The part common to both editing lane kinds: children, then keyframes, then the address. It
    // returns null if the component is not an editing lane.
    EditingLane* resolveEditingLaneBase (ReadModelPointers& p, Comp::Component& c, Element& e)
    {
        p.resolveChildren (c, e);
        auto* lane = dynamic_cast<EditingLane*> (&c);

        if (lane != nullptr)
        {
            p.resolveKeyframes (*lane, e, true);
            // Called even without an "Address" attribute, in which case null is set;
            // resolveClipLane leaves its address untouched then.
            lane->setAddress (tolerated<Address> (p, e, "Address"));
        }

        return lane;
    }

    bool resolveTtsEditingLane (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        // The base step runs inside the condition, so children and keyframes are resolved whatever
        // the cast yields. A cast of null gives null, so one test covers both failures. Any
        // sub-lanes are already resolved when the lane itself is bound.
        if (auto* lane = dynamic_cast<TtsEditingLane*> (resolveEditingLaneBase (p, c, e)))
            lane->bindTypeTagString (tolerated<Node> (p, e, "Node"), tolerated<TypeTagString> (p, e, "TypeTagString"));

        return true;
    }

    bool resolveTypeTagEditingLane (ReadModelPointers& p, Comp::Component& c, Element& e, const Element*)
    {
        // Either argument can be null, as both references are looked up separately and tolerated
        // when absent.
        if (auto* lane = dynamic_cast<TypeTagEditingLane*> (resolveEditingLaneBase (p, c, e)))
            lane->setTypeTag (tolerated<TypeTagString> (p, e, "TypeTagString"), tolerated<TypeTag> (p, e, "TypeTag"));

        return true;
    }
}

void ReadElementKinds::addTimelineKinds (ReadElementKinds& k)
{
    k.add (Format::ttsEditingLane.tag,     { readTtsEditingLane, resolveTtsEditingLane });
    k.add (Format::typeTagEditingLane.tag, { readTypeTagEditingLane, resolveTypeTagEditingLane });
    // The empty second entry means there is no resolve function: the transport takes only plain
    // values in its first pass. The same goes for the interpolator below.
    k.add (Format::globalTransport.tag, { readTransport, {} });
    k.add (Format::timelineLane.tag,    { readTimelineLane, resolveTimelineLane });
    k.add (Format::stateTimelineLane.tag, { readStateTimelineLane, resolveTimelineLane });
    k.add (Format::messageClip.tag,     { readMessageClip, resolveMessageClip });
    k.add (Format::clipLane.tag,        { readClipLane, resolveClipLane });
    k.add (Format::timelineInterpolator.tag, { readTimelineInterpolator, {} });
    // Keyframes are registered apart from components because their functions have another shape:
    // they work on KeyframeBase and receive no parent element.
    k.addKeyframe (Format::clipKeyframe.tag, { readClipKeyframe, resolveClipKeyframe });
    k.addKeyframe (Format::stateKeyframe.tag, { readStateKeyframe, resolveStateKeyframe });

    using L = ReadListKind;
    // The editing lanes come first here, and readClipLane relies on the same order when it adds
    // lists that older versions lack.
    k.addLists (Format::clipLane.tag, { L::of<EditingLane> ("editing lanes"), L::of<TimelineLane> ("timeline lanes") });
    k.addLists (Format::messageClip.tag, { L::of<NodePreset> ("states") });
    k.addLists (Format::timelineInterpolator.tag, { L::of<PresetRunningPairBase> ("running pairs") });
}
