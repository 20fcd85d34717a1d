#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Recorder;
class RecorderTake;

/** Takes a take out of its recorder and holds it; undo puts it back at its former
    position and makes current again the take that was current when the command was made. */
class DeleteRecorderTake final : public UndoableOperation
{
public:
    DeleteRecorderTake (Controller* controller, Recorder* recorder, RecorderTake* take);
    ~DeleteRecorderTake() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<Recorder> recorder;
    juce::WeakReference<RecorderTake> take, formerCurrent;
    std::unique_ptr<RecorderTake> held;
    int index = -1;
};
