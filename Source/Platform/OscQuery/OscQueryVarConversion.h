#pragma once

#include "OscQueryValue.h"

#include <juce_core/juce_core.h>

namespace OscQuery
{
    /** The value as one juce::var: numbers as int or double, text as String, a char as a
        one-letter String, vectors and lists as arrays, an impulse or empty value as void. */
    juce::var toVar (const Value& value);

    /** The value as the argument values of a message: one entry per number of a float,
        int or vector, one bool, one String; a list gives one entry per element (numbers,
        bools and text as themselves, any other element void); an impulse, a char or an
        empty value give none. */
    juce::Array<juce::var> toMessageValues (const Value& value);

    /** The message type letters of a value type: "f", "i", "ff", "fff", "ffff", "I" for an
        impulse, "B" for a bool, "s"; empty for a list, a char or none. */
    juce::String toTypeLetters (ValueType type);
}
