#include "UserPrompts.h"

#include "DocumentOwner.h"

juce::FileBasedDocument::SaveResult UserPrompts::saveIfNeeded (juce::FileBasedDocument& document)
{
    if (! document.hasChangedSinceSaved())
        return juce::FileBasedDocument::savedOk;

    const auto answer = askToSaveChanges (DocumentOwner::getTitleOf (document.getFile()));

    if (answer == SaveAnswer::discard)
        return juce::FileBasedDocument::savedOk;

    if (answer != SaveAnswer::save)
        return juce::FileBasedDocument::userCancelledSave;

    // The file chooser is this seam's, as for the Save command.
    auto file = document.getFile();

    if (file == juce::File())
        file = chooseFileToSave ("Save QEL project", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                 "*.qel");

    if (file == juce::File())
        return juce::FileBasedDocument::userCancelledSave;

    const auto result = document.saveAs (file, false, false, false);

    if (result != juce::FileBasedDocument::savedOk)
        showWarning ("The project could not be saved to " + file.getFullPathName() + ".");

    return result;
}

UserPrompts::SaveAnswer UserPrompts::askToSaveChanges (const juce::String& documentTitle)
{
    switch (juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::QuestionIcon, "Closing document...",
                                                   "Do you want to save the changes to \"" + documentTitle + "\"?",
                                                   "Save", "Discard changes", "Cancel", nullptr, nullptr))
    {
        case 1:  return SaveAnswer::save;
        case 2:  return SaveAnswer::discard;
        default: return SaveAnswer::cancel;
    }
}

bool UserPrompts::confirmReset()
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::NoIcon, "Reset",
                                               "Resetting will irrevocably delete the entire current project! Are you sure?",
                                               "Reset", {}, nullptr, nullptr);
}

juce::File UserPrompts::chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    juce::FileChooser chooser (title, start, patterns);
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File UserPrompts::chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns)
{
    juce::FileChooser chooser (title, start, patterns);
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}

void UserPrompts::showWarning (const juce::String& message)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, "Warning", message);
}
