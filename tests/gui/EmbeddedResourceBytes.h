#pragma once

#include <BinaryData.h>
#include <juce_core/juce_core.h>

// The icon archive and the logo as the program embeds them.
namespace qel::test
{
inline const juce::MemoryBlock& iconArchiveBytes()
{
    static const juce::MemoryBlock bytes (BinaryData::Icons_zip, (size_t) BinaryData::Icons_zipSize);
    return bytes;
}

inline const juce::MemoryBlock& logoBytes()
{
    static const juce::MemoryBlock bytes (BinaryData::LogoForFilePage_png, (size_t) BinaryData::LogoForFilePage_pngSize);
    return bytes;
}
} // namespace qel::test
