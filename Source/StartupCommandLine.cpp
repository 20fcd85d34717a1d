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
    if (documentPath == juce::File() || ! documentPath.hasFileExtension (".qel") || ! documentPath.existsAsFile())
        return {};

    return documentPath;
}
