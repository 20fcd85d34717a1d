#pragma once

#include <juce_core/juce_core.h>

// The bytes of the program's icon archive and logo, as the build made them.
namespace qel::test
{
inline const juce::MemoryBlock& iconArchiveBytes()
{
    static const juce::MemoryBlock bytes = []
    {
        juce::MemoryBlock b;
        juce::File (QEL_ICON_ARCHIVE).loadFileAsData (b);
        return b;
    }();
    return bytes;
}

inline const juce::MemoryBlock& logoBytes()
{
    static const juce::MemoryBlock bytes = []
    {
        juce::MemoryBlock b;
        juce::File (QEL_LOGO_PNG).loadFileAsData (b);
        return b;
    }();
    return bytes;
}
} // namespace qel::test
