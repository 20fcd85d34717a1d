/*
 * Feeds short JSON texts to the OSCQuery parser and checks two kinds of failure: a bad attribute,
 * field or child is dropped with a warning while the rest survives, whereas an unusable path or
 * message throws Error. Larger tests are tables run through one loop, so a new case is usually one
 * new row. Node rows pass through parseChild, which gives them a parent, and hasWarning then
 * searches the warnings that come back. The last test leaves parsing aside and checks how a Value
 * turns into juce::var data and type letters. The tests share no state and can run in any order.
 */
#include "Platform/OscQuery/OscQueryNamespaceParser.h"
#include "Platform/OscQuery/OscQueryVarConversion.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OscQuery;

namespace
{
    // One malformed node: its JSON, a fragment that some warning must contain, and a check on what
    // is left of the node after parsing.
    struct BadAttribute
    {
        const char* node;
        const char* warning;
        std::function<void (const NodeDescription&)> check;
    };

    // Wraps the node as the single child "n" of the root, so its full path is "/n" and tests find
    // it at root.children[0]. The text is pasted in unescaped and must itself be valid JSON.
    ParsedNamespace parseChild (const std::string& node)
    {
        return NamespaceParser().parseNamespace ("{\"CONTENTS\":{\"n\":" + node + "}}");
    }

    // Matches a substring of any warning, so rows quote only the telling part of a message and
    // further warnings do not fail them.
    bool hasWarning (const ParsedNamespace& parsed, const std::string& text)
    {
        for (auto& w : parsed.warnings)
            if (w.find (text) != std::string::npos)
                return true;
        return false;
    }
}

