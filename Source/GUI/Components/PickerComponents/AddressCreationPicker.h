#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Controller;

/** "Create Address": one button per kind of top-level address; each adds a new address of
    its kind as one undo step and ends the dialog with PickerDialog::applied. Made once by
    its caller and shown again; it keeps nothing between showings. Message thread. */
class AddressCreationPicker : public juce::Component,
                              private juce::Button::Listener
{
public:
    explicit AddressCreationPicker (Controller* controller);
    ~AddressCreationPicker() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The buttons in order: "OSC Root Address", "OSC Query Address", "MIDI Address",
        "DMX Root Address". */
    juce::TextButton& getButton (int index) { return buttons[static_cast<size_t> (index)]; }
    static constexpr int numButtons = 4;

    /** The AddAddress kind a button makes (1 OSC root, 5 OSCQuery, 2 MIDI, 6 DMX root). */
    static int addressKindOf (int buttonIndex);

private:
    void buttonClicked (juce::Button* button) override;

    std::array<juce::TextButton, numButtons> buttons;
    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddressCreationPicker)
};
