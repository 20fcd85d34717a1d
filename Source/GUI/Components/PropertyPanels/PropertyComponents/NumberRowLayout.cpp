/*
 * Looks up the cell size and builds number fields with one fixed set of options, so rows that use
 * makeField look and drag alike; the caller owns the field it gets.
 */
#include "NumberRowLayout.h"

#include "GUI/CellSize.h"
#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

int NumberRowLayout::cellOf (const Controller* controller)
{
    return cellSizeOf (controller);
}

std::unique_ptr<ValueComponent> NumberRowLayout::makeField (Controller* controller, juce::Value* shared)
{
    return std::make_unique<ValueComponent> (controller, ValueChanger::horizontal, ValueComponent::horizontalBar,
                                             ValueComponent::outlineOnly, 1, shared, 0, juce::Colour (XandrelColours::red));
}
