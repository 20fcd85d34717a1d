/*
 * Puts the shell's questions to the user as modal dialogs, so a caller has the answer as soon as
 * the method returns.
 */
#include "UserPrompts.h"

juce::FileBasedDocument::SaveResult UserPrompts::saveIfNeeded (juce::FileBasedDocument& document)
{
    return document.saveIfNeededAndUserAgrees();
}

bool UserPrompts::confirmReset()
{
    // With no callback given, the box runs modally and returns the answer itself.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, "Reset",
                                               "Resetting will irrevocably delete the entire current project! Are you sure?",
                                               "Reset", {}, nullptr, nullptr);
}

juce::File UserPrompts::chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    juce::FileChooser chooser (title, start, patterns);
    // Cancelling gives an empty File, which compares equal to juce::File().
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File UserPrompts::chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    juce::FileChooser chooser (title, start, patterns);
    // The true makes the dialog ask before an existing file is overwritten.
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}

void UserPrompts::showWarning (const juce::String& message)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Warning", message);
}
