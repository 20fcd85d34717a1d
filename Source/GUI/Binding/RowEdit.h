#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <optional>
#include <vector>

class Controller;

/** The one path from a user's edit to the model: the pending operations committed, then
    a ValueChangeMessage on each model Value performed as one undo step, under the model
    lock, and the document marked changed. Nothing is filed while an undo or redo runs.
    Message thread. */
struct RowEdit
{
    /** One Value's part of a step. A gesture that has already written the Value live gives
        the value undo restores. */
    struct Write
    {
        juce::Value& value;
        juce::var newValue;
        std::optional<juce::var> undoValue = std::nullopt;
    };

    /** Asked under the model lock just before the step: false leaves the model alone
        (the edited object has gone meanwhile). */
    using StillValid = std::function<bool()>;

    /** Sets the model Value to newValue as one step. Answers whether a step was made. */
    static bool perform (Controller& controller, juce::Value& modelValue, const juce::var& newValue,
                         const StillValid& stillValid = {});

    /** Sets several Values as one step: one undo restores them all. */
    static bool performAll (Controller& controller, const std::vector<Write>& writes,
                            const StillValid& stillValid = {});

    /** One step from undoValue to the Value's current value, which a gesture has already
        written live. */
    static void file (Controller& controller, juce::Value& modelValue, const juce::var& undoValue);

    /** An edit kept out of the history: the Value written under the model lock and the
        document marked changed, with no step. */
    static void writeWithoutStep (Controller& controller, juce::Value& modelValue, const juce::var& newValue);
};
