#pragma once

#include <juce_core/juce_core.h>

// The bytes of the program's icon archive and logo, as the build made them.
namespace qel::test
{
inline juce::MemoryBlock loadResource (const char* path)
{
    juce::MemoryBlock bytes;
    juce::File (path).loadFileAsData (bytes);
    return bytes;
}

inline const juce::MemoryBlock& iconArchiveBytes()
{
    static const juce::MemoryBlock bytes = loadResource (QEL_ICON_ARCHIVE);
    return bytes;
}

inline const juce::MemoryBlock& logoBytes()
{
    static const juce::MemoryBlock bytes = loadResource (QEL_LOGO_PNG);
    return bytes;
}
} // namespace qel::test
