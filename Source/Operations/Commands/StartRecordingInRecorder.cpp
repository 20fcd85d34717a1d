/*
 * The first perform creates the take, gives it to the recorder and keeps a weak reference; undo
 * moves ownership into held, and the next perform moves it back.
 */
#include "StartRecordingInRecorder.h"
#include "../../Model/MappingEntities/Recorder.h"

StartRecordingInRecorder::StartRecordingInRecorder (Controller* c, Recorder* r)
    : UndoableOperation (c), recorder (r)
{
    setFunctions ([this] { return start(); }, [this] { return takeBack(); });
}

StartRecordingInRecorder::~StartRecordingInRecorder() = default;

RecorderTake* StartRecordingInRecorder::getTake() const { return take.get(); }

bool StartRecordingInRecorder::start()
{
    auto* r = recorder.get();

    if (r == nullptr)
        return true;

    // While the first take lives, a redo ends in this branch, so startRecording is not called a
    // second time.
    if (take != nullptr)
    {
        if (held != nullptr)
        {
            r->addTake (held.release());
            r->setCurrentTake (take.get());
        }

        return true;
    }

    auto made = std::make_unique<RecorderTake> ("Take", getController(), true);
    // Set before the release below, which leaves made null.
    take = made.get();
    r->addTake (made.release());
    r->setCurrentTake (take.get());
    r->startRecording();
    return true;
}

bool StartRecordingInRecorder::takeBack()
{
    auto* r = recorder.get();
    auto* t = take.get();

    // Only a take that is in the recorder is taken out, and held once.
    if (r == nullptr || t == nullptr || held != nullptr || t->getParent() == nullptr
        || t->getParent()->indexOfChild (t) < 0)
        return true;

    // The take must survive its removal, because held becomes its owner on the next line.
    r->removeTake (t);
    held.reset (t);
    return true;
}
