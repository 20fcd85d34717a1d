/*
 * Sets a value and restores the earlier one on undo, running the callback after either step and
 * ignoring its answer.
 */
#include "ValueChangeMessage.h"

ValueChangeMessage::ValueChangeMessage (juce::Value* targetValue, const juce::var& value, Callback cb)
    : newValue (value), callback (std::move (cb))
{
    jassert (targetValue != nullptr && callback != nullptr);
    // Shares the caller's value source, so a write here reaches every Value that refers to it.
    target.referTo (*targetValue);
    oldValue = target.getValue();
}

bool ValueChangeMessage::perform()
{
    target.setValue (newValue);

    if (callback != nullptr)
        callback();

    return true;
}

bool ValueChangeMessage::undo()
{
    target.setValue (oldValue);

    if (callback != nullptr)
        callback();

    return true;
}

void ValueChangeMessage::setUndoValue (const juce::var& value)
{
    oldValue = value;
}
