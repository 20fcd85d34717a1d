/*
 * Gives the bucket tree's items their shared tuple, width and cell height; the tuple is held
 * weakly, so getTuple gives null once it is gone.
 */
#include "EBT_Base.h"

#include "GUI/CellSize.h"
#include "Program/Controller.h"
#include "Model/MappingEntities/ExpanderTypaTagTuple.h"
#include "SettingsModel.h"

EBT_Base::EBT_Base (Controller* c, ExpanderTypaTagTuple* t)
    : EditTreeBase (c), tuple (t)
{
    if (auto* settings = c != nullptr ? c->getSettingsModel() : nullptr)
        itemWidth = 2 * settings->getTreeWidth();
}

EBT_Base::~EBT_Base() = default;

ExpanderTypaTagTuple* EBT_Base::getTuple() const
{
    return tuple.get();
}

int EBT_Base::getItemHeight() const
{
    return cellSizeOf (controller);
}
