#pragma once

#include <juce_data_structures/juce_data_structures.h>

class Controller;

/** How a row turns a user's edit into one undo step of its own: the pending operations
    committed, then a ValueChangeMessage on the model Value performed, under the model
    lock, and the document marked changed. Message thread. */
struct RowEdit
{
    /** Sets the model Value to newValue as one step. Nothing while an undo or redo runs. */
    static void perform (Controller& controller, juce::Value& modelValue, const juce::var& newValue);

    /** One step from undoValue to the Value's current value, which a gesture has already
        written live. */
    static void file (Controller& controller, juce::Value& modelValue, const juce::var& undoValue);
};
