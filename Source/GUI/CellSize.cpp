/*
 * Both functions read the settings through the controller, testing each pointer before use, so a
 * view can ask before either exists and still get a fallback.
 */
#include "CellSize.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

int cellSizeOf (const Controller* controller)
{
    const auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    return settings != nullptr ? settings->getCellSize() : 50;
}

bool touchSwitchOn (const Controller* controller)
{
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    return settings != nullptr && static_cast<bool> (settings->getMouseTouchSwitchValue().getValue());
}
