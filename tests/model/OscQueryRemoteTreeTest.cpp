/*
 * Checks how the nodes of an OSCQuery namespace are turned into the metadata that describes them
 * in a remote tree. A JSON text goes through NamespaceParser, each child's ParameterDescription is
 * wrapped in a Parameter, and the result of OscQueryRemoteTree::describeNode is compared field by
 * field with a row of expected values. The later tests build their input by hand to single out
 * colour units, a value that does not fit its declared type, and the conversion of incoming
 * values. Lists of values are compared as text, so that a failure prints them readably.
 */
#include "support/JucePrinters.h"

#include "Model/Addresses/OscQueryRemoteTree.h"
#include "Platform/OscQuery/OscQueryNamespaceParser.h"

#include <gtest/gtest.h>

using namespace OscQuery;

namespace
{
    // The children cover attributes that are present, absent or unusual, such as a range whose
    // ends are equal or one range for two values. They are not written in name order here, whereas
    // the parsed children are expected sorted by name.
    const char* const remoteNamespace = R"({
      "FULL_PATH": "/", "CONTENTS": {
        "a": { "CONTENTS": {
          "b":      { "TYPE": "f", "VALUE": [0.5], "RANGE": [{ "MIN": 0, "MAX": 1 }], "ACCESS": 3, "CLIPMODE": ["both"] },
          "same":   { "TYPE": "f", "VALUE": [2], "RANGE": [{ "MIN": 2, "MAX": 2 }] },
          "flag":   { "TYPE": "T", "VALUE": [true], "ACCESS": 1 },
          "set":    { "TYPE": "i", "VALUE": [3], "ACCESS": 2, "CLIPMODE": ["low"] },
          "count":  { "TYPE": "i", "VALUE": [7], "RANGE": [{ "MIN": 0, "MAX": 10 }], "CLIPMODE": ["wrap"] },
          "name":   { "TYPE": "s", "VALUE": ["hello"], "MUTED": true },
          "go":     { "TYPE": "I", "REPETITION_FILTER": true },
          "pos":    { "TYPE": "ff", "VALUE": [0.25, 0.75], "RANGE": [{ "MIN": 0, "MAX": 1 }, { "MIN": -1, "MAX": 2 }] },
          "pan":    { "TYPE": "ff", "VALUE": [0.5, 0.5], "RANGE": [{ "MIN": -1, "MAX": 1 }] },
          "levels": { "TYPE": "ffff", "VALUE": [0.1, 0.2, 0.3, 4], "RANGE": [{ "MIN": 0, "MAX": 1 }, { "MIN": 0, "MAX": 1 }, { "MIN": -1, "MAX": 1 }, { "MIN": 0, "MAX": 10 }] },
          "tint":   { "TYPE": "r", "VALUE": ["#FF8000FF"] },
          "hsv":    { "TYPE": "fff", "VALUE": [0.1, 0.2, 0.3], "UNIT": ["color.hsv"] },
          "rgba":   { "TYPE": "ffff", "VALUE": [1, 0, 0, 1], "UNIT": ["color.rgba"], "CLIPMODE": ["fold"] },
          "argb":   { "TYPE": "ffff", "VALUE": [1, 1, 0, 0], "UNIT": ["color.argb"] },
          "mix":    { "TYPE": "isf", "VALUE": [1, "x", 0.5] },
          "letter": { "TYPE": "c", "VALUE": ["q"] }
        } }
      }
    })";

    // The expected metadata of one child. The limits may have fewer entries than the values: pan
    // has two values but one minimum and one maximum, because its RANGE has a single entry.
    struct Row
    {
        const char* name;
        const char* types;
        juce::Array<juce::var> values;
        juce::Array<juce::var> minimums, maximums;
        // Needs limits that differ: 0 to 1 on b gives true, while 2 to 2 on same keeps both limits
        // but gives false.
        bool useRanges;
        // Continuity is 1 for the node with REPETITION_FILTER and 2 for the others. Direction is
        // not the ACCESS number itself: 1 becomes 2, 2 becomes 1, and 3 or a missing ACCESS gives
        // 3.
        int continuity, direction;
        // The clip modes both, wrap and fold set clip; low, on the node called set, does not, nor
        // does a missing CLIPMODE.
        bool clip, muted;
        int controlType;
    };

    // Makes the kind of each value visible as well as its content: the int 1 reads 1, the double
    // 1.0 reads 1.0 and the string 1 is put in quotes, so a value of the wrong kind fails the
    // comparison.
    juce::String describe (const juce::Array<juce::var>& values)
    {
        juce::StringArray texts;

        for (auto& v : values)
            texts.add (v.isVoid() ? "void" : (v.isString() ? "'" + v.toString() + "'" : v.toString()));

        return texts.joinIntoString (",");
    }
}

