/*
 * Puts a click-through label over a drawable button. The button's callbacks repaint the whole
 * component, so the dot follows the toggle state without a flag of its own.
 */
#include "XandrelButton.h"

#include "GUI/XandrelColours.h"

XandrelButton::XandrelButton (const juce::String& name, juce::DrawableButton::ButtonStyle style,
                              const juce::Font& labelFont)
    : juce::Component (name), label (name, name), button (name, style)
{
    label.setInterceptsMouseClicks (false, false);
    label.setFont (labelFont);
    addAndMakeVisible (button);
    addAndMakeVisible (label);
    button.addListener (this);
}

XandrelButton::~XandrelButton()
{
    button.removeListener (this);
}

// The dot is drawn after the children because the button covers the component and would hide
// anything drawn in paint().
void XandrelButton::paintOverChildren (juce::Graphics& g)
{
    if (! button.getToggleState())
        return;

    g.setColour (juce::Colour (XandrelColours::black));
    g.fillEllipse ((float) indicatorX + 3.0f, 3.0f, 5.0f, 5.0f);
}

void XandrelButton::resized()
{
    const auto w = getWidth(), h = getHeight();
    button.setBounds (1, 0, w, h);

    if (labelSide == 0)
        label.setBounds (1, 0, w - labelInset, h);
    else if (labelSide == 1)
        label.setBounds (labelInset, 0, w - labelInset, h);
}
