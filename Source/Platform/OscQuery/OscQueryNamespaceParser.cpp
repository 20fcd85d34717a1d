/*
 * Turns the JSON an OSCQuery server sends into plain descriptions: a tree of nodes, a HOST_INFO
 * record or a notification. Each parsing method sets up a warning list and a Reader, has
 * Reader::parse build a bounded Json document, and then copies what it needs out of it. For nodes,
 * namespaceAt fixes the path and depth of the top node, and convert recurses through CONTENTS,
 * calling readAccess and readParameter on the way. Problems come in two grades: an Error gives up
 * the whole document, while a warning drops one attribute or child and reading goes on.
 */
#include "OscQueryNamespaceParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace OscQuery
{
    using Json = nlohmann::json;

    namespace
    {
        // Caps the list because one document can hold thousands of nodes, each with several faulty
        // attributes.
        constexpr std::size_t maxWarnings = 100;

        // Works on one document at a time. The static helpers report a misfit by returning nullopt
        // or null and stay silent; the read methods, which know the node's path, decide whether
        // that deserves a warning.
        class Reader
        {
        public:
            Reader (const Limits& l, std::vector<std::string>& w) : limits (l), warnings (w) {}

            // Throws Error for text that is too long, too deep, too full or not JSON, so callers
            // have one exception type to handle for bad input.
            Json parse (std::string_view text) const
            {
                // Comes before the parse, so an oversized text costs no more than this comparison.
                if (text.size() > limits.maxBodyBytes)
                    throw Error ("document of " + std::to_string (text.size()) + " bytes exceeds the limit of "
                                 + std::to_string (limits.maxBodyBytes) + " bytes");

                // One node level takes two JSON levels, the node's object and its CONTENTS object;
                // the 8 leaves room for arrays such as RANGE inside the last node. A maxDepth of
                // 10 gives 28.
                const int maxNesting = limits.maxDepth * 2 + 8;
                // Allows 16 JSON values per node on average, with a floor so that a small node
                // limit still admits a normal document: maxNodes 10 gives 1024 rather than 160,
                // maxNodes 1000 gives 16000.
                const std::size_t maxValues = std::max<std::size_t> (limits.maxNodes * 16, 1024);
                std::size_t values = 0;

                // Runs during the parse, so a document that breaks a limit is abandoned at that
                // point and not built in full first.
                Json::parser_callback_t check = [&] (int depth, Json::parse_event_t event, Json&)
                {
                    if (depth > maxNesting)
                        throw Error ("document nested deeper than " + std::to_string (maxNesting) + " levels");
                    // Objects, arrays and scalars count one each, keys and closing brackets
                    // nothing: {"A":[1,2]} counts as 4.
                    if (event == Json::parse_event_t::value || event == Json::parse_event_t::object_start
                        || event == Json::parse_event_t::array_start)
                        if (++values > maxValues)
                            throw Error ("document holds more than " + std::to_string (maxValues) + " values");
                    // Returning false would make the library drop the element from the result.
                    return true;
                };

                try
                {
                    return Json::parse (text.begin(), text.end(), check);
                }
                catch (const Json::exception& e)
                {
                    throw Error (std::string ("not valid JSON: ") + e.what());
                }
            }

            // Can be const because the list is held by reference. The hundredth warning is
            // followed by one closing line, which brings the size to 101; from then on neither
            // branch matches and further warnings are dropped.
            void warn (const std::string& path, const std::string& text) const
            {
                if (warnings.size() < maxWarnings)
                    warnings.push_back (path + ": " + text);
                else if (warnings.size() == maxWarnings)
                    warnings.push_back ("further warnings left out");
            }

            // Converts by the JSON value's own type, for places where no single declared type
            // applies. Null and objects become an empty Value, so inside an array they still hold
            // their position.
            static Value naturalValue (const Json& j, int depth = 0)
            {
                switch (j.type())
                {
                    case Json::value_t::boolean:         return j.get<bool>();
                    case Json::value_t::number_integer:  return clampInt (j.get<std::int64_t>());
                    // The cap at the largest int64 must come before the cast: 2^63 would otherwise
                    // turn negative and clampInt would return the smallest int instead of the
                    // largest.
                    case Json::value_t::number_unsigned: return clampInt ((std::int64_t) std::min<std::uint64_t> (j.get<std::uint64_t>(), (std::uint64_t) std::numeric_limits<std::int64_t>::max()));
                    case Json::value_t::number_float:    return toFloat (j.get<double>());
                    case Json::value_t::string:          return j.get<std::string>();
                    case Json::value_t::array:
                    {
                        Value::List list;
                        // Bounds the recursion. The outermost array is depth 0, so an array found
                        // at depth 16 becomes an empty list and its elements are left out.
                        if (depth < 16)
                            for (auto& element : j)
                                list.push_back (naturalValue (element, depth + 1));
                        return list;
                    }
                    case Json::value_t::null:
                    case Json::value_t::object:
                    case Json::value_t::binary:
                    case Json::value_t::discarded:       return {};
                }
                return {};
            }

            // Saturates instead of wrapping: 3000000000 becomes 2147483647.
            static int clampInt (std::int64_t i)
            {
                return (int) std::clamp<std::int64_t> (i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            }

            // Converting a double outside the range of float is undefined in C++, so the value is
            // clamped just inside it first: 1e300 becomes 3.4e38. The finite test comes first
            // because std::clamp would let NaN through.
            static float toFloat (double d)
            {
                if (! std::isfinite (d))
                    return 0.0f;
                return (float) std::clamp (d, -3.4e38, 3.4e38);
            }

            // Returns a borrowed pointer into the document, valid only while that document lives.
            // A null result means the key is absent; a key whose value is JSON null gives a
            // non-null pointer, so callers test is_null separately.
            static const Json* attribute (const Json& object, const char* key)
            {
                auto found = object.find (key);
                return found == object.end() ? nullptr : &*found;
            }

            /** Converts one JSON value to the declared type; nullopt when it does not fit. */
            static std::optional<Value> typedScalar (const Json& j, ValueType type)
            {
                switch (type)
                {
                    case ValueType::floating:
                        if (j.is_number())  return toFloat (j.get<double>());
                        if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
                        return std::nullopt;
                    case ValueType::integer:
                        // Whole numbers go through naturalValue for its clamping to the int range.
                        if (j.is_number_integer() || j.is_number_unsigned()) return naturalValue (j);
                        // A number written with a fraction or exponent, such as 2.0, is a float to
                        // the JSON library even when it is whole. Value::toInt settles how it
                        // becomes an int.
                        if (j.is_number_float()) return Value (toFloat (j.get<double>())).toInt();
                        if (j.is_boolean())      return j.get<bool>() ? 1 : 0;
                        return std::nullopt;
                    case ValueType::boolean:
                        if (j.is_boolean()) return j.get<bool>();
                        if (j.is_number())  return j.get<double>() != 0.0;
                        return std::nullopt;
                    case ValueType::string:
                        if (j.is_string()) return j.get<std::string>();
                        return std::nullopt;
                    case ValueType::character:
                        // Keeps the first byte of the text; an empty text is accepted and gives
                        // the null character.
                        if (j.is_string())
                        {
                            auto s = j.get<std::string>();
                            return s.empty() ? '\0' : s[0];
                        }
                        if (j.is_number_integer()) return (char) j.get<int>();
                        return std::nullopt;
                    case ValueType::none:
                    case ValueType::impulse:
                    case ValueType::vec2f:
                    case ValueType::vec3f:
                    case ValueType::vec4f:
                    case ValueType::list:
                        return std::nullopt;
                }
                return std::nullopt;
            }

            // Expects an array. All N entries must be numbers, otherwise the whole vector is
            // refused and no partly filled one is returned.
            template <std::size_t N>
            static std::optional<Value> typedVector (const Json& values)
            {
                // Accepts both [1,2,3] and [[1,2,3]]. Unwrapping cannot be mistaken for a real
                // value, because N is at least 2 here and a one-element array would fail the size
                // test anyway.
                const Json* source = &values;
                if (values.size() == 1 && values[0].is_array())
                    source = &values[0];
                if (source->size() != N)
                    return std::nullopt;
                std::array<float, N> v {};
                for (std::size_t i = 0; i < N; ++i)
                {
                    if (! (*source)[i].is_number())
                        return std::nullopt;
                    v[i] = toFloat ((*source)[i].get<double>());
                }
                return Value (v);
            }

            // Returns -1 for anything but a hex digit, which colourText takes as a reason to
            // refuse the text.
            static int hexDigit (char c)
            {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                return -1;
            }

            /** A colour written as one text "#RRGGBBAA": its four bytes, 0 to 255 each. */
            static std::optional<Value> colourText (const Json& values)
            {
                if (values.size() != 1 || ! values[0].is_string())
                    return std::nullopt;

                const auto& text = values[0].get_ref<const std::string&>();
                if (text.size() != 9 || text[0] != '#')
                    return std::nullopt;

                Vec4f v {};
                for (std::size_t i = 0; i < 4; ++i)
                {
                    // Digit pairs start at index 1, after the '#'. In "#FF8000FF", i = 1 reads '8'
                    // and '0' at indices 3 and 4 and gives 8 * 16 + 0 = 128; the whole text
                    // becomes 255, 128, 0, 255.
                    const int high = hexDigit (text[1 + 2 * i]), low = hexDigit (text[2 + 2 * i]);
                    if (high < 0 || low < 0)
                        return std::nullopt;
                    v[i] = (float) (high * 16 + low);
                }
                return Value (v);
            }

            // Expects the VALUE array, not a bare value. Scalars use only its first element,
            // vectors and lists the array as a whole, and an impulse ignores the content because
            // it carries no data.
            std::optional<Value> readValue (const Json& values, ValueType type, bool isColour) const
            {
                switch (type)
                {
                    case ValueType::impulse: return Value (Impulse {});
                    case ValueType::vec2f:   return typedVector<2> (values);
                    case ValueType::vec3f:   return typedVector<3> (values);
                    case ValueType::vec4f:
                        // A colour that is not in text form falls through to typedVector, so four
                        // plain numbers are accepted for it as well.
                        if (isColour)
                            if (auto colour = colourText (values))
                                return colour;
                        return typedVector<4> (values);
                    case ValueType::list:    return naturalValue (values);
                    case ValueType::none:    return Value();
                    case ValueType::boolean:
                    case ValueType::integer:
                    case ValueType::floating:
                    case ValueType::string:
                    case ValueType::character:
                        // Must precede values[0], since indexing an empty const array is
                        // undefined. readParameter tells this case from a real mismatch and does
                        // not warn about it.
                        if (values.empty())
                            return std::nullopt;
                        return typedScalar (values[0], type);
                }
                return std::nullopt;
            }

            // The raw MIN, MAX and VALS of one RANGE entry, before the type is applied. The
            // pointers borrow from the document; null means absent or JSON null.
            struct Bounds
            {
                const Json* min = nullptr;
                const Json* max = nullptr;
                const Json* vals = nullptr;
            };

            // Reads both ways of writing an entry: {"MIN":0,"MAX":1} and [0,1,null] give the same
            // bounds. nullopt is kept for an entry of another kind, so an empty object still
            // counts as an entry without limits.
            static std::optional<Bounds> rangeEntry (const Json& entry)
            {
                Bounds b;
                auto present = [] (const Json* j) { return j != nullptr && ! j->is_null() ? j : nullptr; };
                if (entry.is_object())
                {
                    b.min = present (attribute (entry, "MIN"));
                    b.max = present (attribute (entry, "MAX"));
                    b.vals = present (attribute (entry, "VALS"));
                    return b;
                }
                if (entry.is_array())
                {
                    if (entry.size() > 0) b.min = present (&entry[0]);
                    if (entry.size() > 1) b.max = present (&entry[1]);
                    if (entry.size() > 2) b.vals = present (&entry[2]);
                    return b;
                }
                return std::nullopt;
            }

            // Needs p.type to be set already, because the type decides how many entries are
            // expected and how each bound is converted.
            void readRange (const Json& range, ParameterDescription& p, const std::string& path) const
            {
                if (! range.is_array())
                {
                    warn (path, "RANGE is not an array; ignored");
                    return;
                }
                if (range.empty())
                    return;

                // All entries are checked before p.domain is touched, so a malformed entry leaves
                // no half-read range behind.
                std::vector<Bounds> entries;
                for (auto& entry : range)
                {
                    auto b = rangeEntry (entry);
                    if (! b)
                    {
                        warn (path, "RANGE entry is neither an object nor an array; RANGE ignored");
                        return;
                    }
                    entries.push_back (*b);
                }

                // An absent bound means unlimited on that side and passes silently; a bound that
                // is present but cannot be converted is worth a warning.
                auto scalar = [&] (const Json* j, ValueType type) -> std::optional<Value>
                {
                    if (j == nullptr)
                        return std::nullopt;
                    auto v = typedScalar (*j, type);
                    if (! v)
                        warn (path, "RANGE bound does not match TYPE; ignored");
                    return v;
                };

                switch (p.type)
                {
                    case ValueType::floating:
                    case ValueType::integer:
                    case ValueType::string:
                    case ValueType::character:
                    case ValueType::boolean:
                    {
                        // A scalar parameter takes its range from the first entry; later ones are
                        // not looked at.
                        p.domain.min = scalar (entries[0].min, p.type);
                        p.domain.max = scalar (entries[0].max, p.type);
                        // Choices that do not fit the type are skipped one by one without a
                        // warning, and the fitting ones keep their order.
                        if (entries[0].vals != nullptr && entries[0].vals->is_array())
                            for (auto& v : *entries[0].vals)
                                if (auto typed = typedScalar (v, p.type))
                                    p.domain.values.push_back (*typed);
                        break;
                    }
                    case ValueType::vec2f: readVectorRange<2> (entries, p, path); break;
                    case ValueType::vec3f: readVectorRange<3> (entries, p, path); break;
                    case ValueType::vec4f: readVectorRange<4> (entries, p, path); break;
                    case ValueType::none:
                    case ValueType::impulse:
                    case ValueType::list:
                        break;
                }
            }

            template <std::size_t N>
            void readVectorRange (const std::vector<Bounds>& entries, ParameterDescription& p, const std::string& path) const
            {
                // Taking a pointer to member lets the same code produce the minimum and the
                // maximum.
                auto bound = [&] (auto member) -> std::optional<Value>
                {
                    // One entry for the whole vector yields a single float as the bound, not an
                    // N-vector. Code that reads p.domain for a vector type has to expect both
                    // shapes.
                    if (entries.size() == 1)
                    {
                        const Json* j = entries[0].*member;
                        if (j == nullptr || ! j->is_number())
                            return std::nullopt;
                        return Value (toFloat (j->get<double>()));
                    }
                    if (entries.size() != N)
                    {
                        warn (path, "RANGE has " + std::to_string (entries.size()) + " entries for " + std::to_string (N) + " values; ignored");
                        return std::nullopt;
                    }
                    std::array<float, N> v {};
                    // A bound exists only if every component has a number. For a vec2f with
                    // [{"MIN":0,"MAX":1},{"MIN":0}] the minimum is (0, 0) and there is no maximum.
                    for (std::size_t i = 0; i < N; ++i)
                    {
                        const Json* j = entries[i].*member;
                        if (j == nullptr || ! j->is_number())
                            return std::nullopt;
                        v[i] = toFloat (j->get<double>());
                    }
                    return Value (v);
                };
                p.domain.min = bound (&Bounds::min);
                // With a wrong entry count the first call has already warned; skipping the second
                // keeps the same warning from appearing twice.
                if (entries.size() == 1 || entries.size() == N)
                    p.domain.max = bound (&Bounds::max);
            }

            // Lets an attribute be written bare or as an array, of which the first element counts:
            // "both" and ["both"] read alike. Null stands for an empty array.
            static const Json* firstOf (const Json& j)
            {
                if (j.is_array())
                    return j.empty() ? nullptr : &j[0];
                return &j;
            }

            // Fills node.parameter when the object has a usable TYPE. Without one, or with an
            // empty tag, the node stays a plain container and its VALUE, RANGE and other value
            // attributes are not examined.
            void readParameter (const Json& object, NodeDescription& node) const
            {
                auto* typeTag = attribute (object, "TYPE");
                if (typeTag == nullptr)
                    return;
                if (! typeTag->is_string())
                {
                    warn (node.fullPath, "TYPE is not a string; the node has no value");
                    return;
                }

                ParameterDescription p;
                p.typeTag = typeTag->get<std::string>();
                p.type = NamespaceParser::typeFromTag (p.typeTag);
                if (p.type == ValueType::none)
                    return;

                // Set before UNIT is read, so that a unit the server sends replaces this default.
                if (p.typeTag == "r")
                    p.unit = { "color", "rgba8" };

                // The default goes in first, so each failure below can simply leave p.value alone
                // and the value still has the declared type.
                p.value = Value::defaultFor (p.type);
                if (auto* value = attribute (object, "VALUE"))
                {
                    // An empty VALUE array that yields no value is let pass without a warning; the
                    // value keeps its default.
                    if (! value->is_array())
                        warn (node.fullPath, "VALUE is not an array; the value is left at its default");
                    else if (auto typed = readValue (*value, p.type, p.typeTag == "r"))
                        p.value = *typed;
                    else if (! value->empty())
                        warn (node.fullPath, "VALUE does not match TYPE \"" + p.typeTag + "\"; the value is left at its default");
                }

                if (auto* range = attribute (object, "RANGE"))
                    readRange (*range, p, node.fullPath);

                if (auto* clip = attribute (object, "CLIPMODE"))
                    readClipMode (*clip, p, node.fullPath);

                if (auto* unit = attribute (object, "UNIT"))
                {
                    auto* first = firstOf (*unit);
                    if (first != nullptr && first->is_string())
                        p.unit = Unit::parse (first->get<std::string>());
                    else if (first != nullptr && ! first->is_null())
                        warn (node.fullPath, "UNIT is not a string; ignored");
                }

                p.repetitionFilter = readFlag (object, "REPETITION_FILTER", node.fullPath);
                p.muted = readFlag (object, "MUTED", node.fullPath);
                // Stored last and as a whole, so a node never carries a half-read parameter.
                node.parameter = std::move (p);
            }

            // Absent and null both mean false. Numbers are accepted as flags, so 1 reads as true
            // and 0 as false.
            bool readFlag (const Json& object, const char* key, const std::string& path) const
            {
                auto* flag = attribute (object, key);
                if (flag == nullptr || flag->is_null())
                    return false;
                if (flag->is_boolean())
                    return flag->get<bool>();
                if (flag->is_number())
                    return flag->get<double>() != 0.0;
                warn (path, std::string (key) + " is not a boolean; ignored");
                return false;
            }

            void readClipMode (const Json& clip, ParameterDescription& p, const std::string& path) const
            {
                auto* first = firstOf (clip);
                if (first == nullptr || first->is_null())
                    return;
                if (! first->is_string())
                {
                    warn (path, "CLIPMODE is not a string; ignored");
                    return;
                }
                // Names are matched exactly, including case. An unknown name leaves boundingMode
                // as it was.
                static const std::pair<const char*, BoundingMode> modes[] = {
                    { "none", BoundingMode::free }, { "low", BoundingMode::low }, { "high", BoundingMode::high },
                    { "both", BoundingMode::clip }, { "wrap", BoundingMode::wrap }, { "fold", BoundingMode::fold } };
                auto text = first->get<std::string>();
                for (auto& [name, mode] : modes)
                    if (text == name)
                    {
                        p.boundingMode = mode;
                        return;
                    }
                warn (path, "unknown CLIPMODE \"" + text + "\"; ignored");
            }

            void readAccess (const Json& object, NodeDescription& node) const
            {
                auto* access = attribute (object, "ACCESS");
                if (access == nullptr)
                    return;
                if (! access->is_number_integer() && ! access->is_number_unsigned())
                {
                    warn (node.fullPath, "ACCESS is not an integer; ignored");
                    return;
                }
                auto mode = access->get<std::int64_t>();
                // 0 is in range but has no AccessMode assigned here, so it leaves accessMode
                // untouched and gives no warning.
                if (mode == 1)      node.accessMode = AccessMode::get;
                else if (mode == 2) node.accessMode = AccessMode::set;
                else if (mode == 3) node.accessMode = AccessMode::bi;
                else if (mode != 0) warn (node.fullPath, "ACCESS " + std::to_string (mode) + " is out of range; ignored");
            }

            // Reads one node and, through itself, everything below it. The caller must have set
            // node.name and node.fullPath, since warnings and the children's paths are built from
            // them.
            void convert (const Json& object, NodeDescription& node, int depth, ParsedNamespace& out) const
            {
                // The count lives in out and is shared by the whole recursion, top node included,
                // so the limit applies to the document and not to each branch.
                if (++out.nodeCount > limits.maxNodes)
                    throw Error ("namespace holds more than " + std::to_string (limits.maxNodes) + " nodes");

                // The path built from the CONTENTS keys wins over what the server claims, so
                // fullPath always agrees with the node's position in the tree.
                if (auto* fullPath = attribute (object, "FULL_PATH"))
                    if (! fullPath->is_string() || fullPath->get<std::string>() != node.fullPath)
                        warn (node.fullPath, "FULL_PATH disagrees with the node's place; the place is used");

                if (auto* description = attribute (object, "DESCRIPTION"))
                {
                    if (description->is_string())
                        node.description = description->get<std::string>();
                    else if (! description->is_null())
                        warn (node.fullPath, "DESCRIPTION is not a string; ignored");
                }

                readAccess (object, node);
                readParameter (object, node);

                auto* contents = attribute (object, "CONTENTS");
                if (contents == nullptr || contents->is_null())
                    return;
                if (! contents->is_object())
                {
                    warn (node.fullPath, "CONTENTS is not an object; the node's children are left out");
                    return;
                }
                // Checked before descending, which also bounds the recursion. With maxDepth 2,
                // /a/b is at depth 2 and may have an empty CONTENTS, but a child below it throws.
                if (! contents->empty() && depth >= limits.maxDepth)
                    throw Error ("namespace deeper than " + std::to_string (limits.maxDepth) + " levels at " + node.fullPath);

                // The library keeps object keys sorted, so children come out in key order and not
                // in the order the server wrote them.
                for (auto& [name, child] : contents->items())
                {
                    // A refused child is left out together with its whole subtree, none of which
                    // counts towards maxNodes.
                    if (! NamespaceParser::isValidNodeName (name))
                    {
                        warn (node.fullPath, "child with an invalid name left out");
                        continue;
                    }
                    if (! child.is_object())
                    {
                        warn (node.fullPath, "child \"" + name + "\" is not an object; left out");
                        continue;
                    }
                    NodeDescription childNode;
                    childNode.name = name;
                    // The root's own slash is dropped first, so a child of "/" becomes "/a" and
                    // not "//a".
                    childNode.fullPath = (node.fullPath == "/" ? "" : node.fullPath) + "/" + name;
                    convert (child, childNode, depth + 1, out);
                    node.children.push_back (std::move (childNode));
                }
            }

            // Reads the document as the node at path, which need not be the root, so a single
            // subtree can be read the same way as the whole namespace.
            ParsedNamespace namespaceAt (const Json& document, const std::string& path) const
            {
                if (! document.is_object())
                    throw Error ("namespace document is not a JSON object");
                if (! NamespaceParser::isValidPath (path))
                    throw Error ("invalid node path \"" + path.substr (0, 200) + "\"");

                ParsedNamespace result;
                result.root.fullPath = path;
                result.root.name = path == "/" ? "" : path.substr (path.rfind ('/') + 1);
                // Depth is counted from the server's root, so a subtree meets the same limit as in
                // a full read: "/a/b" starts at 2, while "/" has its one slash taken off and
                // starts at 0.
                int depth = (int) std::count (path.begin(), path.end(), '/') - (path == "/" ? 1 : 0);
                if (depth > limits.maxDepth)
                    throw Error ("node path deeper than " + std::to_string (limits.maxDepth) + " levels");
                convert (document, result.root, depth, result);
                return result;
            }

        private:
            // Both references are borrowed from the calling parser method and must outlive the
            // Reader.
            const Limits& limits;
            std::vector<std::string>& warnings;
        };

        // Maps anything but a string to an empty text. In parseNotification that text then fails
        // requirePath, or matches no known command.
        std::string textOf (const Json& j)
        {
            return j.is_string() ? j.get<std::string>() : std::string();
        }
    }

    NamespaceParser::NamespaceParser (Limits l) : limits (l) {}

    ParsedNamespace NamespaceParser::parseNamespace (std::string_view json, const std::string& path) const
    {
        std::vector<std::string> warnings;
        Reader reader (limits, warnings);
        // The Json document is a temporary that dies at the end of this statement, so the result
        // may hold only copies and no pointers from attribute.
        auto result = reader.namespaceAt (reader.parse (json), path);
        result.warnings = std::move (warnings);
        return result;
    }

    // Only a document that cannot be parsed or is not an object throws. A missing or wrongly typed
    // entry leaves the field as HostInfo initialised it.
    ParsedHostInfo NamespaceParser::parseHostInfo (std::string_view json) const
    {
        ParsedHostInfo result;
        Reader reader (limits, result.warnings);
        auto document = reader.parse (json);
        if (! document.is_object())
            throw Error ("HOST_INFO document is not a JSON object");

        auto& info = result.hostInfo;
        auto text = [&] (const char* key, std::string& target)
        {
            if (auto* j = Reader::attribute (document, key))
            {
                if (j->is_string())
                    target = j->get<std::string>();
                else
                    reader.warn ("HOST_INFO", std::string (key) + " is not a string; ignored");
            }
        };
        auto port = [&] (const char* key, std::optional<int>& target)
        {
            if (auto* j = Reader::attribute (document, key))
            {
                // Accepts 1 to 65535. An unsigned number too large for int64 comes out negative
                // here and is refused by the first comparison.
                if (j->is_number_integer() && j->get<std::int64_t>() > 0 && j->get<std::int64_t>() < 65536)
                    target = (int) j->get<std::int64_t>();
                else
                    reader.warn ("HOST_INFO", std::string (key) + " is not a port number; ignored");
            }
        };

        text ("NAME", info.name);
        text ("OSC_IP", info.oscIp);
        text ("WS_IP", info.wsIp);
        port ("OSC_PORT", info.oscPort);
        port ("WS_PORT", info.wsPort);

        std::string transport;
        text ("OSC_TRANSPORT", transport);
        // Makes the comparison ignore case, so "udp" matches. The lambda takes an unsigned char
        // because std::toupper is undefined for negative values.
        std::transform (transport.begin(), transport.end(), transport.begin(), [] (unsigned char c) { return (char) std::toupper (c); });
        if (transport == "UDP")      info.oscTransport = OscTransport::udp;
        else if (transport == "TCP") info.oscTransport = OscTransport::tcp;

        if (auto* extensions = Reader::attribute (document, "EXTENSIONS"))
        {
            if (! extensions->is_object())
                reader.warn ("HOST_INFO", "EXTENSIONS is not an object; ignored");
            else
                for (auto& [name, flag] : extensions->items())
                {
                    if (flag.is_boolean())
                        info.extensions[name] = flag.get<bool>();
                    else
                        reader.warn ("HOST_INFO", "extension " + name + " is not a boolean; ignored");
                }
        }
        return result;
    }

    // Throws Error for unreadable text or a bad path, but a command it does not know is no error:
    // it comes back with kind unknown and its command text.
    Notification NamespaceParser::parseNotification (std::string_view text) const
    {
        std::vector<std::string> warnings;
        Reader reader (limits, warnings);
        auto document = reader.parse (text);
        if (! document.is_object())
            throw Error ("notification is not a JSON object");

        Notification n;
        const Json* data = nullptr;
        // Two forms are read: {"COMMAND":"PATH_CHANGED","DATA":"/a"} and the short
        // {"PATH_CHANGED":"/a"}. When COMMAND is present the short form is not considered.
        if (auto* command = Reader::attribute (document, "COMMAND"))
        {
            n.command = textOf (*command);
            data = Reader::attribute (document, "DATA");
        }
        else if (auto* legacy = Reader::attribute (document, "PATH_CHANGED"))
        {
            n.command = "PATH_CHANGED";
            data = legacy;
        }

        static const std::pair<const char*, Notification::Kind> kinds[] = {
            { "PATH_ADDED", Notification::Kind::pathAdded },     { "PATH_REMOVED", Notification::Kind::pathRemoved },
            { "PATH_RENAMED", Notification::Kind::pathRenamed }, { "PATH_CHANGED", Notification::Kind::pathChanged },
            { "ATTRIBUTES_CHANGED", Notification::Kind::attributesChanged } };
        for (auto& [name, kind] : kinds)
            if (n.command == name)
                n.kind = kind;

        // A known command without data is treated like an unknown one. Past this point data is not
        // null, which the switch relies on.
        if (n.kind == Notification::Kind::unknown || data == nullptr)
        {
            n.kind = Notification::Kind::unknown;
            return n;
        }

        // Also catches the empty text that stands for a missing or non-string path, so a
        // notification of known kind never leaves with an unusable path.
        auto requirePath = [] (const std::string& path)
        {
            if (! isValidPath (path))
                throw Error ("notification names an invalid path");
            return path;
        };

        switch (n.kind)
        {
            case Notification::Kind::pathRenamed:
                if (! data->is_object())
                    throw Error ("PATH_RENAMED without OLD and NEW paths");
                // The key is looked up first because operator[] on a const object is undefined for
                // a missing key. The null Json used instead turns into an empty text and then an
                // Error.
                n.path = requirePath (textOf (Reader::attribute (*data, "OLD") ? (*data)["OLD"] : Json()));
                n.newPath = requirePath (textOf (Reader::attribute (*data, "NEW") ? (*data)["NEW"] : Json()));
                break;

            case Notification::Kind::pathAdded:
            case Notification::Kind::attributesChanged:
                // DATA may be the node itself or just its path. The object form must carry
                // FULL_PATH, as nothing else tells where the node belongs.
                if (data->is_object())
                {
                    auto* fullPath = Reader::attribute (*data, "FULL_PATH");
                    n.path = requirePath (fullPath != nullptr ? textOf (*fullPath) : std::string());
                    n.node = reader.namespaceAt (*data, n.path);
                    // Moved only after namespaceAt has finished, because the Reader writes into
                    // this list until then.
                    n.node->warnings = std::move (warnings);
                    break;
                }
                // DATA given as text names the path alone; n.node stays empty.
                [[fallthrough]];

            case Notification::Kind::pathRemoved:
            case Notification::Kind::pathChanged:
            case Notification::Kind::unknown:
                n.path = requirePath (textOf (*data));
                break;
        }
        return n;
    }

    // Produces the form parseNotification reads, for example {"COMMAND":"LISTEN","DATA":"/a"}. The
    // library builds an object here because each inner list is a pair starting with a string. Its
    // dump throws its own exception, not Error, for text that is not valid UTF-8.
    std::string NamespaceParser::makeCommand (const std::string& command, const std::string& path)
    {
        return Json { { "COMMAND", command }, { "DATA", path } }.dump();
    }

    // Compares the whole tag, case included: "i" is an integer but "I" an impulse. Any other
    // non-empty tag, such as "ii" or "fs", becomes a list.
    ValueType NamespaceParser::typeFromTag (const std::string& tag)
    {
        if (tag.empty())
            return ValueType::none;
        if (tag == "f" || tag == "d")  return ValueType::floating;
        if (tag == "i" || tag == "h")  return ValueType::integer;
        if (tag == "T" || tag == "F")  return ValueType::boolean;
        if (tag == "s" || tag == "S")  return ValueType::string;
        if (tag == "c")                return ValueType::character;
        if (tag == "I" || tag == "N")  return ValueType::impulse;
        if (tag == "ff")               return ValueType::vec2f;
        if (tag == "fff")              return ValueType::vec3f;
        // Colours share the type of four floats, so code that must tell them apart has to look at
        // the tag, as readParameter does.
        if (tag == "ffff" || tag == "r") return ValueType::vec4f;
        return ValueType::list;
    }

    // Refuses the path separator, OSC pattern characters, spaces and control characters. The
    // length limit counts bytes, not letters.
    bool NamespaceParser::isValidNodeName (std::string_view name)
    {
        if (name.empty() || name.size() > 1024)
            return false;
        for (char ch : name)
        {
            // Where char is signed, bytes of 0x80 and above are negative and would fail the <=
            // 0x20 test; the cast lets UTF-8 names through.
            auto c = static_cast<unsigned char> (ch);
            if (c <= 0x20 || c == 0x7f || c == '/' || c == '#' || c == '*' || c == '?' || c == ','
                || c == '[' || c == ']' || c == '{' || c == '}')
                return false;
        }
        return true;
    }

    bool NamespaceParser::isValidPath (const std::string& path)
    {
        if (path == "/")
            return true;
        if (path.empty() || path[0] != '/' || path.size() > 65536)
            return false;
        std::size_t start = 1;
        // The <= is what rejects a trailing slash: for "/a/" the start reaches 3, equal to the
        // size, and the empty name found there is refused. For "/a" it reaches 3 with size 2 and
        // the loop ends.
        while (start <= path.size())
        {
            auto end = path.find ('/', start);
            if (end == std::string::npos)
                end = path.size();
            if (! isValidNodeName (std::string_view (path).substr (start, end - start)))
                return false;
            start = end + 1;
        }
        return true;
    }
}
