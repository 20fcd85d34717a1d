#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** A square disclosure toggle of the cell size: a triangle pointing right (closed) or down
    (open), or one of a pair of texts. Only a real click toggles it: triggerClick does
    nothing. Message thread. */
class OpenCloseButton : public juce::Button
{
public:
    /** The triangle form. */
    explicit OpenCloseButton (Controller* controller);
    /** The text form. */
    OpenCloseButton (Controller* controller, const juce::String& openText, const juce::String& closedText);
    ~OpenCloseButton() override;

    bool hitTest (int, int) override { return true; }
    void resized() override {}
    void handleCommandMessage (int) override {}
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void paintText (juce::Graphics& g);
    void paintTriangle (juce::Graphics& g, bool highlighted, bool down);

    Controller* controller;
    juce::String openText, closedText;
    bool textsGiven;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpenCloseButton)
};
