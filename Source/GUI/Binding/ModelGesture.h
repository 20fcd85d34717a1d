#pragma once

#include <juce_data_structures/juce_data_structures.h>

class Controller;

/** A gesture that a row writes live into a model Value, filed at its end as one undo step
    on that Value (not on a field of the row, which a rebuilt panel no longer has). */
class ModelGesture
{
public:
    ModelGesture (Controller& controller, juce::Value& modelValue);

    /** Before each live write: the first one of a gesture remembers where it started. */
    void aboutToWrite();
    /** At the end of the gesture: one step from its start to the Value now. Answers true. */
    bool file();

private:
    Controller& controller;
    juce::Value& model;
    juce::var start;
    bool open = false;
};
