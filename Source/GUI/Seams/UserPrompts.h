#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** Every question the shell asks the user, behind one seam: the framework's dialogs here,
    a double that answers at once in tests. Message thread. */
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;

    /** Saves the document when it has unsaved changes and the user agrees; savedOk also when
        nothing was unsaved or the user discarded the changes. */
    virtual juce::FileBasedDocument::SaveResult saveIfNeeded (juce::FileBasedDocument& document);

    /** The "Reset" question; true when the user confirms. */
    virtual bool confirmReset();

    /** A file to open or to save to, or none when the user cancels. */
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& start, const juce::String& patterns);
    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns);

    /** The "Warning" box with one OK button. */
    virtual void showWarning (const juce::String& message);
};
