#include "RecorderTakePropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/RecorderTake.h"
#include "Program/Threading/ThreadChecks.h"

void RecorderTakePropertyPanel::setRecorderTake (RecorderTake* newTake)
{
    bindTo (newTake);
}

void RecorderTakePropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* t = static_cast<RecorderTake*> (&object);   // shown only through the setter
    addTitle (rows, "Take", c);
    addNameRow (rows, *t, "Name", c, true);
    rows.add (createTextRow ("Start (ms)", c, t, t->getStartValue(), false).release());
    rows.add (createTextRow ("Current (ms)", c, t, t->getCurrentValue(), false).release());
    rows.add (createTextRow ("End (ms)", c, t, t->getEndValue(), false).release());
    addPathRow (rows, *t, 2 * c, 2 * c);
    rows.add (createTextRow ("Description", 2 * c, t, t->getDescriptionValue(), true).release());
}
