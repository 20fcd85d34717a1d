/*
 * Sets itemWidth to twice the settings' tree width, if settings exist.
 */
#include "LTBase.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

LTBase::LTBase (Controller* c) : EditTreeBase (c)
{
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = 2 * settings->getTreeWidth();
}
