/*
 * Connects an editable label to a model Value without letting the label write to it. The label's
 * text shares its source with own, a separate copy; the watch carries model changes into the
 * label, and a commit is handed to the derived class's commitText. That method either writes the
 * model or calls showModelText or refuseText to undo the typing.
 */
#include "LabelPropertyComponent.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

LabelPropertyComponent::LabelPropertyComponent (juce::Value& modelValue, const juce::String& name, int preferredHeight,
                                                int characterLimit, bool multiLine, float editorFontHeight,
                                                Controller* c, bool followsModel)
    : juce::PropertyComponent (name, preferredHeight),
      controller (c),
      label (characterLimit, multiLine, editorFontHeight),
      watch (*c, [this] { followModel(); }),
      model (modelValue)
{
    // Without a watch followModel is not called, so the row keeps its text until something sets
    // it.
    if (followsModel)
        watch.watch (modelValue);

    // Assigning the var copies the content and not the source, which keeps typing away from the
    // model.
    own = model.getValue();
    label.getTextValue().referTo (own);
    // The virtual call waits inside the lambda until a commit, when the derived class is fully
    // built.
    label.onCommit = [this] { commitText(); };
    addAndMakeVisible (label);
}

LabelPropertyComponent::~LabelPropertyComponent() = default;

void LabelPropertyComponent::refresh()
{
    // Reads own and not model, so a refresh does not overwrite the text of a row that does not
    // follow the model.
    label.setText (own.toString(), juce::dontSendNotification);
}

void LabelPropertyComponent::resized()
{
    label.setBounds (getLookAndFeel().getPropertyComponentContentPosition (*this));
}

void LabelPropertyComponent::setText (const juce::String& text)
{
    label.setText (text, juce::sendNotification);
}

juce::String LabelPropertyComponent::getText() const
{
    return label.getText();
}

void LabelPropertyComponent::showModelText()
{
    label.setText (model.toString(), juce::sendNotification);
}

void LabelPropertyComponent::refuseText (const juce::String& expected)
{
    const auto rowName = getName().trim().trimCharactersAtEnd (":").trim();
    // The message must be built before showModelText replaces the refused text in the label.
    controller->postConsoleEntry (1, rowName + " takes " + expected + ": \"" + label.getText()
                                         + "\" was not stored");
    showModelText();
}

void LabelPropertyComponent::followModel()
{
    QEL_ASSERT_MESSAGE_THREAD();
    label.setText (model.toString(), juce::dontSendNotification);
}
