#pragma once

#include "GUI/Binding/ModelValueWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Labelled toggles side by side, each on its own model flag; a click that changes a
    flag is one undo step, a click during an undo or redo none. Buttons follow model
    changes on the message thread. */
class MultiBoolPropertyComponent : public juce::PropertyComponent,
                                   private juce::Button::Listener
{
public:
    MultiBoolPropertyComponent (juce::Array<juce::Value>& values, const juce::String& name,
                                const juce::StringArray& labels, Controller* controller);
    ~MultiBoolPropertyComponent() override;

    void resized() override;
    void refresh() override;

    juce::ToggleButton& getButton (int i) noexcept { return *buttons[i]; }
    juce::Label& getLabel (int i) noexcept         { return *labels[i]; }

private:
    void buttonClicked (juce::Button* button) override;

    Controller* controller;
    juce::OwnedArray<juce::ToggleButton> buttons;
    juce::OwnedArray<juce::Label> labels;
    ModelValueWatch watch;
    juce::Array<juce::Value*> values;

    JUCE_DECLARE_NON_COPYABLE (MultiBoolPropertyComponent)
};
