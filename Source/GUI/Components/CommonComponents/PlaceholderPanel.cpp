#include "PlaceholderPanel.h"

#include "GUI/XandrelColours.h"

PlaceholderPanel::PlaceholderPanel (const juce::String& panelName, Controller* c, GuiFactory* f)
    : juce::Component (panelName), controller (c), guiFactory (f)
{
}

void PlaceholderPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (XandrelColours::background));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    g.setColour (juce::Colours::grey);
    g.setFont (juce::Font (15.0f, juce::Font::plain));
    g.drawText (getName(), getLocalBounds(), juce::Justification::centred);
}