TEST (OscQueryRemoteTree, EachRemoteNodeIsDescribedOnItsOwn)
{
    const NamespaceParser parser;
    const auto parsed = parser.parseNamespace (remoteNamespace);
    // A reference into parsed, which therefore has to live as long as the test uses it.
    const auto& a = parsed.root.children.at (0);

    // In document order, so that each row follows the one before it: nothing of one
    // node (the float's range) reaches the next (the bool).
    const Row table[] = {
        { "argb",   "ffff", { 1.0, 1.0, 0.0, 0.0 },        {},      {},      false, 2, 3, false, false, 1 },
        { "b",      "f",    { 0.5 },                       { 0.0 }, { 1.0 }, true,  2, 3, true,  false, 1 },
        { "count",  "i",    { 7 },                         { 0 },   { 10 },  true,  2, 3, true,  false, 1 },
        { "flag",   "B",    { true },                      {},      {},      false, 2, 2, false, false, 1 },
        { "go",     "I",    { true },                      {},      {},      false, 1, 3, false, false, 1 },
        { "hsv",    "fff",  { 0.1f, 0.2f, 0.3f },          {},      {},      false, 2, 3, false, false, 5 },
        { "letter", "",     {},                            {},      {},      false, 2, 3, false, false, 1 },
        { "levels", "ffff", { 0.1f, 0.2f, 0.3f, 4.0 },     { 0.0, 0.0, -1.0, 0.0 }, { 1.0, 1.0, 1.0, 10.0 }, true, 2, 3, false, false, 1 },
        { "mix",    "",     {},                            {},      {},      false, 2, 3, false, false, 1 },
        { "name",   "s",    { "hello" },                   {},      {},      false, 2, 3, false, true,  1 },
        { "pan",    "ff",   { 0.5, 0.5 },                  { -1.0 }, { 1.0 }, true, 2, 3, false, false, 1 },
        { "pos",    "ff",   { 0.25, 0.75 },                { 0.0, -1.0 }, { 1.0, 2.0 }, true, 2, 3, false, false, 1 },
        { "rgba",   "ffff", { 1.0, 0.0, 0.0, 1.0 },        {},      {},      false, 2, 3, true,  false, 4 },
        { "same",   "f",    { 2.0 },                       { 2.0 }, { 2.0 }, false, 2, 3, false, false, 1 },
        { "set",    "i",    { 3 },                         {},      {},      false, 2, 1, false, false, 1 },
        { "tint",   "ffff", { 255.0, 128.0, 0.0, 255.0 },  {},      {},      false, 2, 3, false, false, 4 },
    };

    // Has to stop the test on a mismatch, since the loop below uses one index for both the
    // children and the table.
    ASSERT_EQ (a.children.size(), std::size (table));

    for (std::size_t i = 0; i < std::size (table); ++i)
    {
        const auto& row = table[i];
        const auto& node = a.children[i];
        SCOPED_TRACE (row.name);
        // Rows and children are paired by position. A node added to the JSON needs its row at its
        // place by name, or this stops the test.
        ASSERT_EQ (node.name, row.name);
        ASSERT_TRUE (node.parameter.has_value());

        const Parameter parameter ({}, node.fullPath, *node.parameter);
        const auto m = OscQueryRemoteTree::describeNode (node.accessMode, &parameter);

        // The type is not always the one declared: T becomes B and the colour type r becomes ffff,
        // with #FF8000FF read as 255, 128, 0, 255. The mixed isf and the single c give an empty
        // type and no values.
        EXPECT_EQ (m.typeString, row.types);
        // The rows write 0.1f rather than 0.1 because a float widened to double prints with more
        // digits than the double 0.1, and the texts would differ.
        EXPECT_EQ (describe (m.values), describe (row.values));
        EXPECT_EQ (describe (m.rangeMinimums), describe (row.minimums));
        EXPECT_EQ (describe (m.rangeMaximums), describe (row.maximums));
        EXPECT_EQ (m.useRanges, row.useRanges);
        EXPECT_EQ (m.continuity, row.continuity);
        EXPECT_EQ (m.direction, row.direction);
        EXPECT_EQ (m.clip, row.clip);
        EXPECT_EQ (m.muted, row.muted);
        EXPECT_EQ (m.controlType, row.controlType);
        EXPECT_TRUE (m.text.isEmpty());
    }

    // A node without a parameter only carries its direction.
    const auto container = OscQueryRemoteTree::describeNode (AccessMode::get, nullptr);
    EXPECT_TRUE (container.typeString.isEmpty());
    EXPECT_EQ (container.direction, 2);
    // Without an access mode the direction is the same as for ACCESS 3.
    EXPECT_EQ (OscQueryRemoteTree::describeNode (std::nullopt, nullptr).direction, 3);
}

