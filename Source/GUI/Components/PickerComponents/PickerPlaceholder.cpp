/*
 * Stands in for a picker by taking up its size and drawing the component name given to the
 * constructor.
 */
#include "PickerPlaceholder.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

PickerPlaceholder::PickerPlaceholder (const juce::String& pickerName, Controller* c, int widthInCells,
                                      int heightInCells)
    : juce::Component (pickerName), controller (c)
{
    const auto cell = cellSizeOf (controller);
    // The size is fixed once from the current cell: 10 by 14 cells of 25 pixels give 250 by 350.
    setSize (widthInCells * cell, heightInCells * cell);
}

void PickerPlaceholder::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.setFont (juce::Font (14.0f, juce::Font::plain));
    g.drawText (getName(), getLocalBounds(), juce::Justification::centred);
}
