/*
 * Turns the text typed into an address part and stores it in the model. The text is first cleaned
 * by addressToName, and only a part that is neither empty nor equal to the current one becomes an
 * edit.
 */
#include "FragmentPropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

#include "Program/ModelChecker.h"

FragmentPropertyComponent::FragmentPropertyComponent (juce::Value& modelValue, const juce::String& name, int,
                                                      Controller* c)
    : LabelPropertyComponent (modelValue, name, 25, 100, false, 0.0f, c)
{
}

FragmentPropertyComponent::~FragmentPropertyComponent() = default;

void FragmentPropertyComponent::commitText()
{
    const auto part = ModelChecker::addressToName (own.toString());

    if (part.isEmpty())
    {
        // An empty part would make "//" in every address below it.
        showModelText();
        return;
    }

    // Compared after the cleaning, so text that differs only in what addressToName removes makes
    // no undo step.
    if (part == model.toString())
        return;

    // Shows the cleaned part in place of what was typed, so that label and model agree.
    if (label.getText() != part)
        label.setText (part, juce::sendNotification);

    RowEdit::perform (*controller, model, part);
}