// A bad attribute must cost only itself: the node still exists, and its other attributes are read
// as usual.
TEST (OscQueryNamespaceParser, AttributesOfTheWrongTypeAreDroppedWithAWarning)
{
    // Without a usable TYPE there is no parameter at all, unlike a bad VALUE, which leaves a
    // parameter holding its type's default.
    auto noParameter = [] (const NodeDescription& n) { EXPECT_FALSE (n.parameter.has_value()); };
    // The inner lambda copies v because it outlives this call inside the table. ASSERT_TRUE leaves
    // the lambda before an empty optional can be dereferenced.
    auto valueIs = [] (Value v) { return [v] (const NodeDescription& n) { ASSERT_TRUE (n.parameter); EXPECT_EQ (n.parameter->value, v); }; };
    auto noDomain = [] (const NodeDescription& n) { ASSERT_TRUE (n.parameter); EXPECT_EQ (n.parameter->domain, Domain {}); };
    auto nothing = [] (const NodeDescription&) {};

    // Rejection is as narrow as possible. With MIN "low" and MAX 3, only the minimum is dropped
    // and the maximum stays 3. Three RANGE entries for the two values of "ff" discard the whole
    // domain. Of the five children in the last row, the names with a space, a slash or an asterisk
    // and the empty name are refused, leaving just "ok".
    const BadAttribute table[] = {
        { R"({"TYPE": 5})",                                 "TYPE is not a string",          noParameter },
        { R"({"TYPE": "f", "VALUE": 0.5})",                 "VALUE is not an array",         valueIs (0.0f) },
        { R"({"TYPE": "f", "VALUE": ["x"]})",               "VALUE does not match TYPE",     valueIs (0.0f) },
        { R"({"TYPE": "ff", "VALUE": [1]})",                "VALUE does not match TYPE",     valueIs (Vec2f {}) },
        { R"({"TYPE": "s", "VALUE": [{"a": 1}]})",          "VALUE does not match TYPE",     valueIs (std::string()) },
        { R"({"TYPE": "f", "RANGE": {"MIN": 0}})",          "RANGE is not an array",         noDomain },
        { R"({"TYPE": "f", "RANGE": [5]})",                 "neither an object nor an array", noDomain },
        { R"({"TYPE": "i", "RANGE": [{"MIN": "low", "MAX": 3}]})", "RANGE bound does not match TYPE",
          [] (const NodeDescription& n) { EXPECT_FALSE (n.parameter->domain.min); EXPECT_EQ (n.parameter->domain.max, Value (3)); } },
        { R"({"TYPE": "ff", "RANGE": [{"MIN": 0}, {"MIN": 0}, {"MIN": 0}]})", "3 entries for 2 values", noDomain },
        { R"({"TYPE": "f", "CLIPMODE": ["sideways"]})",     "unknown CLIPMODE",
          [] (const NodeDescription& n) { EXPECT_EQ (n.parameter->boundingMode, BoundingMode::free); } },
        { R"({"TYPE": "f", "CLIPMODE": [3]})",              "CLIPMODE is not a string",      nothing },
        { R"({"TYPE": "f", "UNIT": [7]})",                  "UNIT is not a string",
          [] (const NodeDescription& n) { EXPECT_TRUE (n.parameter->unit.isEmpty()); } },
        { R"({"TYPE": "f", "REPETITION_FILTER": "yes"})",   "REPETITION_FILTER is not a boolean",
          [] (const NodeDescription& n) { EXPECT_FALSE (n.parameter->repetitionFilter); } },
        { R"({"ACCESS": "rw"})",                            "ACCESS is not an integer",
          [] (const NodeDescription& n) { EXPECT_FALSE (n.accessMode); } },
        { R"({"ACCESS": 9})",                               "out of range",                  nothing },
        { R"({"DESCRIPTION": ["x"]})",                      "DESCRIPTION is not a string",   nothing },
        { R"({"FULL_PATH": "/elsewhere"})",                 "FULL_PATH disagrees",
          [] (const NodeDescription& n) { EXPECT_EQ (n.fullPath, "/n"); } },
        { R"({"CONTENTS": [1, 2]})",                        "CONTENTS is not an object",
          [] (const NodeDescription& n) { EXPECT_TRUE (n.children.empty()); } },
        { R"({"CONTENTS": {"c": 5, "ok": {}}})",            "\"c\" is not an object",
          [] (const NodeDescription& n) { ASSERT_EQ (n.children.size(), 1u); EXPECT_EQ (n.children[0].fullPath, "/n/ok"); } },
        { R"({"CONTENTS": {"bad name": {}, "x/y": {}, "*": {}, "": {}, "ok": {}}})", "invalid name",
          [] (const NodeDescription& n) { ASSERT_EQ (n.children.size(), 1u); EXPECT_EQ (n.children[0].name, "ok"); } },
    };

    for (auto& row : table)
    {
        // Every row runs the same assertions, so the JSON is attached to failures to show which
        // row broke.
        SCOPED_TRACE (row.node);
        auto parsed = parseChild (row.node);
        EXPECT_TRUE (hasWarning (parsed, row.warning)) << (parsed.warnings.empty() ? "no warning" : parsed.warnings[0]);
        // Fatal because the next line indexes the child; a failure here also ends the test before
        // the later rows.
        ASSERT_EQ (parsed.root.children.size(), 1u);
        row.check (parsed.root.children[0]);
    }
}

