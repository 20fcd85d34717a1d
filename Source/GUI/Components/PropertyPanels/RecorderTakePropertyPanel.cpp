/*
 * Lists a recorder take's name, three times, path and description. setRecorderTake hands the take
 * to the base, which calls addRows back under the model lock.
 */
#include "RecorderTakePropertyPanel.h"

#include "PropertyComponents/IntegerTextPropertyComponent.h"
#include "PropertyComponents/TextUndoablePropertyComponent.h"

#include "Model/MappingEntities/RecorderTake.h"
#include "Program/Threading/ThreadChecks.h"

#include <limits>

void RecorderTakePropertyPanel::setRecorderTake (RecorderTake* newTake)
{
    // A null take removes the rows and leaves the panel bound to nothing.
    bindTo (newTake);
}

void RecorderTakePropertyPanel::addRows (Rows& rows, Comp::Component& object, int c)
{
    auto* t = static_cast<RecorderTake*> (&object);   // shown only through the setter
    addTitle (rows, "Take", c);
    addNameRow (rows, *t, "Name", c, true);
    // Gives the three time rows one shared range, from 0 to the largest 64-bit integer.
    auto milliseconds = [this] (juce::Value& value, const char* name)
    {
        return std::make_unique<IntegerTextPropertyComponent> (value, name, 0, std::numeric_limits<juce::int64>::max(),
                                                               controller);
    };
    addRow (rows, milliseconds (t->getStartValue(), "Start (ms)"), c);
    addRow (rows, milliseconds (t->getCurrentValue(), "Current (ms)"), c);
    addRow (rows, milliseconds (t->getEndValue(), "End (ms)"), c);
    addPathRow (rows, *t, 2 * c, 2 * c);
    // Goes straight into the array without addRow, because createTextRow has already set the
    // height.
    rows.add (createTextRow ("Description", 2 * c, t, t->getDescriptionValue(), true).release());
}
