#pragma once

#include "../../Platform/OscQuery/OscQueryParameter.h"
#include "../../Program/NewNodeMetadata.h"

#include <optional>

/** How a node of a mirrored OSCQuery tree is described for address learning, and how
    the values the server reports become message values. Pure functions of what the
    mirror holds; any thread. */
class OscQueryRemoteTree
{
public:
    /** The description of one remote node, made afresh for every node: direction from
        the access mode (both 3, read 2, write 1, none 3); for a parameter its type
        letters, current values, domain bounds (when both are set: one minimum and one
        maximum, or one each per float of a vector whose elements have their own; use
        ranges when they differ), continuity (1 with a repetition filter,
        else 2), clipping (clip, wrap, fold), mute and control type (4 for the colour
        units rgba, rgb and rgba8, 5 for hsv, else 1). A type without letters (a list, a
        character) leaves the type string empty: such a node is not learnt. */
    static NewNodeMetadata describeNode (std::optional<OscQuery::AccessMode> access, const OscQuery::Parameter* parameter);

    /** Values, type letters and ranges of a parameter. A current value that does not
        hold the declared type is left out (false is returned); the type and ranges
        still come from the declaration. */
    static bool readParameterValue (const OscQuery::Parameter& parameter, NewNodeMetadata& metadata);

    /** The message values of an incoming value, with its type letters written into
        typeString: an impulse gives "I" and no values; a list gives one value per
        element (numbers, bools and text as themselves, anything else void) and leaves
        typeString as it was, as does an empty value. */
    static juce::Array<juce::var> convertValue (const OscQuery::Value& value, juce::String& typeString);

    /** The message direction that an access mode stands for. */
    static int directionFor (std::optional<OscQuery::AccessMode> access);

private:
    static void readRange (const OscQuery::Parameter& parameter, NewNodeMetadata& metadata);
    static int controlTypeFor (const OscQuery::Unit& unit);
};
