/*
 * Shows a type-tag string as a title, a name row and a description row of twice the cell size, all
 * built from the object that setTypeTagString binds.
 */
#include "TypeTagStringPropertyPanel.h"

#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/TypeTagString.h"
#include "Program/Threading/ThreadChecks.h"

void TypeTagStringPropertyPanel::setTypeTagString (TypeTagString* tts)
{
    bindTo (tts);
}

void TypeTagStringPropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* tts = static_cast<TypeTagString*> (&object);   // shown only through the setter
    addTitle (rows, "Type Tag String", c);
    addNameRow (rows, *tts, "Name", c, true);
    rows.add (createTextRow ("Description", 2 * c, tts, tts->getDescriptionValue(), true).release());
}