TEST (OscQueryNamespaceParser, TypeTagsGiveValueTypes)
{
    // Only runs of two to four "f" become vectors: "ff" is vec2f, but "ii", "[ff]" and the
    // five-long "fffff" are lists. Tags of different width or case can share a type, as "f" and
    // "d" do.
    const std::pair<const char*, ValueType> table[] = {
        { "f", ValueType::floating }, { "d", ValueType::floating }, { "i", ValueType::integer }, { "h", ValueType::integer },
        { "T", ValueType::boolean },  { "F", ValueType::boolean },  { "s", ValueType::string },  { "S", ValueType::string },
        { "c", ValueType::character }, { "I", ValueType::impulse }, { "N", ValueType::impulse }, { "ff", ValueType::vec2f },
        { "fff", ValueType::vec3f },  { "ffff", ValueType::vec4f }, { "r", ValueType::vec4f },   { "ii", ValueType::list },
        { "[ff]", ValueType::list },  { "fffff", ValueType::list }, { "", ValueType::none },
    };
    for (auto& [tag, type] : table)
        EXPECT_EQ (NamespaceParser::typeFromTag (tag), type) << tag;

    // VALUE holds one entry per type tag, so the four channels sit in an inner array. "r" gives
    // the same vec4f as "ffff"; the unit is what marks it as a colour. Channels stay at 0 to 255
    // and are not scaled to 0 to 1.
    auto parsed = parseChild (R"({"TYPE": "r", "VALUE": [[255, 0, 0, 255]]})");
    EXPECT_EQ (parsed.root.children[0].parameter->unit.toString(), "color.rgba8");
    EXPECT_EQ (parsed.root.children[0].parameter->value, Value (Vec4f { 255, 0, 0, 255 }));
}

