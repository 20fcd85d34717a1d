#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class ClipLane;
class KeyframeBase;

/** Ends the recording of a clip lane and fits the recorded clip among the lane's other
    clips: clips it covers go, a clip it falls inside is split, clips it overlaps are
    trimmed (each an undoable edit of its own, in the same step). Only the first perform
    stops the recording; undo takes back the fitting and leaves the recording stopped. */
class StopRecording final : public UndoableOperation
{
public:
    StopRecording (Controller* controller, ClipLane* lane);
    ~StopRecording() override;

private:
    bool stop();

    juce::WeakReference<ClipLane> clipLane;
    juce::WeakReference<KeyframeBase> recorded;
    bool stopped = false;
};
