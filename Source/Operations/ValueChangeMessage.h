#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The undoable setting of one juce::Value, followed by a callback. */
class ValueChangeMessage final : public juce::UndoableAction
{
public:
    using Callback = std::function<bool()>;

    ValueChangeMessage (juce::Value* target, const juce::var& newValue, Callback callback);

    bool perform() override;
    bool undo() override;

    /** Replaces the value that undo restores (a gesture that already changed the value live). */
    void setUndoValue (const juce::var& value);

private:
    juce::Value target;
    juce::var newValue;
    juce::var oldValue;
    Callback callback;
};
