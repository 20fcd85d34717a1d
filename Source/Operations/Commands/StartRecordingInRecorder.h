#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Recorder;
class RecorderTake;

/** Makes a new take "Take" in a recorder, makes it current and starts recording into it.
    The take is made and the recording started on the first perform only; undo takes the
    take out and holds it (the recorder goes on recording), redo puts it back. */
class StartRecordingInRecorder final : public UndoableOperation
{
public:
    StartRecordingInRecorder (Controller* controller, Recorder* recorder);
    ~StartRecordingInRecorder() override;

    RecorderTake* getTake() const;

private:
    bool start();
    bool takeBack();

    juce::WeakReference<Recorder> recorder;
    juce::WeakReference<RecorderTake> take;
    std::unique_ptr<RecorderTake> held;
};
