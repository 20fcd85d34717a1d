#include "ProjectFormat.h"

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
    if (auto* block = value.getBinaryData())
        return juce::Base64::toBase64 (block->getData(), block->getSize());

    return value.toString();
}

juce::var varFromText (int typeCode, const juce::String& text)
{
    switch (typeCode)
    {
        case boolVar:   return text.getIntValue() != 0;
        case doubleVar: return text.getDoubleValue();
        case intVar:    return text.getIntValue();
        case int64Var:  return text.getLargeIntValue();
        case stringVar: return text;

        case binaryVar:
        {
            juce::MemoryOutputStream decoded;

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

} // namespace ProjectFormat