TEST (OscQueryRemoteTree, UnitsGiveTheColourControls)
{
    // Only the unit varies, the type stays at four floats. The order of the components matters:
    // color.rgba gives 4, color.argb falls back to the plain 1 like a distance or no unit.
    const struct { const char* unit; int controlType; } table[] = {
        { "color.rgba", 4 }, { "color.rgb", 4 }, { "color.rgba8", 4 }, { "color.hsv", 5 },
        { "color.argb", 1 }, { "distance.m", 1 }, { "", 1 },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.unit);
        ParameterDescription description;
        description.type = ValueType::vec4f;
        description.typeTag = "ffff";
        description.unit = Unit::parse (row.unit);
        const Parameter parameter ({}, "/c", description);
        EXPECT_EQ (OscQueryRemoteTree::describeNode (std::nullopt, &parameter).controlType, row.controlType);
    }
}

TEST (OscQueryRemoteTree, AValueOfAnotherKindThanDeclaredIsNotTaken)
{
    ParameterDescription description;
    description.type = ValueType::floating;
    description.typeTag = "f";
    // A string in a parameter declared as float.
    description.value = Value ("text");
    const Parameter parameter ({}, "/f", description);

    NewNodeMetadata m;
    EXPECT_FALSE (OscQueryRemoteTree::readParameterValue (parameter, m));
    // The declared type is still filled in although the call returns false; only the values stay
    // empty.
    EXPECT_EQ (m.typeString, "f");
    EXPECT_TRUE (m.values.isEmpty());
}

TEST (OscQueryRemoteTree, IncomingValuesBecomeMessageValues)
{
    // Types holds the expected type string after the call, where keep means that the call left the
    // caller's string alone.
    const struct Row
    {
        const char* what;
        Value value;
        const char* types;
        const char* values;
    } table[] = {
        { "float",   Value (0.5f),                                   "f",     "0.5" },
        { "int",     Value (3),                                      "i",     "3" },
        { "bool",    Value (true),                                   "B",     "1" },
        { "string",  Value ("x"),                                    "s",     "'x'" },
        { "vec3f",   Value (Vec3f { 1, 2, 3 }),                      "fff",   "1.0,2.0,3.0" },
        { "impulse", Value (Impulse {}),                             "I",     "" },
        { "list",    Value (Value::List { 1, "x", Vec2f { 1, 2 } }), "keep",  "1,'x',void" },
        { "empty",   Value(),                                        "keep",  "" },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.what);
        // A marker that no conversion produces, so that an untouched string can be told from one
        // that was set. The list and the empty value leave it; inside the list, the nested Vec2f
        // turns into a void entry, so the positions of the others are kept.
        juce::String types = "keep";
        const auto values = OscQueryRemoteTree::convertValue (row.value, types);
        EXPECT_EQ (types, row.types);
        EXPECT_EQ (describe (values), row.values);
    }

    // Starting empty, as the value callback does, a list gives an empty type string.
    juce::String types;
    OscQueryRemoteTree::convertValue (Value (Value::List { 1, "x", Vec2f { 1, 2 } }), types);
    EXPECT_TRUE (types.isEmpty());
}
