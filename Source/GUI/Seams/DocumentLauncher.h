#pragma once

#include <juce_core/juce_core.h>

/** Opens a document (the manual) in the system's viewer. On Linux the file's URL goes to
    "xdg-open" as its argument, never through a shell, so no character of the path is
    interpreted. */
class DocumentLauncher
{
public:
    virtual ~DocumentLauncher() = default;

    /** False when the file is missing or no viewer could be started. */
    virtual bool open (const juce::File& file);

    /** Where the user manual lies. */
    virtual juce::File getManualFile() const { return getDefaultManualFile(); }

    /** "Qel - Manual.pdf" beside the program. */
    static juce::File getDefaultManualFile();
};
