/*
 * Turns clicks on four buttons into transport calls and, for recording, into one command per armed
 * lane. The action of a play or record click follows from what the transport reports, not from the
 * button's toggle; only the loop button's own toggle is read. Starting a recording switches the
 * transport first and the lanes second, while stopping one handles the lanes first. Both go
 * through performOnArmedLanes(), which holds the model lock while the commands run.
 */
#include "TransportPanel.h"

#include "GUI/Components/CommonComponents/IconButton.h"
#include "GUI/CellSize.h"
#include "GUI/GuiFactory.h"
#include "Model/Model.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/StartRecording.h"
#include "Operations/Commands/StopRecording.h"

namespace
{
    // Runs while the base class is being initialised, before the controller member is set, so it
    // takes the pointer as an argument.
    GlobalTransport* transportOf (Controller* c)
    {
        auto* model = c != nullptr ? c->getModel() : nullptr;
        return model != nullptr ? model->getGlobalTransport() : nullptr;
    }
}

TransportPanel::TransportPanel (Controller* c, GuiFactory* g)
    : GlobalTransport::Listener (transportOf (c)),
      controller (c),
      guiFactory (g),
      playButton (g->createPlayButton()),
      stopButton (g->createStopButton()),
      recordButton (g->createRecordButton()),
      loopButton (g->createLoopButton())
{
    playButton->setClickingTogglesState (true);
    stopButton->setClickingTogglesState (false);
    recordButton->setClickingTogglesState (true);
    loopButton->setClickingTogglesState (true);

    // Set before the panel listens and without notification, so building the panel cannot write
    // the loop state back to the transport.
    if (auto* globalTransport = getTransport())
        loopButton->setToggleState (globalTransport->isLoopEnabled(), juce::dontSendNotification);

    for (auto* b : { playButton.get(), stopButton.get(), recordButton.get(), loopButton.get() })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }
}

TransportPanel::~TransportPanel()
{
    detachFromTransport();
}

void TransportPanel::resized()
{
    // With a cell size of 20 the buttons start at x = 0, 18, 38 and 58 and are 17, 19, 19 and 19
    // wide, which leaves one pixel between neighbours.
    const auto cs = cellSizeOf (controller);
    playButton->setBounds (0, 2, cs - 3, cs - 1);
    stopButton->setBounds (cs - 2, 2, cs - 1, cs - 1);
    recordButton->setBounds (2 * cs - 2, 2, cs - 1, cs - 1);
    loopButton->setBounds (3 * cs - 2, 2, cs - 1, cs - 1);
}

void TransportPanel::buttonClicked (juce::Button* button)
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    if (button == playButton.get())
    {
        // A second click on play stops at the current place; it does not rewind, because
        // stopOrRewind() finds the transport playing.
        if (globalTransport->isPlaying())
            stopOrRewind();
        else
            globalTransport->play();
    }
    else if (button == stopButton.get())
    {
        stopOrRewind();
    }
    else if (button == recordButton.get())
    {
        if (globalTransport->isRecording())
            stopRecordingAll();
        else
            startRecordingAll();
    }
    else if (button == loopButton.get())
    {
        // JUCE flips the toggle before it calls the listeners, so this is already the new state.
        globalTransport->setLoopEnabled (loopButton->getToggleState());
    }
}

void TransportPanel::stopOrRewind()
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    if (globalTransport->isRecording())
    {
        stopRecordingAll();
        globalTransport->stop();
    }
    else if (globalTransport->isPlaying())
    {
        globalTransport->stop();
    }
    else
    {
        globalTransport->setCurrentTime (globalTransport->isLoopEnabled() ? globalTransport->getLoopStart() : 0);
    }
}

template <typename Command, typename... Args>
void TransportPanel::performOnArmedLanes (Args... args)
{
    // The arguments are passed on as they are, not moved, because each armed lane in the loop
    // needs them again.
    auto& commands = controller->getCommandManager();

    if (controller->isLoading() || commands.isUndoRedoInProgress())
        return;

    const juce::ScopedLock ml (controller->getModelLock());
    auto* model = controller->getModel();

    if (model == nullptr)
        return;

    commands.commit();

    for (int i = 0; i < model->getNumRecordingLanes(); ++i)
        if (auto* lane = model->getRecordingLane (i); lane != nullptr && (bool) lane->getArmedValue().getValue())
            commands.perform (std::make_unique<Command> (controller, lane, args...));
}

void TransportPanel::stopRecordingAll()
{
    performOnArmedLanes<StopRecording>();

    if (auto* globalTransport = getTransport())
        globalTransport->stopRecording();
}

void TransportPanel::startRecordingAll()
{
    auto* globalTransport = getTransport();

    if (globalTransport == nullptr)
        return;

    if (globalTransport->getLaneChoice() == MessageClip::interpolatedLane)
        globalTransport->setLaneChoice (MessageClip::keyLane);

    globalTransport->startRecording();
    // Read once, after recording was switched on, so that all armed lanes start at the same time.
    const auto t = globalTransport->isPlaying() ? globalTransport->computeCurrentTime()
                                          : (juce::int64) globalTransport->getCurrentTimeValue().getValue();
    performOnArmedLanes<StartRecording> (t, (LaneChoice) MessageClip::keyLane, StartRecording::keepRecording);
}
