// The transport, the timeline interpolator, lanes, clips, clip lanes and their keyframes.

#include "WriteModel.h"

#include "../Model/TimelineLanes/ClipKeyframe.h"
#include "../Model/TimelineLanes/ClipLane.h"
#include "../Model/TimelineLanes/GlobalTransport.h"
#include "../Model/TimelineLanes/MessageClip.h"
#include "../Model/TimelineLanes/StateKeyframe.h"
#include "../Model/TimelineLanes/StateTimelineLane.h"
#include "../Model/TimelineLanes/TimelineInterpolator.h"
#include "../Model/TimelineLanes/TimelineLane.h"
#include "../Model/TimelineLanes/TtsEditingLane.h"
#include "../Model/TimelineLanes/TypeTagEditingLane.h"
#include "../Model/Node.h"
#include "../Model/Presets/PresetBase.h"

namespace Format = ProjectFormat;

namespace
{
    // Turns the transport, lanes, clips and keyframes into XML elements that the caller comes to
    // own. The transport is a flat list of attributes; lanes go through appendLaneContent, except
    // the clip lane, which uses appendChildren as the clip and the interpolator do. Keyframes then
    // refer to the presets or clips they play instead of nesting them. Times held in a juce::Value
    // pass through longText, which keeps them as whole 64-bit numbers.
    juce::String longText (const juce::Value& value)
    {
        // The cast to int64 comes first so that a long time is not cut to int: 3000000000 is above
        // the int limit of 2147483647 and is still written in full. It also gives every time one
        // form, so 1500.9 becomes 1500 and an unset value becomes 0, not an empty string.
        return juce::String (static_cast<juce::int64> (value.getValue()));
    }
}

juce::XmlElement* WriteModel::visit (GlobalTransport& transport)
{
    auto element = beginElement (Format::globalTransport, &transport);
    auto& e = *element;
    // Start and End hold the loop points, not the ends of the timeline; the full length is
    // TotalDuration, and LoopPoints holds the switch that goes with the two.
    e.setAttribute ("Start", longText (transport.getLoopStartValue()));
    e.setAttribute ("CurrentTime", longText (transport.getCurrentTimeValue()));
    e.setAttribute ("End", longText (transport.getLoopEndValue()));
    e.setAttribute ("TotalDuration", longText (transport.getTotalDurationValue()));
    e.setAttribute ("LoopPoints", Format::trueFalseText (transport.getLoopSwitchValue().getValue()));
    // Zoom and playback speed are fractional, so they go through realText, while the view position
    // below is cut to a whole number.
    e.setAttribute ("Zoom", Format::realText (transport.getZoomValue().getValue()));
    e.setAttribute ("ViewPosition", static_cast<int> (transport.getViewPositionValue().getValue()));
    e.setAttribute ("PlaybackSpeed", Format::realText (transport.getPlaybackSpeedValue().getValue()));
    setWord (e, "TimeFormat", Format::timeFormatWords, static_cast<int> (transport.getTimeFormatValue().getValue()));
    e.setAttribute ("TimesigNumerator", static_cast<int> (transport.getNumeratorValue().getValue()));
    e.setAttribute ("TimesigDenominator", static_cast<int> (transport.getDenominatorValue().getValue()));
    e.setAttribute ("FollowScroll", Format::trueFalseText (transport.getFollowScrollValue().getValue()));
    // Written as the value's own text, unlike the neighbouring switches and numbers, which have a
    // fixed form.
    e.setAttribute ("Snap", transport.getSnapValue().toString());
    // Uses the same word table as a message clip's LaneChoice, so a change to the table affects
    // both.
    setWord (e, "LaneChoice", Format::laneChoiceWords, static_cast<int> (transport.getLaneChoiceValue().getValue()));
    return element.release();
}

juce::XmlElement* WriteModel::visit (TimelineLane& lane)
{
    auto element = beginElement (Format::timelineLane, &lane);
    appendLaneContent (lane, *element);
    return element.release();
}

// Differs from the plain lane only in its element kind. It needs its own overload because the kind
// is fixed where the element is begun.
juce::XmlElement* WriteModel::visit (StateTimelineLane& lane)
{
    auto element = beginElement (Format::stateTimelineLane, &lane);
    appendLaneContent (lane, *element);
    return element.release();
}

