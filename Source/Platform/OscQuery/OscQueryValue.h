#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace OscQuery
{
    /** The kinds of value a remote parameter declares or a message carries. */
    enum class ValueType
    {
        none,
        impulse,
        boolean,
        integer,
        floating,
        string,
        vec2f,
        vec3f,
        vec4f,
        list,
        character
    };

    const char* toString (ValueType type);

    struct Impulse
    {
        bool operator== (const Impulse&) const = default;
    };

    using Vec2f = std::array<float, 2>;
    using Vec3f = std::array<float, 3>;
    using Vec4f = std::array<float, 4>;

    /** A remote value: empty, or one of the kinds of ValueType. Lists hold values. */
    class Value
    {
    public:
        using List = std::vector<Value>;

        Value() = default;
        Value (Impulse v) : data (v) {}
        Value (bool v) : data (v) {}
        Value (int v) : data (v) {}
        Value (float v) : data (v) {}
        Value (std::string v) : data (std::move (v)) {}
        Value (const char* v) : data (std::string (v)) {}
        Value (Vec2f v) : data (v) {}
        Value (Vec3f v) : data (v) {}
        Value (Vec4f v) : data (v) {}
        Value (List v) : data (std::move (v)) {}
        Value (char v) : data (v) {}

        ValueType getType() const;
        bool isEmpty() const { return std::holds_alternative<std::monostate> (data); }

        template <typename T> bool is() const { return std::holds_alternative<T> (data); }
        /** The held value; throws std::bad_variant_access for another kind. */
        template <typename T> const T& get() const { return std::get<T> (data); }
        template <typename T> const T* getIf() const { return std::get_if<T> (&data); }

        /** Numeric reading: int, float, bool and char as numbers, a vector by its first
            element, a string parsed when it holds a number; anything else gives 0. */
        float toFloat() const;
        int toInt() const;

        /** A default value of the given type (0, false, "", zero vectors, empty list). */
        static Value defaultFor (ValueType type);

        bool operator== (const Value& other) const;
        bool operator!= (const Value& other) const { return ! (*this == other); }

        /** A short readable form, for warnings and test output. */
        std::string describe() const;

    private:
        std::variant<std::monostate, Impulse, bool, int, float, std::string, Vec2f, Vec3f, Vec4f, List, char> data;
    };
}
