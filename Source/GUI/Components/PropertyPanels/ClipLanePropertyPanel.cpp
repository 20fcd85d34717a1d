#include "ClipLanePropertyPanel.h"

#include "PropertyComponents/PickAddressPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TimelineLanes/ClipLane.h"
#include "Program/Threading/ThreadChecks.h"

void ClipLanePropertyPanel::setClipLane (ClipLane* l)
{
    bindTo (l);
}

void ClipLanePropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* l = static_cast<ClipLane*> (&object);   // shown only through the setter
    addTitle (rows, "Clip Lane", c);
    addNameRow (rows, *l, "Name", c, true);
    rows.add (std::make_unique<PickAddressPropertyComponent> ("Address", l, controller).release());
    addPathRow (rows, *l, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, l, l->getDescriptionValue(), true).release());
}
