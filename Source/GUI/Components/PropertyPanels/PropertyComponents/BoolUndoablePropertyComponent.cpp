/*
 * Ties a toggle button to a flag in the model, in both directions. A click goes through
 * buttonClicked to setState, which shows the new state and writes it with RowEdit::perform. A
 * change in the model comes back through the watch to followModel, which moves the button without
 * a notification, so it starts no new edit.
 */
#include "BoolUndoablePropertyComponent.h"

#include "GUI/Binding/RowEdit.h"

#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

// model is a reference obtained from watch, so watch has to stay declared before it in the class.
BoolUndoablePropertyComponent::BoolUndoablePropertyComponent (juce::Value& modelValue, const juce::String& name,
                                                              const juce::String& buttonText, Controller* c)
    : juce::PropertyComponent (name, 25),
      controller (c),
      onText (buttonText),
      offText (buttonText),
      watch (*c, [this] { followModel(); }),
      model (watch.watch (modelValue))
{
    addAndMakeVisible (button);
    // The button must not flip itself: buttonClicked sets the opposite of the state shown, and a
    // flip beforehand would cancel the click out.
    button.setClickingTogglesState (false);
    button.setToggleState (static_cast<bool> (model.getValue()), juce::dontSendNotification);
    button.setButtonText (buttonText);
    button.addListener (this);
}

BoolUndoablePropertyComponent::~BoolUndoablePropertyComponent()
{
    button.removeListener (this);
}

bool BoolUndoablePropertyComponent::getState() const
{
    return button.getToggleState();
}

void BoolUndoablePropertyComponent::setState (bool newState)
{
    // Shown before the edit, so when the model reports this same value followModel finds nothing
    // to change.
    button.setToggleState (newState, juce::dontSendNotification);
    RowEdit::perform (*controller, model, newState);
}

void BoolUndoablePropertyComponent::refresh()
{
    button.setToggleState (getState(), juce::dontSendNotification);
    button.setButtonText (getState() ? onText : offText);
}

void BoolUndoablePropertyComponent::buttonClicked (juce::Button*)
{
    setState (! getState());
}

void BoolUndoablePropertyComponent::followModel()
{
    QEL_ASSERT_MESSAGE_THREAD();
    const bool state = static_cast<bool> (model.getValue());

    if (state != button.getToggleState())
        button.setToggleState (state, juce::dontSendNotification);
}

void BoolUndoablePropertyComponent::paint (juce::Graphics& g)
{
    juce::PropertyComponent::paint (g);
    const auto area = button.getBounds();
    // Borrows the colours of JUCE's own boolean row, so a look and feel that sets those also
    // reaches this one.
    g.setColour (findColour (juce::BooleanPropertyComponent::backgroundColourId));
    g.fillRect (area);
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (area, 1);
}
