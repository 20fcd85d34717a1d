/*
 * Gives a tree item the settings' tree width, if there are settings.
 */
#include "PresetTVItemBase.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

PresetTVItemBase::PresetTVItemBase (Controller* c)
    : EditTreeBase (c)
{
    if (auto* settings = c->getSettingsModel())
        setItemWidth (settings->getTreeWidth());
}
