/*
 * Gives the items of the instance tree a common width of four cells and lets them leave their view
 * states, children first.
 */
#include "Controller_AI_TV_Item.h"

#include "GUI/CellSize.h"

Controller_AI_TV_Item::Controller_AI_TV_Item (Controller* c) : EditTreeBase (c)
{
    itemWidth = 4 * cellSizeOf (c);
}

Controller_AI_TV_Item::~Controller_AI_TV_Item() = default;

void Controller_AI_TV_Item::addInstanceItem (AddressInstance*, ControllerME*, int) {}

void Controller_AI_TV_Item::detachVCO()
{
    for (int i = 0; i < getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<Controller_AI_TV_Item*> (getSubItem (i)))
            child->detachVCO();

    // Only the notices stop; vco keeps pointing to the state.
    if (auto* v = vco.get())
        v->removeListener (this);
}
