/*
 * Translates values into JUCE types, either as one var or as the flat arguments of a message.
 * toMessageValues uses toVar for the single entries, so both agree on how a number or text is
 * represented. toTypeLetters works from the type alone, without a value.
 */
#include "OscQueryVarConversion.h"

namespace OscQuery
{
    namespace
    {
        template <std::size_t N>
        juce::var vectorVar (const std::array<float, N>& v)
        {
            juce::Array<juce::var> out;
            for (auto f : v)
                out.add ((double) f);
            return out;
        }
    }

    juce::var toVar (const Value& value)
    {
        if (auto* f = value.getIf<float>())       return (double) *f;
        if (auto* i = value.getIf<int>())         return *i;
        if (auto* b = value.getIf<bool>())        return *b;
        if (auto* s = value.getIf<std::string>()) return juce::String::fromUTF8 (s->data(), (int) s->size());
        // The step through unsigned char matters where char is signed: byte 0xE9 becomes character
        // 233 instead of a negative code.
        if (auto* c = value.getIf<char>())        return juce::String::charToString ((juce::juce_wchar) (unsigned char) *c);
        if (auto* v = value.getIf<Vec2f>())       return vectorVar (*v);
        if (auto* v = value.getIf<Vec3f>())       return vectorVar (*v);
        if (auto* v = value.getIf<Vec4f>())       return vectorVar (*v);
        if (auto* l = value.getIf<Value::List>())
        {
            // Recursion keeps the nesting, so a list inside a list becomes an array inside an
            // array.
            juce::Array<juce::var> out;
            for (auto& element : *l)
                out.add (toVar (element));
            return out;
        }
        return {};
    }

    juce::Array<juce::var> toMessageValues (const Value& value)
    {
        juce::Array<juce::var> out;
        switch (value.getType())
        {
            case ValueType::floating:
            case ValueType::integer:
            case ValueType::boolean:
            case ValueType::string:
                out.add (toVar (value));
                break;
            case ValueType::vec2f:
            case ValueType::vec3f:
            case ValueType::vec4f:
                // toVar returns an array for every vector type, so the pointer is not null. The
                // array is copied before the temporary var that owns it is destroyed.
                out = *toVar (value).getArray();
                break;
            case ValueType::list:
                for (auto& element : value.get<Value::List>())
                {
                    auto type = element.getType();
                    bool plain = type == ValueType::floating || type == ValueType::integer
                              || type == ValueType::boolean || type == ValueType::string;
                    // A void holds the place of an element that is not plain, so later ones keep
                    // their index: 1, 'x', "a" gives 1, void, "a".
                    out.add (plain ? toVar (element) : juce::var());
                }
                break;
            case ValueType::none:
            case ValueType::impulse:
            case ValueType::character:
                break;
        }
        return out;
    }

    juce::String toTypeLetters (ValueType type)
    {
        switch (type)
        {
            case ValueType::floating: return "f";
            case ValueType::integer:  return "i";
            case ValueType::vec2f:    return "ff";
            case ValueType::vec3f:    return "fff";
            case ValueType::vec4f:    return "ffff";
            // An impulse has a letter although toMessageValues gives no entry for it, so letters
            // and entries cannot be paired blindly.
            case ValueType::impulse:  return "I";
            case ValueType::boolean:  return "B";
            case ValueType::string:   return "s";
            // The element types of a list depend on its value, so its type alone gives no letters.
            case ValueType::none:
            case ValueType::list:
            case ValueType::character:
                return {};
        }
        return {};
    }
}
