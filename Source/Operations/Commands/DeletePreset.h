#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class PresetBase;

/** Takes a preset out of the model's "States"; undo puts it back at its index.

    While the removal stands the command holds the preset, whichever way it was made, so
    that a removal dropped from the history frees it. A preset that is not in "States"
    (a node preset inside a controller preset's tuple) is left alone. */
class DeletePreset final : public UndoableOperation
{
public:
    DeletePreset (Controller* controller, PresetBase* preset, bool holdWhileDeleted);
    ~DeletePreset() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<PresetBase> preset;
    std::unique_ptr<PresetBase> held;
    int index = -1;
};
