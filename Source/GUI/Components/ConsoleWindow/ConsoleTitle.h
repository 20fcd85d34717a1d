#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The title row of a console section: white text on the section's colour, half a cell
    high. Stands in for the property rows' title row until those exist. */
class ConsoleTitle : public juce::Label
{
public:
    ConsoleTitle (const juce::String& title, juce::Colour colour, int cellSize);
};
