#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A labelled icon button of the main window's top bar: a drawable button with a label
    over it (the label lets clicks through). The GUI factory gives it its images
    (GuiFactory::createIconButton); while the button is on, a small black dot marks it. */
class XandrelButton : public juce::Component,
                      private juce::Button::Listener
{
public:
    XandrelButton (const juce::String& name, juce::DrawableButton::ButtonStyle style, const juce::Font& labelFont);
    ~XandrelButton() override;

    /** Pixels the label keeps free on the side away from it. */
    void setLabelInset (int inset) noexcept { labelInset = inset; }
    /** 0 label on the left, 1 on the right, other: the label is not placed. */
    void setLabelSide (int side) noexcept   { labelSide = side; }
    /** Horizontal offset of the on-dot. */
    void setIndicatorX (int x) noexcept     { indicatorX = x; }

    juce::DrawableButton& getButton() noexcept { return button; }
    juce::Label& getLabel() noexcept           { return label; }

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override      { repaint(); }
    void buttonStateChanged (juce::Button*) override { repaint(); }

    juce::Label label;
    juce::DrawableButton button;
    int labelInset = 0, labelSide = 0, indicatorX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XandrelButton)
};
