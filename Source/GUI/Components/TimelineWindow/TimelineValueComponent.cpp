/*
 * Places the label of a small value editor within its cell and hides the whole component when the
 * text editor closes.
 */
#include "TimelineValueComponent.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

TimelineValueComponent::TimelineValueComponent (Controller* c, juce::Colour colour)
    : ValueComponent (c, ValueChanger::vertical, ValueComponent::horizontalBar, ValueComponent::outlineOnly, 0,
                      nullptr, 0, colour),
      controller (c),
      cellSize (cellSizeOf (c))
{
}

void TimelineValueComponent::resized()
{
    ValueComponent::resized();
    const auto* settings = controller->getSettingsModel();
    const int labelHeight = (int) (settings != nullptr ? settings->getLabelHeight() : 20.0f);
    // Overrides the base layout made above. A cell of 60 with labels 20 high puts the label at 60
    // - 40 + 5 = 25.
    getLabel().setBounds (0, cellSize - 2 * labelHeight + 5, getWidth(), labelHeight);
}

void TimelineValueComponent::editorHidden (juce::Label*, juce::TextEditor&)
{
    setVisible (false);
}
