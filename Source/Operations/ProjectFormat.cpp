/*
 * Converts values to the texts that project files store, and back. Enumerated values go through
 * ordered keyword tables, and a juce::var is split into a type code and a value text that together
 * rebuild it, so both directions must agree on the codes. The reading functions report no errors:
 * text they cannot use gives a fallback, zero, false or void.
 */
#include "ProjectFormat.h"

#include <cmath>
#include <limits>

namespace ProjectFormat
{

juce::String wordFor (Words words, int value)
{
    for (const auto& w : words)
        if (w.value == value)
            return w.text;

    return {};
}

int valueFor (Words words, const juce::String& text, int fallback)
{
    // Compares the characters, case included: "key" does not match "Key" in laneChoiceWords and
    // gives fallback.
    for (const auto& w : words)
        if (text == w.text)
            return w.value;

    return fallback;
}

//==============================================================================
VarType varTypeOf (const juce::var& value)
{
    if (value.isVoid())       return voidVar;
    if (value.isBool())       return boolVar;
    if (value.isDouble())     return doubleVar;
    if (value.isInt())        return intVar;
    if (value.isInt64())      return int64Var;
    if (value.isString())     return stringVar;
    if (value.isBinaryData()) return binaryVar;
    return otherVar;
}

juce::String varText (const juce::var& value)
{
    // Blobs come first because varFromText decodes standard base64, while var::toString would
    // write a blob in juce's own encoding.
    if (auto* block = value.getBinaryData())
        return juce::Base64::toBase64 (block->getData(), block->getSize());

    return value.toString();
}

juce::var varFromText (int typeCode, const juce::String& text)
{
    switch (typeCode)
    {
        // Read as a number, so "2" gives true and "true" gives false, unlike in parseFlag.
        case boolVar:   return parseInt64 (text) != 0;
        case doubleVar: return parseDouble (text);
        case intVar:    return parseInt (text);
        case int64Var:  return parseInt64 (text);
        case stringVar: return text;

        case binaryVar:
        {
            juce::MemoryOutputStream decoded;

            // Text that is not base64 gives void, not a partly decoded blob.
            if (juce::Base64::convertFromBase64 (decoded, text))
                return decoded.getMemoryBlock();

            return {};
        }

        default:        return {};
    }
}

//==============================================================================
juce::String flagText (const juce::var& value)
{
    return static_cast<bool> (value) ? "1" : "0";
}

juce::String realText (double value)
{
    return juce::String (value);
}

juce::String trueFalseText (bool value)
{
    return value ? "true" : "false";
}

//==============================================================================
bool parseFlag (const juce::String& text)
{
    // Index 0 of an empty text is its terminator, so empty text reads false.
    const auto first = juce::CharacterFunctions::toLowerCase (text[0]);
    return first == '1' || first == 't' || first == 'y';
}

juce::int64 parseInt64 (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::uint64 magnitude = 0;

    for (; p.isDigit(); ++p)
    {
        const auto digit = static_cast<juce::uint64> (*p - '0');

        // Tested before multiplying, so magnitude cannot wrap. The ceiling is 2^63, the magnitude
        // of the lowest int64: after 922337203685477580 a digit 8 is still accepted, while a 9
        // sets the ceiling and ends the loop.
        if (magnitude > (static_cast<juce::uint64> (limit) + 1 - digit) / 10)
        {
            magnitude = static_cast<juce::uint64> (limit) + 1;
            break;
        }

        magnitude = magnitude * 10 + digit;
    }

    // 2^63 does not fit a positive int64 and cannot be negated as one, so the minimum is returned
    // directly.
    if (negative)
        return magnitude > static_cast<juce::uint64> (limit) ? std::numeric_limits<juce::int64>::min()
                                                              : -static_cast<juce::int64> (magnitude);

    return magnitude > static_cast<juce::uint64> (limit) ? limit : static_cast<juce::int64> (magnitude);
}

int parseInt (const juce::String& text)
{
    // "3000000000" gives 2147483647 instead of a wrapped negative number.
    return static_cast<int> (juce::jlimit<juce::int64> (std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max(),
                                                         parseInt64 (text)));
}

double parseDouble (const juce::String& text)
{
    const auto value = text.getDoubleValue();
    // "1e999" reads as infinity and so gives 0, where the integer readers would give their limit.
    return std::isfinite (value) ? value : 0.0;
}

} // namespace ProjectFormat
