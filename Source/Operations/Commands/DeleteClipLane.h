#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class ClipLane;

/** Takes a clip lane out of "RecordingLanes" and holds it; undo appends it again. */
class DeleteClipLane final : public UndoableOperation
{
public:
    DeleteClipLane (Controller* controller, ClipLane* lane);
    ~DeleteClipLane() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<ClipLane> lane;
    std::unique_ptr<ClipLane> held;
};