TEST (OscQueryNamespaceParser, ColourValuesAreReadAsNumbersOrAsText)
{
    // Text is read as two hex digits per channel in either case: "#FF8000FF" gives 255, 8*16 =
    // 128, 0, 255. Numbers may be flat or nested. The rejected rows have too few digits, no "#"
    // although the length is right, a non-hex digit, a surplus value, or a type other than "r";
    // each falls back to a zero vector.
    const struct
    {
        const char* node;
        Value value;
        bool warns;
    } table[] = {
        { R"({"TYPE": "r", "VALUE": ["#FF8000FF"]})",        Vec4f { 255, 128, 0, 255 }, false },
        { R"({"TYPE": "r", "VALUE": ["#0a1B2c3D"]})",        Vec4f { 10, 27, 44, 61 },   false },
        { R"({"TYPE": "r", "VALUE": [255, 128, 0, 64]})",    Vec4f { 255, 128, 0, 64 },  false },
        { R"({"TYPE": "r", "VALUE": [[1, 2, 3, 4]]})",       Vec4f { 1, 2, 3, 4 },       false },
        { R"({"TYPE": "r", "VALUE": ["#FF8000"]})",          Vec4f {},                   true },
        { R"({"TYPE": "r", "VALUE": ["FF8000FF0"]})",        Vec4f {},                   true },
        { R"({"TYPE": "r", "VALUE": ["#FF80G0FF"]})",        Vec4f {},                   true },
        { R"({"TYPE": "r", "VALUE": ["#FF8000FF", 1]})",     Vec4f {},                   true },
        { R"({"TYPE": "ffff", "VALUE": ["#FF8000FF"]})",     Vec4f {},                   true },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.node);
        auto parsed = parseChild (row.node);
        ASSERT_TRUE (parsed.root.children.at (0).parameter.has_value());
        EXPECT_EQ (parsed.root.children[0].parameter->value, row.value);
        // Compared as a bool, so accepted rows also prove that this warning is absent.
        EXPECT_EQ (hasWarning (parsed, "VALUE does not match TYPE"), row.warns);
    }
}

// The second argument says where the JSON root sits in the namespace. The root's name is its last
// segment, "y", and child paths extend it to "/x/y/z". A FULL_PATH that agrees raises no warning.
// A path with no leading slash or with an empty segment throws, even though "{}" is valid.
TEST (OscQueryNamespaceParser, SubtreesAreReadAtTheirPath)
{
    NamespaceParser parser;
    auto parsed = parser.parseNamespace (R"({"FULL_PATH": "/x/y", "CONTENTS": {"z": {"TYPE": "i"}}})", "/x/y");
    EXPECT_EQ (parsed.root.name, "y");
    EXPECT_EQ (parsed.root.children.at (0).fullPath, "/x/y/z");
    EXPECT_TRUE (parsed.warnings.empty());
    EXPECT_THROW (parser.parseNamespace ("{}", "x/y"), Error);
    EXPECT_THROW (parser.parseNamespace ("{}", "/x//y"), Error);
}

TEST (OscQueryNamespaceParser, NotificationsNameTheirPaths)
{
    using K = Notification::Kind;
    // newPath is filled only for a rename; the other kinds leave it empty.
    struct Row
    {
        const char* text;
        K kind;
        const char* path;
        const char* newPath;
    };
    // PATH_ADDED takes either a bare path or a whole node, and PATH_CHANGED also has a short form
    // without COMMAND. An unfamiliar command, or PATH_ADDED with no DATA, is reported as unknown
    // with empty paths and does not throw.
    const Row table[] = {
        { R"({"COMMAND": "PATH_ADDED", "DATA": "/a"})",                          K::pathAdded,         "/a", "" },
        { R"({"COMMAND": "PATH_ADDED", "DATA": {"FULL_PATH": "/a/b", "TYPE": "f"}})", K::pathAdded,    "/a/b", "" },
        { R"({"COMMAND": "PATH_REMOVED", "DATA": "/a"})",                        K::pathRemoved,       "/a", "" },
        { R"({"COMMAND": "PATH_RENAMED", "DATA": {"OLD": "/a", "NEW": "/b"}})",  K::pathRenamed,       "/a", "/b" },
        { R"({"COMMAND": "PATH_CHANGED", "DATA": "/a"})",                        K::pathChanged,       "/a", "" },
        { R"({"PATH_CHANGED": "/a"})",                                           K::pathChanged,       "/a", "" },
        { R"({"COMMAND": "ATTRIBUTES_CHANGED", "DATA": {"FULL_PATH": "/a", "VALUE": [1]}})", K::attributesChanged, "/a", "" },
        { R"({"COMMAND": "LISTEN", "DATA": "/a"})",                              K::unknown,           "", "" },
        { R"({"COMMAND": "PATH_ADDED"})",                                        K::unknown,           "", "" },
    };
    NamespaceParser parser;
    for (auto& row : table)
    {
        SCOPED_TRACE (row.text);
        auto n = parser.parseNotification (row.text);
        EXPECT_EQ (n.kind, row.kind);
        EXPECT_EQ (n.path, row.path);
        EXPECT_EQ (n.newPath, row.newPath);
    }
    // Row 1 is the one that sends a full node, so the index depends on the table's order. The
    // added node itself is the root of the parsed result.
    EXPECT_TRUE (parser.parseNotification (table[1].text).node->root.parameter.has_value());

    // A known command whose DATA is present but unusable throws: a number, a path without its
    // slash, a rename lacking NEW, a node lacking FULL_PATH. So does text that is not a JSON
    // object, including empty text.
    for (auto* bad : { R"({"COMMAND": "PATH_REMOVED", "DATA": 5})", R"({"COMMAND": "PATH_REMOVED", "DATA": "a"})",
                       R"({"COMMAND": "PATH_RENAMED", "DATA": {"OLD": "/a"}})", R"({"COMMAND": "PATH_ADDED", "DATA": {"TYPE": "f"}})",
                       R"(["PATH_ADDED"])", "" })
        EXPECT_THROW (parser.parseNotification (bad), Error) << bad;
}

TEST (OscQueryNamespaceParser, HostInfoFieldsOfTheWrongTypeAreIgnored)
{
    // Four fields are bad, hence the four warnings expected below: a numeric name, a port given as
    // text, a port above 65535 and a non-boolean extension flag. The valid neighbours, "tcp" and
    // VALUE, must still be read.
    auto parsed = NamespaceParser().parseHostInfo (
        R"({"NAME": 3, "OSC_PORT": "9000", "WS_PORT": 70000, "OSC_TRANSPORT": "tcp", "EXTENSIONS": {"LISTEN": "yes", "VALUE": true}})");
    auto& info = parsed.hostInfo;
    EXPECT_EQ (info.name, "");
    EXPECT_FALSE (info.oscPort);
    EXPECT_FALSE (info.wsPort);
    EXPECT_EQ (info.oscTransport, OscTransport::tcp);
    EXPECT_FALSE (info.hasExtension ("LISTEN"));
    EXPECT_TRUE (info.hasExtension ("VALUE"));
    EXPECT_EQ (parsed.warnings.size(), 4u);
    // A bare string is valid JSON but not an object, so nothing can be salvaged and it throws.
    EXPECT_THROW (NamespaceParser().parseHostInfo ("\"LISTEN\""), Error);
}

TEST (OscQueryNamespaceParser, CommandsAreJsonObjects)
{
    // Compares exact text, which fixes the key order and the lack of spaces. Quotes in the path
    // must be escaped, while slashes stay as they are.
    EXPECT_EQ (NamespaceParser::makeCommand ("LISTEN", "/a/\"b\""), R"({"COMMAND":"LISTEN","DATA":"/a/\"b\""})");
}

//==============================================================================
TEST (OscQueryValueConversion, ValuesBecomeVarsMessageValuesAndTypeLetters)
{
    // One Value with the expected results of toVar, toMessageValues and toTypeLetters, in that
    // order.
    struct Row
    {
        Value value;
        juce::var asVar;
        juce::Array<juce::var> messageValues;
        const char* letters;
    };
    auto arrayOf = [] (std::initializer_list<juce::var> items) { return juce::var (juce::Array<juce::var> (items)); };

    // The three conversions differ on purpose. A vector is one array as a var but separate message
    // values. In the list, the nested Vec2f stays an array in the var, yet becomes a void entry
    // among the message values, so the positions hold. An impulse has no values but still has the
    // letter "I"; a character has a var and neither of the others. 0.5 is exact in binary, so
    // widening from float compares equal.
    const Row table[] = {
        { 0.5f,                              0.5,                          { 0.5 },                   "f" },
        { 3,                                 3,                            { 3 },                     "i" },
        { Vec2f { 1, 2 },                    arrayOf ({ 1.0, 2.0 }),       { 1.0, 2.0 },              "ff" },
        { Vec3f { 1, 2, 3 },                 arrayOf ({ 1.0, 2.0, 3.0 }),  { 1.0, 2.0, 3.0 },         "fff" },
        { Vec4f { 1, 2, 3, 4 },              arrayOf ({ 1.0, 2.0, 3.0, 4.0 }), { 1.0, 2.0, 3.0, 4.0 }, "ffff" },
        { Impulse {},                        juce::var(),                  {},                        "I" },
        { true,                              true,                         { true },                  "B" },
        { "text",                            "text",                       { "text" },                "s" },
        { Value::List { 1, "s", Vec2f { 1, 2 } }, arrayOf ({ 1, "s", arrayOf ({ 1.0, 2.0 }) }), { 1, "s", juce::var() }, "" },
        { 'q',                               "q",                          {},                        "" },
        { Value(),                           juce::var(),                  {},                        "" },
    };

    for (auto& row : table)
    {
        SCOPED_TRACE (row.value.describe());
        auto v = toVar (row.value);
        // Scalars must match in type as well as value. The array branch compares elements with
        // var's ==, under which 1 equals 1.0; the loop below is stricter about element types.
        EXPECT_TRUE (v.equalsWithSameType (row.asVar) || (v.isArray() && row.asVar.isArray() && *v.getArray() == *row.asVar.getArray()))
            << v.toString();
        auto values = toMessageValues (row.value);
        // Fatal because the loop indexes both arrays by the same i.
        ASSERT_EQ (values.size(), row.messageValues.size());
        for (int i = 0; i < values.size(); ++i)
            EXPECT_TRUE (values[i].equalsWithSameType (row.messageValues[i])) << i << ": " << values[i].toString();
        // Only the type is passed, and a list's type does not tell what its elements are, so its
        // letters are empty.
        EXPECT_EQ (toTypeLetters (row.value.getType()), juce::String (row.letters));
    }
    // juce::var has no float type of its own, so a float has to come out as a double.
    EXPECT_TRUE (toVar (0.5f).isDouble());
}
