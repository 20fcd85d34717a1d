#include "IconButton.h"

IconButton::IconButton (GuiFactory*, const juce::String& name)
    : juce::DrawableButton (name, juce::DrawableButton::ImageOnButtonBackground)
{
}

IconButton::~IconButton() = default;
