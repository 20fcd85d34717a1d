#include "NumberRowLayout.h"

#include "GUI/XandrelColours.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

int NumberRowLayout::cellOf (const Controller* controller)
{
    const auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    return settings != nullptr ? settings->getCellSize() : 50;
}

std::unique_ptr<ValueComponent> NumberRowLayout::makeField (Controller* controller, juce::Value* shared)
{
    return std::make_unique<ValueComponent> (controller, ValueChanger::horizontal, ValueComponent::horizontalBar,
                                             ValueComponent::outlineOnly, 1, shared, 0, juce::Colour (XandrelColours::red));
}
