#pragma once

#include <juce_core/juce_core.h>

/** Opens a document (the manual) in the system's viewer. The path is handed over as a file
    URL, never through a shell. */
class DocumentLauncher
{
public:
    virtual ~DocumentLauncher() = default;

    /** False when the file is missing or no viewer took it. */
    virtual bool open (const juce::File& file);
};
