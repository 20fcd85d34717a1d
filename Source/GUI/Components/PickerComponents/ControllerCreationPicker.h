#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Controller;
class GuiFactory;

/** "Create Controller": one big icon button per kind of mapping entity the user can make
    ("Matrix", "Router" and "Group" in the first row, "Global Editor" and "Recorder" in the
    second). Each adds a new entity of its kind as one undo step and ends the dialog with
    PickerDialog::applied. Made once by its caller and shown again; it keeps nothing
    between showings. Message thread. */
class ControllerCreationPicker : public juce::Component,
                                 private juce::Button::Listener
{
public:
    ControllerCreationPicker (Controller* controller, GuiFactory* factory);
    ~ControllerCreationPicker() override;

    void paint (juce::Graphics& g) override;

    static constexpr int numButtons = 5;

    /** The buttons in order: "Matrix", "Global Editor", "Router", "Recorder", "Group". */
    juce::DrawableButton& getButton (int index) { return *buttons[static_cast<size_t> (index)]; }
    /** The AddME kind a button makes (1 matrix, 2 controller, 5 router, 7 recorder, 6 group). */
    static int entityKindOf (int buttonIndex);
    /** The button's bounds for a cell size and a text-font height. */
    static juce::Rectangle<int> buttonBounds (int buttonIndex, int cell, int textHeight);

private:
    void buttonClicked (juce::Button* button) override;

    Controller* controller;
    std::array<std::unique_ptr<juce::DrawableButton>, numButtons> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerCreationPicker)
};
