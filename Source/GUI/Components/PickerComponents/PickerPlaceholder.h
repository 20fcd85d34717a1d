#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** A picker that is not built yet: it has its real size in cells and draws its name; its
    dialog closes with the escape key. */
class PickerPlaceholder : public juce::Component
{
public:
    PickerPlaceholder (const juce::String& pickerName, Controller* controller, int widthInCells, int heightInCells);

    void paint (juce::Graphics& g) override;

protected:
    Controller* controller;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickerPlaceholder)
};
