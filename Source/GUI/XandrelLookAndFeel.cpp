#include "XandrelLookAndFeel.h"

XandrelLookAndFeel::XandrelLookAndFeel (Controller* c, GuiFactory* f)
    : controller (c), guiFactory (f)
{
    setColour (juce::ResizableWindow::backgroundColourId, juce::Colour (0xff000000));
    setColour (juce::DocumentWindow::textColourId, juce::Colours::white);
}
