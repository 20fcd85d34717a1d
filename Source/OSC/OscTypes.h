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

    /** The most values, and the most characters of one value, that the monitor's text
        of one message shows: its cost does not grow with the message. */
    constexpr int monitorValues = 10;
    constexpr int monitorCharactersPerValue = 64;

    inline juce::String monitorEllipsis() { return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6")); }

    /** One value's text for the monitor: texts and blobs cut after
        monitorCharactersPerValue characters (then an ellipsis), a blob encoded only that far. */
    inline juce::String toMonitorText (const juce::var& value)
    {
        // Bytes whose encoding takes monitorCharactersPerValue characters.
        constexpr size_t blobBytesShown = monitorCharactersPerValue * 3 / 4;

        if (auto* block = value.getBinaryData(); block != nullptr && block->getSize() > blobBytesShown)
        {
            // The framework's encoding ("size.characters") of the first bytes only.
            const juce::MemoryBlock start (block->getData(), blobBytesShown);
            const auto encoded = start.toBase64Encoding();
            return juce::String (static_cast<juce::int64> (block->getSize())) + encoded.fromFirstOccurrenceOf (".", true, false)
                 + monitorEllipsis();
        }

        if (value.isString())
        {
            const auto text = value.toString();
            auto end = text.getCharPointer();

            for (int i = 0; i < monitorCharactersPerValue && ! end.isEmpty(); ++i)
                ++end;

            return end.isEmpty() ? text : juce::String (text.getCharPointer(), end) + monitorEllipsis();
        }

        return toText (value);
    }

    /** The values' texts joined with ", ", as the message monitor lists them: the first
        monitorValues, then how many more there are (an ellipsis and "12990 more"). */
    inline juce::String toText (const juce::Array<juce::var>& values)
    {
        juce::String text;
        const int shown = juce::jmin (values.size(), monitorValues);

        for (int i = 0; i < shown; ++i)
        {
            if (i > 0)
                text << ", ";

            text << toMonitorText (values.getReference (i));
        }

        if (values.size() > shown)
            text << ", " << monitorEllipsis() << " " << (values.size() - shown) << " more";

        return text;
    }

    /** Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
        no surrogates, nothing above U+10FFFF. */
    inline bool isWellFormedUtf8 (const juce::uint8* p) noexcept
    {
        while (*p != 0)
        {
            const auto lead = *p++;

            if (lead < 0x80)
                continue;

            int extra = 0;
            juce::uint32 point = 0, lowest = 0;

            if ((lead & 0xe0) == 0xc0)      { extra = 1; point = lead & 0x1f; lowest = 0x80; }
            else if ((lead & 0xf0) == 0xe0) { extra = 2; point = lead & 0x0f; lowest = 0x800; }
            else if ((lead & 0xf8) == 0xf0) { extra = 3; point = lead & 0x07; lowest = 0x10000; }
            else return false;

            for (int i = 0; i < extra; ++i, ++p)
            {
                if ((*p & 0xc0) != 0x80)
                    return false; // the terminating zero fails here too

                point = (point << 6) | (*p & 0x3f);
            }

            if (point < lowest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
                return false;
        }

        return true;
    }

    inline bool isControlCharacter (juce::uint8 c) noexcept { return c < 0x20 || c == 0x7f; }

    /** Whether the NUL-terminated bytes hold a control character (0x01 to 0x1f, 0x7f). */
    inline bool hasControlCharacter (const char* bytes) noexcept
    {
        for (auto* p = reinterpret_cast<const juce::uint8*> (bytes); *p != 0; ++p)
            if (isControlCharacter (*p))
                return true;

        return false;
    }

    /** The NUL-terminated bytes as text for a report: control characters, and every byte
        above 127 when the bytes are not UTF-8, written as \xNN. */
    inline juce::String describeBytes (const char* bytes)
    {
        const auto* p = reinterpret_cast<const juce::uint8*> (bytes);
        const bool utf8 = isWellFormedUtf8 (p);
        juce::MemoryOutputStream text;

        for (; *p != 0; ++p)
        {
            if (isControlCharacter (*p) || (*p >= 0x80 && ! utf8))
                text << "\\x" << juce::String::toHexString (static_cast<int> (*p)).paddedLeft ('0', 2);
            else
                text.writeByte (static_cast<char> (*p));
        }

        return text.toUTF8();
    }

    inline bool isFiniteNumber (const juce::var& value)
    {
        if (value.isInt() || value.isInt64() || value.isBool())
            return true;

        return (value.isDouble() || value.isString()) && std::isfinite (static_cast<double> (value));
    }
}
