#pragma once

#include "GUI/Binding/ModelValueWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** A flag row: a toggle button whose click sets the model flag as one undo step. The
    button follows model changes made anywhere (undo included) on the message thread. */
class BoolUndoablePropertyComponent : public juce::PropertyComponent,
                                      private juce::Button::Listener
{
public:
    BoolUndoablePropertyComponent (juce::Value& modelValue, const juce::String& name,
                                   const juce::String& buttonText, Controller* controller);
    ~BoolUndoablePropertyComponent() override;

    void paint (juce::Graphics& g) override;
    void refresh() override;

    bool getState() const;
    /** Shows the state and sets the model flag to it as one undo step. */
    void setState (bool newState);

    juce::ToggleButton& getButton() noexcept { return button; }

private:
    void buttonClicked (juce::Button*) override;
    void followModel();

    Controller* controller;
    juce::ToggleButton button;
    juce::String onText, offText;
    ModelValueWatch watch;
    juce::Value& model;

    JUCE_DECLARE_NON_COPYABLE (BoolUndoablePropertyComponent)
};