// Gives beginElement no object, where the lanes and clips pass themselves, so nothing about the
// keyframe comes from there and all of its data has to be set in this body.
juce::XmlElement* WriteModel::visit (StateKeyframe& keyframe)
{
    auto element = beginElement (Format::stateKeyframe, nullptr);
    auto& e = *element;
    e.setAttribute ("Time", juce::String (keyframe.getTime()));
    setWord (e, "Scope", Format::stateScopeWords, keyframe.getTargetMode());
    // Target and state are separate links, and either may be missing without affecting the other.
    setReference (e, "Target", keyframe.getTarget(), Reference::pathOrNull);
    setReference (e, "State", keyframe.getPreset(), Reference::pathOrNull);
    setWord (e, "ActionOnEnd", Format::actionOnEndWords, keyframe.getActionOnEnd());
    return element.release();
}

juce::XmlElement* WriteModel::visit (MessageClip& clip)
{
    auto element = beginElement (Format::messageClip, &clip);
    auto& e = *element;
    appendChildren (clip, e);
    e.setAttribute ("TimeOfRecording", clip.getTimeOfRecording());
    // The clip's position is a juce::Value and takes the longText route, while TimeOfRecording
    // comes from a plain getter and is set directly.
    e.setAttribute ("Current", longText (clip.getCurrentValue()));
    setWord (e, "LaneChoice", Format::laneChoiceWords, clip.getLaneChoice());
    return element.release();
}

juce::XmlElement* WriteModel::visit (ClipLane& lane)
{
    auto element = beginElement (Format::clipLane, &lane);
    auto& e = *element;
    // Adds the children directly, not through appendLaneContent, so a change to that helper does
    // not reach clip lanes.
    appendChildren (lane, e);
    e.setAttribute ("Arm", Format::trueFalseText (lane.getArmedValue().getValue()));
    setReference (e, "Address", lane.getAddress(), Reference::pathOrNull);
    return element.release();
}

// Its pair list is written empty: running pairs are not kept.
juce::XmlElement* WriteModel::visit (TimelineInterpolator& interpolator)
{
    auto element = beginElement (Format::timelineInterpolator, &interpolator);
    appendChildren (interpolator, *element);
    return element.release();
}

// Begins its element without an object, as a state keyframe does. The three times describe where
// the keyframe sits, where it starts within the recording and how long it lasts.
juce::XmlElement* WriteModel::visit (ClipKeyframe& keyframe)
{
    auto element = beginElement (Format::clipKeyframe, nullptr);
    auto& e = *element;
    e.setAttribute ("Time", juce::String (keyframe.getTime()));
    e.setAttribute ("StartInRecording", juce::String (keyframe.getStartInRecording()));
    e.setAttribute ("Duration", juce::String (keyframe.getDuration()));
    // The clip is named, not nested, so several keyframes can play the same recording without
    // writing it more than once.
    setReference (e, "Recording", keyframe.getMessageClip(), Reference::pathOrNull);
    return element.release();
}

// Editing lanes: their lists (a type-tag-string lane's sub-lanes among them), the
// keyframes that are written, then what the lane follows.
juce::XmlElement* WriteModel::visit (EditingLane& lane)
{
    auto element = beginElement (Format::editingLane, &lane);
    // All three editing lanes add their content before their references and repeat the Address
    // line, since each begins an element of its own kind; a change common to them has to be made
    // three times.
    appendLaneContent (lane, *element);
    setReference (*element, "Address", lane.getAddress(), Reference::pathOrNull);
    return element.release();
}

// Adds the node and the type-tag string to the address, each as a separate reference that may be
// null.
juce::XmlElement* WriteModel::visit (TtsEditingLane& lane)
{
    auto element = beginElement (Format::ttsEditingLane, &lane);
    auto& e = *element;
    appendLaneContent (lane, e);
    setReference (e, "Address", lane.getAddress(), Reference::pathOrNull);
    setReference (e, "Node", lane.getNode(), Reference::pathOrNull);
    setReference (e, "TypeTagString", lane.getTypeTagString(), Reference::pathOrNull);
    return element.release();
}

// Goes one level further down, to a single type tag, and writes no Node reference, unlike the
// type-tag-string lane above.
juce::XmlElement* WriteModel::visit (TypeTagEditingLane& lane)
{
    auto element = beginElement (Format::typeTagEditingLane, &lane);
    auto& e = *element;
    appendLaneContent (lane, e);
    setReference (e, "Address", lane.getAddress(), Reference::pathOrNull);
    setReference (e, "TypeTagString", lane.getTypeTagString(), Reference::pathOrNull);
    setReference (e, "TypeTag", lane.getTypeTag(), Reference::pathOrNull);
    return element.release();
}
