/*
 * Turns a run of live writes into one undo step: going from 2 through 5 to 8 files 2 to 8, while
 * ending back at 2 files nothing.
 */
#include "ModelGesture.h"

#include "RowEdit.h"

ModelGesture::ModelGesture (Controller& c, juce::Value& modelValue) : controller (c), model (modelValue) {}

void ModelGesture::aboutToWrite()
{
    if (! open)
        start = model.getValue();

    open = true;
}

bool ModelGesture::file()
{
    if (open && model.getValue() != start)
        RowEdit::file (controller, model, start);

    open = false;
    return true;
}
