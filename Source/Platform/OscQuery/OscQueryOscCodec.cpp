/*
 * Turns a raw OSC packet into a flat list of messages and shapes argument lists into single
 * values. Decoding walks bundles recursively and appends each message to one output vector in
 * packet order, converting its arguments on the way. Fitting and natural conversion work on those
 * argument lists afterwards. Nothing is kept between calls; a bad packet ends in an exception,
 * whereas arguments that do not suit a type end in nullopt.
 */
#include "OscQueryOscCodec.h"

#include "OscQueryTypes.h"

#include <osc/OscReceivedElements.h>

#include <algorithm>
#include <limits>

namespace OscQuery::OscCodec
{
    namespace
    {
        // The iterator is taken by reference because an array spans several elements. On return it
        // rests on the last element consumed, so the caller's own increment moves on to the next
        // argument. For the arguments [1 2] 3, the call made at the opening bracket returns a list
        // of two with the iterator on the closing bracket, and the caller then steps to 3.
        Value argumentValue (osc::ReceivedMessageArgumentIterator& it, osc::ReceivedMessageArgumentIterator end, int depth)
        {
            const auto& a = *it;
            if (a.IsInt32())       return (int) a.AsInt32();
            if (a.IsFloat())       return a.AsFloat();
            if (a.IsBool())        return a.AsBool();
            if (a.IsString())      return std::string (a.AsString());
            if (a.IsSymbol())      return std::string (a.AsSymbol());
            if (a.IsChar())        return a.AsChar();
            if (a.IsInfinitum())   return Impulse {};
            // Saturates instead of wrapping: 5000000000 becomes 2147483647.
            if (a.IsInt64())       return (int) std::clamp<osc::int64> (a.AsInt64(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            // Clamped before the cast, since converting a double outside the float range is
            // undefined behaviour; 1e300 becomes 3.4e38.
            if (a.IsDouble())      return (float) std::clamp (a.AsDouble(), -3.4e38, 3.4e38);
            if (a.IsRgbaColor())
            {
                auto c = a.AsRgbaColor();
                // Channels are unpacked from the highest byte down and stay in the range 0 to 255,
                // not 0 to 1. For example, 0xff800040 gives 255, 128, 0, 64.
                return Vec4f { (float) ((c >> 24) & 0xff), (float) ((c >> 16) & 0xff), (float) ((c >> 8) & 0xff), (float) (c & 0xff) };
            }
            if (a.IsBlob())
            {
                const void* data = nullptr;
                osc::osc_bundle_element_size_t size = 0;
                a.AsBlob (data, size);
                return std::string (static_cast<const char*> (data), (std::size_t) size);
            }
            if (a.IsArrayBegin())
            {
                // The outermost array has depth 0, so eight nested levels are accepted and a ninth
                // throws. This bounds the recursion that packet data can cause.
                if (depth >= 8)
                    throw Error ("OSC arrays nested too deeply");
                Value::List list;
                ++it;
                while (it != end && ! it->IsArrayEnd())
                {
                    list.push_back (argumentValue (it, end, depth + 1));
                    ++it;
                }
                if (it == end)
                    throw Error ("OSC array without its end");
                return list;
            }
            // Kinds not handled above, such as nil, still yield a default value, so the argument
            // count and the positions of later arguments are kept.
            return {};
        }

        void decodeMessage (const osc::ReceivedMessage& message, std::vector<OscMessage>& out)
        {
            OscMessage m;
            m.path = message.AddressPattern();
            auto end = message.ArgumentsEnd();
            for (auto it = message.ArgumentsBegin(); it != end; ++it)
            {
                // Closing brackets that belong to an array are consumed in argumentValue, so one
                // seen here has no opening partner.
                if (it->IsArrayEnd())
                    throw Error ("OSC array end without its start");
                m.arguments.push_back (argumentValue (it, end, 0));
            }
            out.push_back (std::move (m));
        }

        void decodeBundle (const osc::ReceivedBundle& bundle, std::vector<OscMessage>& out, int depth, int maxDepth)
        {
            // The outermost bundle counts as depth 1, so with a limit of 8 the ninth level throws.
            if (depth > maxDepth)
                throw Error ("OSC bundles nested deeper than " + std::to_string (maxDepth));
            for (auto it = bundle.ElementsBegin(); it != bundle.ElementsEnd(); ++it)
            {
                if (it->IsBundle())
                    decodeBundle (osc::ReceivedBundle (*it), out, depth + 1, maxDepth);
                else
                    decodeMessage (osc::ReceivedMessage (*it), out);
            }
        }

        // Only floats, ints and bools count as numbers; strings and characters are refused, not
        // parsed.
        std::optional<float> number (const Value& v)
        {
            if (v.is<float>() || v.is<int>() || v.is<bool>())
                return v.toFloat();
            return std::nullopt;
        }

        template <std::size_t N>
        std::optional<Value> vector (const Value::List& arguments)
        {
            // Components may arrive as separate arguments or wrapped in one array, so both 1 2 3
            // and [1 2 3] fill a three-component vector. The count must match exactly, and one
            // non-numeric component rejects the whole vector.
            const Value::List* source = &arguments;
            if (arguments.size() == 1 && arguments[0].is<Value::List>())
                source = &arguments[0].get<Value::List>();
            if (source->size() != N)
                return std::nullopt;
            std::array<float, N> v {};
            for (std::size_t i = 0; i < N; ++i)
            {
                auto n = number ((*source)[i]);
                if (! n)
                    return std::nullopt;
                v[i] = *n;
            }
            return Value (v);
        }
    }

    std::vector<OscMessage> decode (const void* data, std::size_t size, int maxBundleDepth)
    {
        std::vector<OscMessage> out;
        // The size is checked before it is narrowed to the library's size type, where a larger
        // number would not fit.
        if (size == 0 || size > (std::size_t) std::numeric_limits<osc::osc_bundle_element_size_t>::max())
            throw Error ("empty or oversized OSC packet");
        try
        {
            osc::ReceivedPacket packet (static_cast<const char*> (data), (osc::osc_bundle_element_size_t) size);
            if (packet.IsBundle())
                decodeBundle (osc::ReceivedBundle (packet), out, 1, maxBundleDepth);
            else
                decodeMessage (osc::ReceivedMessage (packet), out);
        }
        catch (const Error&)
        {
            // Caught ahead of std::exception so that an Error raised during decoding keeps its own
            // text, without the prefix added below.
            throw;
        }
        catch (const std::exception& e)
        {
            throw Error (std::string ("malformed OSC packet: ") + e.what());
        }
        return out;
    }

    std::optional<Value> fit (const Value::List& arguments, ValueType type)
    {
        auto single = [&]() -> const Value* { return arguments.size() == 1 ? &arguments[0] : nullptr; };

        switch (type)
        {
            // An impulse carries no data, so any arguments, of any count, are accepted and
            // ignored.
            case ValueType::impulse:
                return Value (Impulse {});
            case ValueType::list:
                return Value (arguments);
            case ValueType::vec2f: return vector<2> (arguments);
            case ValueType::vec3f: return vector<3> (arguments);
            case ValueType::vec4f: return vector<4> (arguments);
            case ValueType::floating:
                if (auto* v = single())
                    if (auto n = number (*v))
                        return Value (*n);
                return std::nullopt;
            case ValueType::integer:
                // number only tests the kind here. The result is taken from the original value
                // because a float cannot hold every int: 16777217 would become 16777216.
                if (auto* v = single())
                    if (number (*v))
                        return Value (v->toInt());
                return std::nullopt;
            case ValueType::boolean:
                // Any non-zero number is true, so 0.5 gives true.
                if (auto* v = single())
                    if (auto n = number (*v))
                        return Value (*n != 0.0f);
                return std::nullopt;
            case ValueType::string:
                if (auto* v = single())
                {
                    if (v->is<std::string>()) return *v;
                    if (v->is<char>())        return Value (std::string (1, v->get<char>()));
                }
                return std::nullopt;
            case ValueType::character:
                if (auto* v = single())
                {
                    if (v->is<char>())  return *v;
                    // Only the first character of a string is kept, so "abc" gives 'a'. An empty
                    // string has none and does not fit.
                    if (v->is<std::string>() && ! v->get<std::string>().empty()) return Value (v->get<std::string>()[0]);
                    if (v->is<int>())   return Value ((char) v->get<int>());
                }
                return std::nullopt;
            case ValueType::none:
                return std::nullopt;
        }
        return std::nullopt;
    }

    Value natural (const Value::List& arguments)
    {
        if (arguments.empty())
            return Impulse {};
        if (arguments.size() == 1)
            return arguments[0];
        return arguments;
    }
}
