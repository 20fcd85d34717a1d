/*
 * Shows a model text in a tall multi-line label and undoes a commit by putting the model's text
 * back.
 */
#include "NonEditablePropertyComponent.h"

#include "Patterns/Composite/Component.h"

NonEditablePropertyComponent::NonEditablePropertyComponent (juce::Value& modelValue, const juce::String& name,
                                                            int characterLimit, int, Controller* c,
                                                            Comp::Component* ownerComponent)
    : LabelPropertyComponent (modelValue, name, 120, characterLimit, true, 0.0f, c),
      owner (ownerComponent)
{
    label.setJustificationType (juce::Justification::topLeft);
}

NonEditablePropertyComponent::~NonEditablePropertyComponent() = default;

void NonEditablePropertyComponent::commitText()
{
    // The typed text is already in own, which shares the label's source, so the text to restore
    // has to come from model.
    label.setText (model.toString(), juce::dontSendNotification);
}
