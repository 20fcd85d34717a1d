/*
 * Derives everything about a value from the alternative its variant holds: its type, numeric
 * readings, equality and readable text. toFloat is the general numeric reading, and toInt falls
 * back on it for whatever it cannot read directly as an int. Both clamp out-of-range numbers,
 * because casting them unchecked would be undefined.
 */
#include "OscQueryValue.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace OscQuery
{
    const char* toString (ValueType type)
    {
        switch (type)
        {
            case ValueType::none:      return "none";
            case ValueType::impulse:   return "impulse";
            case ValueType::boolean:   return "bool";
            case ValueType::integer:   return "int";
            case ValueType::floating:  return "float";
            case ValueType::string:    return "string";
            case ValueType::vec2f:     return "vec2f";
            case ValueType::vec3f:     return "vec3f";
            case ValueType::vec4f:     return "vec4f";
            case ValueType::list:      return "list";
            case ValueType::character: return "char";
        }
        return "none";
    }

    ValueType Value::getType() const
    {
        // Indexed by the position of the alternative in data, so the order must follow the
        // variant's declaration: an int is alternative 3 and gives integer. A new alternative
        // needs an entry at the same position here.
        static constexpr ValueType byIndex[] = { ValueType::none,   ValueType::impulse, ValueType::boolean,
                                                 ValueType::integer, ValueType::floating, ValueType::string,
                                                 ValueType::vec2f,  ValueType::vec3f,   ValueType::vec4f,
                                                 ValueType::list,   ValueType::character };
        return byIndex[data.index()];
    }

    namespace
    {
        float clampToFloat (double d)
        {
            // NaN fails both range comparisons below, so it needs its own test.
            if (std::isnan (d))
                return 0.0f;
            // Sits just below the largest float, about 3.4028e38; 1e39 becomes 3.4e38f.
            if (d > 3.4e38)
                return 3.4e38f;
            if (d < -3.4e38)
                return -3.4e38f;
            return (float) d;
        }

        int clampToInt (float f)
        {
            if (std::isnan (f))
                return 0;
            // As a float this constant rounds up to 2147483648, hence >=. The next lower float,
            // 2147483520, fits an int.
            if (f >= 2147483647.0f)
                return 2147483647;
            // The lowest int is written as a subtraction because 2147483648 is itself too large
            // for an int literal.
            if (f <= -2147483648.0f)
                return (int) -2147483647 - 1;
            return (int) f;
        }
    }

    float Value::toFloat() const
    {
        if (auto* f = getIf<float>())     return *f;
        if (auto* i = getIf<int>())       return (float) *i;
        if (auto* b = getIf<bool>())      return *b ? 1.0f : 0.0f;
        if (auto* c = getIf<char>())      return (float) *c;
        if (auto* v = getIf<Vec2f>())     return (*v)[0];
        if (auto* v = getIf<Vec3f>())     return (*v)[0];
        if (auto* v = getIf<Vec4f>())     return (*v)[0];
        if (auto* s = getIf<std::string>())
        {
            // Parsed as double first, so "1e39" is still readable and gets clamped. Text that does
            // not start with a number, or exceeds even a double, gives 0.
            double d = 0.0;
            auto result = std::from_chars (s->data(), s->data() + s->size(), d);
            return result.ec == std::errc() ? clampToFloat (d) : 0.0f;
        }
        return 0.0f;
    }

    int Value::toInt() const
    {
        // Returned directly because a float would lose digits: 16777217 would come back as
        // 16777216.
        if (auto* i = getIf<int>())
            return *i;
        if (auto* s = getIf<std::string>())
        {
            int i = 0;
            auto result = std::from_chars (s->data(), s->data() + s->size(), i);
            // "3000000000" does not fit an int, so it goes through toFloat and ends as 2147483647.
            return result.ec == std::errc() ? i : clampToInt (toFloat());
        }
        return clampToInt (toFloat());
    }

    // The type of each literal picks the Value constructor, so 0.0f must keep its suffix: a double
    // would match several constructors equally well.
    Value Value::defaultFor (ValueType type)
    {
        switch (type)
        {
            case ValueType::none:      return {};
            case ValueType::impulse:   return Impulse {};
            case ValueType::boolean:   return false;
            case ValueType::integer:   return 0;
            case ValueType::floating:  return 0.0f;
            case ValueType::string:    return std::string();
            case ValueType::vec2f:     return Vec2f {};
            case ValueType::vec3f:     return Vec3f {};
            case ValueType::vec4f:     return Vec4f {};
            case ValueType::list:      return List {};
            case ValueType::character: return '\0';
        }
        return {};
    }

    bool Value::operator== (const Value& other) const
    {
        // Values are equal only when they hold the same kind, so int 1 differs from float 1.0f.
        return data == other.data;
    }

    std::string Value::describe() const
    {
        std::ostringstream out;
        std::visit ([&out] (const auto& v)
        {
            using T = std::decay_t<decltype (v)>;
            // The branches are chosen at compile time since some kinds, such as Impulse, have no
            // stream output. The last one serves int and float.
            if constexpr (std::is_same_v<T, std::monostate>)
                out << "(empty)";
            else if constexpr (std::is_same_v<T, Impulse>)
                out << "impulse";
            else if constexpr (std::is_same_v<T, bool>)
                out << (v ? "true" : "false");
            else if constexpr (std::is_same_v<T, std::string>)
                out << '"' << v << '"';
            else if constexpr (std::is_same_v<T, char>)
                out << '\'' << v << '\'';
            else if constexpr (std::is_same_v<T, List>)
            {
                // Elements describe themselves, so nesting works: int 1 and the vector 0.5, 2 give
                // [1, (0.5, 2)].
                out << '[';
                for (size_t i = 0; i < v.size(); ++i)
                    out << (i > 0 ? ", " : "") << v[i].describe();
                out << ']';
            }
            else if constexpr (std::is_same_v<T, Vec2f> || std::is_same_v<T, Vec3f> || std::is_same_v<T, Vec4f>)
            {
                out << '(';
                for (size_t i = 0; i < v.size(); ++i)
                    out << (i > 0 ? ", " : "") << v[i];
                out << ')';
            }
            else
                out << v;
        }, data);
        return out.str();
    }
}
