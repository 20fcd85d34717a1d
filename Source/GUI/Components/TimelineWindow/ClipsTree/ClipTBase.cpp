/*
 * Sets the item width to twice the settings' tree width, if settings exist.
 */
#include "ClipTBase.h"

#include "Program/Controller.h"
#include "SettingsModel.h"

ClipTBase::ClipTBase (Controller* c, LaneChoice kind)
    : EditTreeBase (c), clipKind (kind)
{
    if (auto* settings = c->getSettingsModel())
        setItemWidth (2 * settings->getTreeWidth());
}
