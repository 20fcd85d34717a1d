#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class ClipLane;
class TtsEditingLane;

/** Takes a type-tag-string editing lane out of its clip lane; undo puts it back at its
    former position. */
class DeleteTtsEditingLane final : public UndoableOperation
{
public:
    DeleteTtsEditingLane (Controller* controller, TtsEditingLane* lane);
    ~DeleteTtsEditingLane() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<TtsEditingLane> lane;
    juce::WeakReference<ClipLane> clipLane;
    std::unique_ptr<TtsEditingLane> held;
    int index = -1;
};
