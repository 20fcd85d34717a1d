#pragma once

#include "GUI/XandrelColours.h"
#include "Program/ValueChanger.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;

/** Shows one value held by its ValueChanger as text, optionally with a knob or a bar, and
    edits it by typing (double-click), dragging, clicking and right-clicking; each finished
    gesture is one undo step.

    The changer's value may change on any thread: the changer then only triggers this
    widget's asynchronous update (the framework's queue), and the label, its colours and the
    repaint change in handleAsyncUpdate on the message thread. Everything else runs on the
    message thread. */
class ValueComponent : public juce::Component,
                       public juce::Label::Listener,
                       public juce::AsyncUpdater
{
public:
    enum Style { knob = 0, horizontalBar = 1, verticalBar = 2, horizontalBarCentredText = 3 };
    enum FrameStyle { filled = 0, outlineOnly = 1 };
    enum Highlight { none = 0, hover = 1, pressed = 2 };

    /** The drag style, the changer option and the shared Value go to the changer; without
        a shared Value the changer keeps its own. A bar colour brighter than 0.6 perceived
        brightness is darkened to that. */
    ValueComponent (Controller* controller, int dragStyle, int style, int frameStyle, int changerOption,
                    juce::Value* sharedValue, int unused, juce::Colour barColour);
    ~ValueComponent() override;

    ValueChanger& getValueChanger() noexcept { return changer; }

    void setBarHidden (int hidden);
    void hideOutline() { outlineShown = false; }
    void setHighlightState (int state);
    int getHighlightState() const noexcept { return highlight; }
    /** 0 when disabled, invisible or blocked by a modal component; else hover or pressed. */
    void updateHighlight (bool mouseOver, bool buttonDown);
    void updateLabelJustification();
    /** The text, colour, visibility and editability of the label for the changer's kind. */
    void updateLabelText();

    juce::Label& getLabel() noexcept { return label; }
    juce::Colour getBarColour() const noexcept { return barColour; }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    bool hitTest (int, int) override { return true; }
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void resized() override;

    void labelTextChanged (juce::Label* changedLabel) override;
    void editorShown (juce::Label*, juce::TextEditor&) override {}
    void editorHidden (juce::Label*, juce::TextEditor&) override {}

    void handleAsyncUpdate() override;

    /** The perceived brightness of a colour, 0..1. */
    static float perceivedBrightness (juce::Colour c);

private:
    bool canHighlight() const;
    void paintHorizontalBar (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue);
    void paintVerticalBar (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue);
    void paintKnob (juce::Graphics& g, double n, juce::Colour bar, juce::Colour out, bool drawValue);

    Controller* controller;
    ValueChanger changer;
    juce::Label label { "Value", "---" };
    int style, frameStyle;
    int highlight = none;
    bool barHidden = true;
    bool outlineShown = true;
    juce::Colour backgroundColour { XandrelColours::grey };
    juce::Colour outOfRangeColour { XandrelColours::yellow };
    juce::Colour barColour;
    float barThickness;

    JUCE_DECLARE_NON_COPYABLE (ValueComponent)
};
