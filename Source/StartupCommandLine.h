#pragma once

#include <juce_core/juce_core.h>

/** What the program's command line asks of the start-up. A switch counts wherever its text
    occurs (inside a longer word too); "--run-tests-and-quit" is looked for first, since it
    contains "--run-tests". Without either switch, the whole line with its double quotes
    removed names the start-up document, made absolute against the working folder. */
struct StartupCommandLine
{
    enum class Mode
    {
        window,              ///< start normally
        runChecksThenWindow, ///< run the self-checks into the log, then start normally
        runChecksAndQuit     ///< run the self-checks to standard output and end: no window
    };

    static StartupCommandLine parse (const juce::String& commandLine, const juce::File& workingFolder);

    /** The start-up document when it is to be opened: its extension is ".qel" in any case
        and it is an existing file (not a folder); none otherwise. */
    juce::File getDocumentToOpen() const;

    /** Why a start-up document that was named is not opened, as the console's warning
        names it; empty when it opens or none was named. */
    juce::String whyNotOpened() const;

    Mode mode = Mode::window;
    juce::File documentPath;   ///< none when a switch is given or the line is empty
};
