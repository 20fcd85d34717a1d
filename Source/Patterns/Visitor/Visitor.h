/*
 * Lets code that works on the model be written apart from the model classes, as one overloaded
 * operation per class. The compiler picks the overload from the static type of the argument, and
 * the virtual call then picks the concrete visitor. Every operation is pure, so a visitor can be
 * created only once it or its bases implement all of them.
 */
#pragma once

#include <juce_core/juce_core.h>

namespace Comp
{
    /* Declared inside their namespace because a qualified name cannot be forward-declared from
       outside it. The Comp:: prefix also keeps this Component apart from juce::Component. */
    class Component;
    class Composite;
    class Collection;
}

/* Names alone are enough here, since the operations only take references. An implementation that
   uses an object's members must include the header that defines its class. */
class Model; class Node; class NodeRoot;
class Location; class OscLocation; class OscQueryLocation; class DmxLocation; class MidiLocation; class InternalLocation;
class Address; class OscAddress; class OscAddressRoot; class OSCQueryAddress; class DmxAddress; class DmxAddressRoot;
class InternalAddress; class MidiAddress;
class TypeTag; class TypeTagString; class TypeTagInstance; class AddressInstance;
class MappingEntity; class MatrixME; class ControllerME; class IndexPoint;
class PresetBase; class NodePreset; class AiPresetTuple; class ControllerPreset; class ControllerPresetTuple;
class MatrixPreset; class IndexPointPresetTuple; class GlobalPreset; class ZombieContainer;
class ExpanderME; class ExpanderTypaTagTuple; class ExpanderBucket; class RouterME;
class MidiNode; class MidiNodeRoot; class DmxNode; class DmxNodeRoot;
class GroupController; class Recorder; class RecorderTake; class RecorderMessage;
class TimelineLane; class StateTimelineLane; class GlobalTransport; class TimelineInterpolator;
class KeyframeBase; class StateKeyframe; class MessageClip; class ClipLane; class ClipKeyframe;
class EditingLane; class TtsEditingLane; class TypeTagEditingLane;

/** One visit operation per model class, in a fixed order. Each returns the element it
    built (the project writer) or null for an object it does not write. */
class Visitor
{
public:
    /* Lets a concrete visitor be deleted through a Visitor pointer. */
    virtual ~Visitor() = default;

    /* The references are not const: a visitor may change what it visits, and a const object cannot
       be passed. */
    virtual juce::XmlElement* visit (Comp::Component&) = 0;
    virtual juce::XmlElement* visit (Comp::Composite&) = 0;
    virtual juce::XmlElement* visit (Comp::Collection&) = 0;

    virtual juce::XmlElement* visit (Model&) = 0;
    virtual juce::XmlElement* visit (Node&) = 0;
    virtual juce::XmlElement* visit (NodeRoot&) = 0;

    /* An exact match wins: an OscLocation variable selects visit (OscLocation&), while the same
       object held as a Location& would select this one. The visitor does not look up the object's
       dynamic type. */
    virtual juce::XmlElement* visit (Location&) = 0;
    virtual juce::XmlElement* visit (OscLocation&) = 0;
    virtual juce::XmlElement* visit (OscQueryLocation&) = 0;
    virtual juce::XmlElement* visit (DmxLocation&) = 0;
    virtual juce::XmlElement* visit (MidiLocation&) = 0;
    virtual juce::XmlElement* visit (InternalLocation&) = 0;

    virtual juce::XmlElement* visit (Address&) = 0;
    virtual juce::XmlElement* visit (OscAddress&) = 0;
    virtual juce::XmlElement* visit (OscAddressRoot&) = 0;
    /* The spelling must match the forward declaration letter for letter, capitals included, as it
       does not follow OscAddress. */
    virtual juce::XmlElement* visit (OSCQueryAddress&) = 0;
    virtual juce::XmlElement* visit (DmxAddress&) = 0;
    virtual juce::XmlElement* visit (DmxAddressRoot&) = 0;
    virtual juce::XmlElement* visit (InternalAddress&) = 0;
    virtual juce::XmlElement* visit (MidiAddress&) = 0;

