/*
 * Translates what an OSCQuery parameter declares and holds into the metadata used for learning
 * addresses, and incoming values into message values. describeNode fills the switches and then
 * hands over to readParameterValue, which takes type letters, range and values in that order, so a
 * mismatched value still leaves type and range in place. No state is kept between calls.
 */
#include "OscQueryRemoteTree.h"
#include "../../Platform/OscQuery/OscQueryVarConversion.h"

#include <algorithm>
#include <vector>

using OscQuery::ValueType;

namespace
{
    bool hasNumericRange (ValueType type)
    {
        return type == ValueType::floating || type == ValueType::integer || type == ValueType::vec2f
            || type == ValueType::vec3f || type == ValueType::vec4f;
    }

    // A scalar bound becomes a list of one, so vectors and single numbers can share the loop in
    // readRange.
    std::vector<float> elementsOf (const OscQuery::Value& bound)
    {
        if (auto* v = bound.getIf<OscQuery::Vec2f>()) return { v->begin(), v->end() };
        if (auto* v = bound.getIf<OscQuery::Vec3f>()) return { v->begin(), v->end() };
        if (auto* v = bound.getIf<OscQuery::Vec4f>()) return { v->begin(), v->end() };
        return { bound.toFloat() };
    }
}

int OscQueryRemoteTree::directionFor (std::optional<OscQuery::AccessMode> access)
{
    if (! access.has_value())
        return 3;

    switch (*access)
    {
        case OscQuery::AccessMode::get: return 2;
        case OscQuery::AccessMode::set: return 1;
        case OscQuery::AccessMode::bi:  return 3;
    }

    // Reached only when the mode holds a number outside the three enumerators; it then counts as
    // both directions.
    return 3;
}

int OscQueryRemoteTree::controlTypeFor (const OscQuery::Unit& unit)
{
    if (unit.is ("color", "rgba") || unit.is ("color", "rgb") || unit.is ("color", "rgba8"))
        return 4;

    if (unit.is ("color", "hsv"))
        return 5;

    return 1;
}

NewNodeMetadata OscQueryRemoteTree::describeNode (std::optional<OscQuery::AccessMode> access,
                                                  const OscQuery::Parameter* parameter)
{
    NewNodeMetadata metadata;
    metadata.continuity = 2;
    metadata.direction = directionFor (access);

    // A node without a parameter keeps only its direction and continuity 2; the other fields stay
    // at their defaults.
    if (parameter == nullptr)
        return metadata;

    const auto bounding = parameter->getBoundingMode();
    metadata.clip = bounding == OscQuery::BoundingMode::clip || bounding == OscQuery::BoundingMode::wrap
                 || bounding == OscQuery::BoundingMode::fold;
    metadata.continuity = parameter->getRepetitionFilter() ? 1 : 2;
    metadata.muted = parameter->getMuted();
    metadata.controlType = controlTypeFor (parameter->getUnit());
    readParameterValue (*parameter, metadata);
    return metadata;
}

bool OscQueryRemoteTree::readParameterValue (const OscQuery::Parameter& parameter, NewNodeMetadata& metadata)
{
    const auto type = parameter.getValueType();
    metadata.typeString = OscQuery::toTypeLetters (type);

    // Nothing mismatches here, hence true, but range and values are skipped as well.
    if (metadata.typeString.isEmpty())
        return true;

    readRange (parameter, metadata);

    if (type == ValueType::impulse)
    {
        // An impulse has no content to read, so a single true stands in for its value.
        // convertValue, by contrast, returns no values for one.
        metadata.values.add (true);
        return true;
    }

    // An empty value gives true with no values added, while a float parameter that holds a string
    // gives false.
    const auto value = parameter.getValue();

    // A value of another kind than the declared one is no value of this parameter.
    if (value.getType() != type)
        return value.isEmpty();

    metadata.values = OscQuery::toMessageValues (value);
    return true;
}

void OscQueryRemoteTree::readRange (const OscQuery::Parameter& parameter, NewNodeMetadata& metadata)
{
    const auto type = parameter.getValueType();
    const auto domain = parameter.getDomain();

    if (! hasNumericRange (type) || ! domain.hasBounds())
        return;

    // Integers skip elementsOf because a float cannot hold every int: 16777217 would come back as
    // 16777216.
    if (type == ValueType::integer)
    {
        metadata.rangeMinimums.add (domain.min->toInt());
        metadata.rangeMaximums.add (domain.max->toInt());
    }
    else
    {
        // A vector with a range per element gives one per float; one range for the
        // whole vector is the first float's.
        const auto lows = elementsOf (*domain.min), highs = elementsOf (*domain.max);

        // Stops at the shorter list: a scalar minimum 0 with a maximum of (1, 2, 3) yields the
        // single range 0 to 1.
        for (std::size_t k = 0; k < std::min (lows.size(), highs.size()); ++k)
        {
            metadata.rangeMinimums.add (static_cast<double> (lows[k]));
            metadata.rangeMaximums.add (static_cast<double> (highs[k]));
        }
    }

    // Compares the bounds as wholes, so (0, 0) to (0, 1) switches ranges on although the first
    // element's ends are equal.
    metadata.useRanges = *domain.min != *domain.max;
}

juce::Array<juce::var> OscQueryRemoteTree::convertValue (const OscQuery::Value& value, juce::String& typeString)
{
    const auto type = value.getType();

    if (type != ValueType::list && ! value.isEmpty())
        typeString = OscQuery::toTypeLetters (type);

    return OscQuery::toMessageValues (value);
}
