#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The editable label inside the text rows: edited on a single or double click, a lost
    focus keeps the edit, a transparent background and a 3-pixel border. The editor takes
    at most the character limit; a multi-line one wraps and takes return as a new line.
    A committed edit calls onCommit. Message thread. */
class PropertyLabel : public juce::Label
{
public:
    /** editorFontHeight 0 keeps the label's own font in the editor. */
    PropertyLabel (int characterLimit, bool multiLine, float editorFontHeight);
    ~PropertyLabel() override;

    std::function<void()> onCommit;

protected:
    juce::TextEditor* createEditorComponent() override;
    void textWasEdited() override;

private:
    int characterLimit;
    bool multiLine;
    float editorFontHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PropertyLabel)
};
