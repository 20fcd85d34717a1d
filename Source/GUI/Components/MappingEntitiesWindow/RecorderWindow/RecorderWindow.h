#pragma once

#include "../MappingEntityWindowBase.h"

#include "GUI/Components/CommonComponents/ActivityLed.h"
#include "GUI/ViewHop.h"
#include "Model/MappingEntities/Recorder.h"
#include "Operations/ReceiverChangeMessage.h"
#include "Program/Selector.h"
#include "Program/TickTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class GuiFactory;
class LocationPicker;
class TakeItem;
class TakeItemRoot;
class TitlePropertyComponent;

/** The editor window of a recorder: its takes, the source location it listens to,
    Play, Record, Loop, "Echo", "Delete Selected Take", the current take's duration and
    the playback time, and a three-thumb slider over the current take (start, position,
    end, in ms).

    Recorder and Selector notices arrive on any thread (the "Recorder Thread", the
    controller thread) and only post a code (receiveChange) or set a coalescing flag (the
    position, the take); buttons, the slider, the list and the recorder's commands are
    touched on the message thread only. The duration and playback texts are refreshed by
    a 33 ms timer of the controller's clock while recording or playing. */
class RecorderWindow : public MappingEntityWindowBase,
                       public ReceiverChangeMessage::Receiver,
                       private Recorder::Listener,
                       private Selector::Listener,
                       private Comp::Component::Listener,
                       private juce::Button::Listener,
                       private juce::Slider::Listener
{
public:
    /** The codes of the window's messages. */
    enum Code
    {
        playCode = 1,
        recordCode,
        loopCode,
        playingCode,
        deleteCode,
        positionCode,
        takeCode,
        recordingCode,
        sourceCode
    };

    static constexpr int timerPeriodMs = 33;

    RecorderWindow (Controller* controller, GuiFactory* guiFactory, Recorder* recorder);
    ~RecorderWindow() override;

    MappingEntity* getMappingEntity() const override;
    void resized() override;
    void receiveChange (juce::var& value, int code) override;

    /** The children's bounds for a window of that size. */
    struct Layout
    {
        juce::Rectangle<int> title, tree, source, slider, playCaption, playValue, durationCaption, durationValue,
                             play, record, loop, echo, pick, remove;
    };
    static Layout layoutFor (int width, int height, int cell, bool touch);
    /** A number of seconds as the window shows times ("0 secs" for none). */
    static juce::String timeText (double seconds);

    juce::TreeView& getTakeTree() noexcept             { return tree; }
    juce::Button& getPlayButton() noexcept             { return *play; }
    juce::Button& getRecordButton() noexcept           { return *record; }
    juce::Button& getLoopButton() noexcept             { return *loop; }
    juce::TextButton& getEchoButton() noexcept         { return echo; }
    juce::TextButton& getPickButton() noexcept         { return pick; }
    juce::TextButton& getDeleteButton() noexcept       { return deleteTake; }
    juce::Slider& getSlider() noexcept                 { return slider; }
    const juce::Label& getSourceLabel() const noexcept { return sourceLabel; }
    const juce::Label& getPlayTimeLabel() const noexcept { return playValue; }
    const ActivityLed& getDurationLed() const noexcept { return durationValue; }
    LocationPicker* getPicker() const noexcept         { return picker.get(); }
    /** The takes the list shows, in order. */
    juce::Array<RecorderTake*> getShownTakes() const;
    /** The row of the take, if the list shows it. */
    TakeItem* findRow (RecorderTake* take) const;

    void sliderDragStarted (juce::Slider* s) override;
    void sliderDragEnded (juce::Slider* s) override;

private:
    /** Runs the use with the recorder under the model lock; false once it is gone. */
    bool withRecorder (const std::function<void (Recorder&)>& use) const;
    bool ownsTake (Recorder& r, RecorderTake* take) const;
    void stopListening (Recorder& r);
    void post (Code code, const juce::var& value = {});

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* s) override;
    void openPicker();

    void playOrStop();
    void recordOrStop();
    void deleteSelectedTake();
    void showPlaying();
    void showPosition();
    void showTake (juce::int64 durationMs);
    void showRecording();
    void showSource();
    void followSelection();

    void updateSliderRange();
    void refreshPlayTime();
    void rebuildList();
    void selectLastRow();
    void setListTakesClicks (bool takesClicks);
    void updateTimer();
    void timerTick();

    // Recorder::Listener (recorder and controller threads, and the message thread)
    void sourceLocationChanged (Location*) override        { post (sourceCode); }
    void playbackStateChanged (bool) override              { post (playingCode); }
    void recordingStateChanged (bool) override             { post (recordingCode); }
    void takeChanged (RecorderTake*, juce::int64 durationMs) override;
    void playbackPositionSet (const juce::var&, juce::int64) override { positionHop.set(); }
    void currentPositionChanged (RecorderTake*) override   { positionHop.set(); }

    // Selector::Listener (any thread, under the selector's listener lock)
    void recorderTakeSelected (RecorderTake*) override     { selectionHop.set(); }

    // Comp::Component::Listener (any thread, under the model lock)
    void willBeDeleted (Comp::Component* component) override;

    /** Read and written under the model lock. */
    juce::WeakReference<Recorder> recorder;

    std::unique_ptr<TitlePropertyComponent> title;
    std::unique_ptr<TakeItemRoot> root;
    juce::TreeView tree;
    juce::TextButton pick { "Pick Source Location" };
    juce::Label sourceLabel { "SourceLabel", "Current Location: All" };
    std::unique_ptr<juce::Button> play, record, loop;
    juce::TextButton echo { "Echo" }, deleteTake { "Delete Selected Take" };
    juce::Label durationCaption { "DurationLabel", "Duration: " };
    ActivityLed durationValue;
    juce::Label playCaption { "PlayTimeLabel", "Playback time: " };
    juce::Label playValue { "PlayTimeValueLabel", "0 mins, 0 secs" };
    juce::Slider slider { "Slider" };
    std::unique_ptr<LocationPicker> picker;
    std::unique_ptr<TickTimer> timer;

    juce::int64 lastDuration = 0, recordingStart = 0;
    bool dragging = false, resume = false;

    std::atomic<juce::int64> reportedDuration { 0 };
    ViewHop::Flag positionHop { *controller, [this] { showPosition(); } };
    ViewHop::Flag takeHop { *controller, [this] { showTake (reportedDuration.load()); } };
    ViewHop::Flag selectionHop { *controller, [this] { followSelection(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderWindow)
};
