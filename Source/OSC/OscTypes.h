#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <limits>

/** Facts about OSC type characters and value conversions shared by the reader, the
    router and the sender. */
namespace OscTypes
{
    /** The characters whose messages carry a value as this system writes them. */
    inline bool isWrittenWithValue (juce::juce_wchar type) noexcept
    {
        switch (type)
        {
            case 'B': case 'i': case 'h': case 'd': case 'f': case 's': case 'b': case 't': return true;
            default: return false;
        }
    }

    /** The characters whose arguments the reader turns into a value; the others ("N",
        "I", "[", "]", "d", "S", "c", "r", "m") add a character but no value. */
    inline bool isReadWithValue (juce::juce_wchar type) noexcept
    {
        switch (type)
        {
            case 'B': case 'i': case 'h': case 'f': case 's': case 't': case 'b': return true;
            default: return false;
        }
    }

    /** A double as an integer of the given type: truncated toward zero, saturated at the
        type's limits; not-a-number gives 0. */
    template <typename Integer>
    Integer saturate (double value) noexcept
    {
        if (std::isnan (value))
            return 0;

        constexpr auto low = static_cast<double> (std::numeric_limits<Integer>::lowest());
        constexpr auto high = static_cast<double> (std::numeric_limits<Integer>::max());

        if (value <= low)  return std::numeric_limits<Integer>::lowest();
        if (value >= high) return std::numeric_limits<Integer>::max();
        return static_cast<Integer> (value);
    }

    /** The var's integer conversions without their undefined cases (a double that is
        not a number or out of range). */
    inline int toInt (const juce::var& value)
    {
        if (value.isDouble() || value.isString())
            return saturate<int> (static_cast<double> (value));

        if (value.isInt64())
            return static_cast<int> (juce::jlimit<juce::int64> (std::numeric_limits<int>::lowest(),
                                                                 std::numeric_limits<int>::max(),
                                                                 static_cast<juce::int64> (value)));
        return static_cast<int> (value);
    }

    inline juce::int64 toInt64 (const juce::var& value)
    {
        if (value.isDouble() || value.isString())
            return saturate<juce::int64> (static_cast<double> (value));

        return static_cast<juce::int64> (value);
    }

    /** The var's text, with "nan" for a double that is not a number (the framework's
        conversion is undefined for it). */
    inline juce::String toText (const juce::var& value)
    {
        if (value.isDouble() && std::isnan (static_cast<double> (value)))
            return "nan";

        return value.toString();
    }

    /** The values' texts joined with ", ", as the message monitor lists them. */
    inline juce::String toText (const juce::Array<juce::var>& values)
    {
        juce::String text;

        for (int i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                text << ", ";

            text << toText (values.getReference (i));
        }

        return text;
    }

    inline bool isFiniteNumber (const juce::var& value)
    {
        if (value.isInt() || value.isInt64() || value.isBool())
            return true;

        return (value.isDouble() || value.isString()) && std::isfinite (static_cast<double> (value));
    }
}
