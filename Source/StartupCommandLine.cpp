/*
 * Turns the command line into a start mode and a document path, then judges on request whether
 * that path may be opened, with whyNotOpened() as the one place that judges.
 */
#include "StartupCommandLine.h"

StartupCommandLine StartupCommandLine::parse (const juce::String& commandLine, const juce::File& workingFolder)
{
    StartupCommandLine result;

    if (commandLine.contains ("--run-tests-and-quit"))
        result.mode = Mode::runChecksAndQuit;
    else if (commandLine.contains ("--run-tests"))
        result.mode = Mode::runChecksThenWindow;

    if (result.mode == Mode::window)
        if (const auto path = commandLine.removeCharacters ("\"").trim(); path.isNotEmpty())
            result.documentPath = workingFolder.getChildFile (path);

    return result;
}

juce::File StartupCommandLine::getDocumentToOpen() const
{
    return whyNotOpened().isEmpty() ? documentPath : juce::File();
}

juce::String StartupCommandLine::whyNotOpened() const
{
    if (documentPath == juce::File())
        return {};

    juce::String reason;

    // The first reason found wins: a missing "song.txt" is reported for its extension. The folder
    // test precedes the last one, because existsAsFile() is false for a folder too and would call
    // it missing.
    if (! documentPath.hasFileExtension (".qel"))
        reason = "it does not end in \".qel\"";
    else if (documentPath.isDirectory())
        reason = "it is a folder";
    else if (! documentPath.existsAsFile())
        reason = "it does not exist";

    return reason.isEmpty() ? juce::String()
                            : "The start-up file \"" + documentPath.getFullPathName() + "\" was not opened: " + reason;
}
