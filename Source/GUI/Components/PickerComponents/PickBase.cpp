#include "PickBase.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

PickBase::PickBase (Controller* c) : controller (c) {}

int PickBase::getItemHeight() const
{
    auto* settings = controller != nullptr ? controller->getSettingsModel() : nullptr;
    return settings != nullptr ? settings->getCellSize() : 50;
}
