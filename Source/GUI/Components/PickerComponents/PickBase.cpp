#include "PickBase.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "SettingsModel.h"

PickBase::PickBase (Controller* c) : controller (c) {}

int PickBase::getItemHeight() const
{
    return cellSizeOf (controller);
}
