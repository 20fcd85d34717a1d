#pragma once

#include "Model/TimelineLanes/GlobalTransport.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Controller;
class GuiFactory;

/** The timeline's "Play", "Stop", "Record" and "Loop" buttons. They drive the transport and,
    for recording, every armed clip lane; the panel itself follows no transport change
    (the window sets the play and record toggles). Message thread. */
class TransportPanel : public juce::Component,
                       private juce::Button::Listener,
                       private GlobalTransport::Listener
{
public:
    TransportPanel (Controller* controller, GuiFactory* guiFactory);
    ~TransportPanel() override;

    void resized() override;

    /** Stops recording and playback; when already stopped, rewinds to the loop start
        (with looping on) or to 0. */
    void stopOrRewind();
    void startRecordingAll();
    void stopRecordingAll();

    juce::Button& getPlayButton() noexcept   { return *playButton; }
    juce::Button& getStopButton() noexcept   { return *stopButton; }
    juce::Button& getRecordButton() noexcept { return *recordButton; }
    juce::Button& getLoopButton() noexcept   { return *loopButton; }

private:
    void buttonClicked (juce::Button* button) override;
    template <typename Command, typename... Args>
    void performOnArmedLanes (Args... args);

    Controller* controller;
    GuiFactory* guiFactory;
    std::unique_ptr<juce::Button> playButton, stopButton, recordButton, loopButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportPanel)
};
