#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class PresetBase;

/** Appends a tuple to a preset's "Tuples"; undo takes it out again. The command holds the
    tuple from construction until it is performed and again while it is undone. */
class AddPresetTuple final : public UndoableOperation
{
public:
    AddPresetTuple (Controller* controller, std::unique_ptr<PresetBase> tuple, PresetBase* preset);
    ~AddPresetTuple() override;

    PresetBase* getTuple() const;

private:
    bool add();
    bool remove();

    std::unique_ptr<PresetBase> held;
    juce::WeakReference<PresetBase> tuple, preset;
};
