/*
 * Sets up a label for in-place editing, configures each text editor it creates and reports edits
 * through onCommit.
 */
#include "PropertyLabel.h"

PropertyLabel::PropertyLabel (int limit, bool multi, float fontHeight)
    : characterLimit (limit), multiLine (multi), editorFontHeight (fontHeight)
{
    setEditable (true, true, false);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    setBorderSize (juce::BorderSize<int> (3));
}

PropertyLabel::~PropertyLabel() = default;

juce::TextEditor* PropertyLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    // Limits only the length; no set of allowed characters is given.
    editor->setInputRestrictions (characterLimit);

    if (editorFontHeight > 0.0f)
        editor->setFont (juce::Font (editorFontHeight, juce::Font::plain));

    if (multiLine)
    {
        editor->setMultiLine (true, true);
        // Return no longer ends the edit here, so a multi-line text is committed when the editor
        // loses focus.
        editor->setReturnKeyStartsNewLine (true);
    }

    return editor;
}

void PropertyLabel::textWasEdited()
{
    if (onCommit)
        onCommit();
}
