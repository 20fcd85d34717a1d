#include "FileWindow.h"

#include "MainComponent.h"

FileWindow::FileWindow (Controller* c, GuiFactory* f, MainComponent* main)
    : PlaceholderPanel ("File", c, f), mainComponent (main)
{
}

void FileWindow::showCurrentFile()
{
    shownFile = mainComponent != nullptr ? mainComponent->getFile().getFileName() : juce::String();
    repaint();
}

void FileWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    PlaceholderPanel::paint (g);

    if (shownFile.isNotEmpty())
    {
        g.setColour (juce::Colours::lightgrey);
        g.setFont (juce::Font (15.0f, juce::Font::plain));
        g.drawText (shownFile, getLocalBounds().withTrimmedTop (40), juce::Justification::centred);
    }
}