    virtual juce::XmlElement* visit (TypeTag&) = 0;
    virtual juce::XmlElement* visit (TypeTagString&) = 0;
    virtual juce::XmlElement* visit (TypeTagInstance&) = 0;
    virtual juce::XmlElement* visit (AddressInstance&) = 0;

    virtual juce::XmlElement* visit (MappingEntity&) = 0;
    virtual juce::XmlElement* visit (MatrixME&) = 0;
    virtual juce::XmlElement* visit (ControllerME&) = 0;
    virtual juce::XmlElement* visit (IndexPoint&) = 0;

    /* An override must repeat the exact parameter type; marked override, a mismatch is a compile
       error instead of a new, unrelated overload. */
    virtual juce::XmlElement* visit (PresetBase&) = 0;
    virtual juce::XmlElement* visit (NodePreset&) = 0;
    virtual juce::XmlElement* visit (AiPresetTuple&) = 0;
    virtual juce::XmlElement* visit (ControllerPreset&) = 0;
    virtual juce::XmlElement* visit (ControllerPresetTuple&) = 0;
    virtual juce::XmlElement* visit (MatrixPreset&) = 0;
    virtual juce::XmlElement* visit (IndexPointPresetTuple&) = 0;
    virtual juce::XmlElement* visit (GlobalPreset&) = 0;
    virtual juce::XmlElement* visit (ZombieContainer&) = 0;

    /* A class that overrides only some of these hides the other overloads for calls made through
       its own type, unless it has a using declaration for Visitor::visit. Calls through a Visitor
       reference still see them all. */
    virtual juce::XmlElement* visit (ExpanderME&) = 0;
    virtual juce::XmlElement* visit (ExpanderTypaTagTuple&) = 0;
    virtual juce::XmlElement* visit (ExpanderBucket&) = 0;
    virtual juce::XmlElement* visit (RouterME&) = 0;

    virtual juce::XmlElement* visit (MidiNode&) = 0;
    virtual juce::XmlElement* visit (MidiNodeRoot&) = 0;
    virtual juce::XmlElement* visit (DmxNode&) = 0;
    virtual juce::XmlElement* visit (DmxNodeRoot&) = 0;

    /* A visitor with nothing to build for a class still has to define the operation and return
       null, so a caller must check the result before using it. */
    virtual juce::XmlElement* visit (GroupController&) = 0;
    virtual juce::XmlElement* visit (Recorder&) = 0;
    virtual juce::XmlElement* visit (RecorderTake&) = 0;
    virtual juce::XmlElement* visit (RecorderMessage&) = 0;

    virtual juce::XmlElement* visit (TimelineLane&) = 0;
    virtual juce::XmlElement* visit (StateTimelineLane&) = 0;
    virtual juce::XmlElement* visit (GlobalTransport&) = 0;
    virtual juce::XmlElement* visit (TimelineInterpolator&) = 0;

    virtual juce::XmlElement* visit (KeyframeBase&) = 0;
    virtual juce::XmlElement* visit (StateKeyframe&) = 0;
    virtual juce::XmlElement* visit (MessageClip&) = 0;
    virtual juce::XmlElement* visit (ClipLane&) = 0;
    virtual juce::XmlElement* visit (ClipKeyframe&) = 0;
    virtual juce::XmlElement* visit (EditingLane&) = 0;
    virtual juce::XmlElement* visit (TtsEditingLane&) = 0;
    /* A further model class needs a forward declaration above, an operation here and an
       implementation in the concrete visitors, which stay abstract and cannot be created until
       they have it. */
    virtual juce::XmlElement* visit (TypeTagEditingLane&) = 0;
};
