/*
 * Sets its colours and size once, at construction; the half cell is an integer division, so 25
 * gives 12.
 */
#include "ConsoleTitle.h"

ConsoleTitle::ConsoleTitle (const juce::String& title, juce::Colour colour, int cellSize)
    : juce::Label ({}, title)
{
    setColour (juce::Label::backgroundColourId, colour);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setInterceptsMouseClicks (false, false);
    setSize (100, cellSize / 2);
}
