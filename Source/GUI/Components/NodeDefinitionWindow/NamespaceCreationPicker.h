#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** The "New..." dialog of the namespace window: "OSC Namespace", "MIDI Namespace" and
    "DMX Namespace" each add one empty namespace of their kind (one undo step) and close
    the dialog. Message thread. */
class NamespaceCreationPicker : public juce::Component,
                                private juce::Button::Listener
{
public:
    explicit NamespaceCreationPicker (Controller* controller);
    ~NamespaceCreationPicker() override;

    void paint (juce::Graphics& g) override;

    juce::TextButton& getButton (int namespaceType);

private:
    void buttonClicked (juce::Button* button) override;

    juce::TextButton oscButton { "OSC Namespace" }, midiButton { "MIDI Namespace" }, dmxButton { "DMX Namespace" };
    Controller* controller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NamespaceCreationPicker)
};
