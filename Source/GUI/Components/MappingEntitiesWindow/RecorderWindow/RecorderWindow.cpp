/*
 * Lets the user play, record, loop, trim and delete a recorder's takes through buttons, a tree of
 * takes and a three-thumb slider. Most button clicks post a code, and receiveChange later runs the
 * matching handler on the message thread, where the button's toggle state says what is wanted.
 * Notices from the recorder return as codes or through the hops, and the handlers then read its
 * state under the model lock. The recorder can go away while the window is open: willBeDeleted
 * clears the shared weak reference, so handlers fetch it under the lock and do nothing with a null
 * one. The timer covers what changes steadily during playback and recording.
 */
#include "RecorderWindow.h"
#include "TakeItem.h"
#include "TakeItemRoot.h"

#include "GUI/CellSize.h"
#include "GUI/Components/CommonComponents/IconButton.h"
#include "GUI/Components/PickerComponents/LocationPicker.h"
#include "GUI/Components/PickerComponents/PickerDialog.h"
#include "GUI/Components/PropertyPanels/PropertyComponents/TitlePropertyComponent.h"
#include "GUI/GuiFactory.h"
#include "GUI/XandrelColours.h"
#include "Operations/Commands/CommandManager.h"
#include "Operations/Commands/DeleteRecorderTake.h"
#include "Operations/Commands/StartRecordingInRecorder.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

RecorderWindow::RecorderWindow (Controller* c, GuiFactory* guiFactory, Recorder* r)
    : MappingEntityWindowBase (c),
      durationValue (c, juce::var(), 0),
      timer (c->getClock().createMessageThreadTimer ("RecorderWindow", [this] { timerTick(); }))
{
    QEL_ASSERT_MESSAGE_THREAD();
    const int cell = cellSizeOf (controller);

    title = std::make_unique<TitlePropertyComponent> ("Recorder:", controller, guiFactory, XandrelColours::grey);
    addAndMakeVisible (*title);

    play = guiFactory->createPlayButton();
    record = guiFactory->createRecordButton();
    loop = guiFactory->createLoopButton();

    // These four flip their own state before buttonClicked runs, so the handlers read the toggle
    // as the state the user asked for.
    for (auto* button : { play.get(), record.get(), loop.get(), static_cast<juce::Button*> (&echo) })
        button->setClickingTogglesState (true);

    for (auto* button : { play.get(), record.get(), loop.get(), static_cast<juce::Button*> (&echo),
                          static_cast<juce::Button*> (&pick), static_cast<juce::Button*> (&deleteTake) })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // Stays disabled until followSelection or rebuildList finds that the selected take belongs to
    // this recorder.
    deleteTake.setEnabled (false);
    sourceLabel.setJustificationType (juce::Justification::centred);

    for (auto* label : { &durationCaption, &playCaption, &playValue })
        label->setJustificationType (juce::Justification::centredLeft);

    durationValue.setValueKind (1);
    durationValue.setStyle (juce::Justification::centredLeft);

    for (auto* child : std::initializer_list<juce::Component*> { &sourceLabel, &durationCaption, &durationValue,
                                                                 &playCaption, &playValue })
        addAndMakeVisible (*child);

    slider.setSliderStyle (juce::Slider::ThreeValueHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.addListener (this);
    addAndMakeVisible (slider);

    tree.setMultiSelectEnabled (true);
    tree.setIndentSize (cell / 6);
    tree.getViewport()->setSingleStepSizes (cell, cell);
    tree.getViewport()->setScrollBarsShown (true, false);
    tree.setColour (juce::TreeView::dragAndDropIndicatorColourId, juce::Colour (XandrelColours::green));
    addAndMakeVisible (tree);

    RecorderTake* current = nullptr;
    {
        // Storing the reference, adding the listeners and reading the first state happen under one
        // hold of the lock, so no deletion of the recorder can fall between them.
        const juce::ScopedLock modelLock (controller->getModelLock());
        recorder = r;

        if (r != nullptr)
        {
            r->addListener (static_cast<Recorder::Listener*> (this));
            r->addListener (static_cast<Comp::Component::Listener*> (this));
            echo.setToggleState (r->isEcho(), juce::dontSendNotification);
            current = r->getCurrentTake();
        }

        root = std::make_unique<TakeItemRoot> (controller, r != nullptr ? r->getTakeList() : nullptr);
    }

    controller->getSelector().addListener (this);
    tree.setRootItem (root.get());
    tree.setRootItemVisible (false);
    root->setOpen (true);

    if (current != nullptr)
    {
        juce::int64 position = 0;
        bool looping = false;
        {
            const juce::ScopedLock modelLock (controller->getModelLock());
            position = current->getCurrent();
            looping = r->isLooping();
        }

        // The range has to come before the value, because the slider limits a value to its range
        // and to the outer thumbs. A position of 2500 ms would be cut to 10 by the default range
        // of 0 to 10.
        updateSliderRange();
        // The synchronous notification runs sliderValueChanged at once, which fills in the
        // playback time.
        slider.setValue ((double) position, juce::sendNotificationSync);
        loop->setToggleState (looping, juce::dontSendNotification);
        controller->getSelector().selectRecorderTake (current);

        if (auto* row = findRow (current))
            row->setSelected (true, true);
    }

    post (sourceCode);
    juce::int64 duration = 0;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        duration = r != nullptr ? r->getCurrentTakeDuration() : 0;
    }
    durationValue.showValue (timeText ((double) duration / 1000.0));
}

RecorderWindow::~RecorderWindow()
{
    stopReceiving();

    // The picker is closed as a dialog first, while the object still exists; it is destroyed
    // further down.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        // If the recorder went first, willBeDeleted has already removed both listeners and the
        // reference is null.
        if (auto* r = recorder.get())
            stopListening (*r);
    }

    controller->getSelector().removeListener (this);
    // The callbacks of the hops and the timer use this window, so they are stopped before its
    // members go.
    positionHop.cancel();
    takeHop.cancel();
    selectionHop.cancel();
    timer->stop();
    picker.reset();
    tree.setRootItem (nullptr);
}

MappingEntity* RecorderWindow::getMappingEntity() const
{
    return recorder.get();
}

bool RecorderWindow::withRecorder (const std::function<void (Recorder&)>& use) const
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* r = recorder.get();

    if (r != nullptr)
        use (*r);

    return r != nullptr;
}

// The model lock must be held by the caller. A null take, a recorder without a list and a take of
// another recorder all give false.
bool RecorderWindow::ownsTake (Recorder& r, RecorderTake* take) const
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto* list = r.getTakeList();
    return take != nullptr && list != nullptr && list->indexOfChild (take) >= 0;
}

void RecorderWindow::stopListening (Recorder& r)
{
    r.removeListener (static_cast<Recorder::Listener*> (this));
    r.removeListener (static_cast<Comp::Component::Listener*> (this));
}

// Called while the recorder still exists, so both listeners can be taken off it. From then on
// recorder.get() gives null, and the window stays open without a recorder.
void RecorderWindow::willBeDeleted (Comp::Component* component)
{
    if (component == recorder.get())
    {
        stopListening (*recorder);
        recorder = nullptr;
    }
}

// Hands the code to the message thread, where it arrives in receiveChange; callers may therefore
// be on other threads.
void RecorderWindow::post (Code code, const juce::var& value)
{
    ViewHop::post (*controller, this, value, code);
}

void RecorderWindow::takeChanged (RecorderTake*, juce::int64 durationMs)
{
    // The duration is stored before the flag is set, so the hop reads this value or a newer one.
    // If 100, 200 and 300 are reported before the hop runs, showTake gets 300.
    reportedDuration = durationMs;
    takeHop.set();
}

//==============================================================================
juce::String RecorderWindow::timeText (double seconds)
{
    return juce::RelativeTime::seconds (seconds).getDescription ("0 secs");
}

// All measures derive from the cell d. For 500 by 400 with d = 20 and no touch, s = 10, w = 418, o
// = 109 and y = 360: Play starts at x = 109, Record at 149, Loop at 169 and Echo at 189. The tree
// begins at y = 10 with a height of 310 and so ends at 320, where the source label begins.
RecorderWindow::Layout RecorderWindow::layoutFor (int width, int height, int d, bool touch)
{
    const int s = touch ? d : d / 2;
    const int w = width - 4 * d - 2;
    const int o = (w - 10 * d) / 2;
    const int y = height - 2 * d;
    // Multiplies before dividing, so an odd cell loses at most half a pixel: with d = 21, half (7)
    // is 73, whereas 7 * (d / 2) would be 70.
    const auto half = [d] (int n) { return n * d / 2; };

    Layout l;
    l.title = { 0, 1, 2 * d + w - s, d / 2 - 3 };
    l.tree = { -(d / 6), d / 2, 2 * d + d / 6 + w - s, height - 4 * d - d / 2 };
    l.source = { d, height - 4 * d, w - d, d };
    l.slider = { d, height - half (7), w - d, d };
    l.playCaption = { half (3), height - 3 * d, 2 * d, d };
    l.playValue = { half (7), height - 3 * d, 2 * d, d };
    l.durationCaption = { width - 7 * d - 2, height - 3 * d, half (3), d };
    l.durationValue = { width - 4 * d - half (3) - 2, height - 3 * d, 2 * d, d };
    l.play = { o, y, d, d };
    l.record = { o + 2 * d, y, d, d };
    l.loop = { o + 3 * d, y, d, d };
    l.echo = { o + 4 * d, y, d, d };
    l.pick = { o + 6 * d - s, y, 3 * d, d };
    l.remove = { o + 9 * d, y, 3 * d, d };
    return l;
}

void RecorderWindow::resized()
{
    const auto l = layoutFor (getWidth(), getHeight(), cellSizeOf (controller), touchSwitchOn (controller));
    title->setBounds (l.title);
    tree.setBounds (l.tree);
    sourceLabel.setBounds (l.source);
    slider.setBounds (l.slider);
    playCaption.setBounds (l.playCaption);
    playValue.setBounds (l.playValue);
    durationCaption.setBounds (l.durationCaption);
    durationValue.setBounds (l.durationValue);
    play->setBounds (l.play);
    record->setBounds (l.record);
    loop->setBounds (l.loop);
    echo.setBounds (l.echo);
    pick.setBounds (l.pick);
    deleteTake.setBounds (l.remove);
}

//==============================================================================
void RecorderWindow::buttonClicked (juce::Button* button)
{
    QEL_ASSERT_MESSAGE_THREAD();

    if (button == &pick)
    {
        openPicker();
    }
    else if (button == play.get())
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();

        // The click has already switched the button on, so it is switched back when there is
        // nothing to play. playOrStop checks again, since the take can go before the message
        // arrives.
        if (r == nullptr || r->getCurrentTake() == nullptr)
            play->setToggleState (false, juce::dontSendNotification);
        else
            post (playCode);
    }
    else if (button == record.get())
    {
        post (recordCode);
    }
    else if (button == loop.get())
    {
        post (loopCode);
    }
    else if (button == &deleteTake)
    {
        post (deleteCode);
    }
    else if (button == &echo)
    {
        // No undo step, but the project holds the switch.
        if (withRecorder ([this] (Recorder& r) { r.setEcho (echo.getToggleState()); }))
            controller->markDocumentChanged();
    }
}

void RecorderWindow::openPicker()
{
    // A weak reference carries the recorder out of the lock; it turns null if the recorder is
    // deleted in the meantime.
    juce::WeakReference<Recorder> target;
    withRecorder ([&target] (Recorder& r) { target = &r; });

    if (target == nullptr)
        return;

    // An open picker is closed before the assignment below destroys it.
    if (picker != nullptr)
        PickerDialog::close (*picker, PickerDialog::dismissed);

    picker = std::make_unique<LocationPicker> (controller, static_cast<Location::Listener*> (target.get()),
                                               AssignLocation::single, true, "Use All", true);
    PickerDialog::open ("Pick Source Location", *picker);
}

//==============================================================================
void RecorderWindow::receiveChange (juce::var& value, int code)
{
    QEL_ASSERT_MESSAGE_THREAD();

    switch (code)
    {
        case playCode:      playOrStop(); break;
        case recordCode:    recordOrStop(); break;
        // The toggle is read when the message is handled, not when the button was clicked. After
        // two quick clicks both messages therefore apply the final state.
        case loopCode:
            withRecorder ([this] (Recorder& r) { r.setLooping (loop->getToggleState()); });
            break;
        case playingCode:   showPlaying(); break;
        case deleteCode:    deleteSelectedTake(); break;
        case positionCode:  showPosition(); break;
        case takeCode:      showTake ((juce::int64) value); break;
        case recordingCode: showRecording(); break;
        case sourceCode:    showSource(); break;
        default: break;
    }
}

void RecorderWindow::playOrStop()
{
    const bool on = play->getToggleState();
    // Read from the slider before the recorder is touched, so stopping keeps the position the user
    // sees. sliderDragStarted relies on this path as well to pause playback.
    const auto position = (juce::int64) slider.getValue();
    bool withoutTake = false;

    withRecorder ([&] (Recorder& r)
    {
        if (! on)
        {
            r.stopPlayback();
            r.setPlaybackPosition (position);
        }
        else if (r.getCurrentTake() != nullptr)
        {
            r.startPlayback();
        }
        else
        {
            withoutTake = true;
        }
    });

    if (withoutTake)
        play->setToggleState (false, juce::dontSendNotification);
}

void RecorderWindow::recordOrStop()
{
    // timerTick compares the recorder's duration with this. Starting at 0 makes it count by the
    // clock until the recorder reports a duration other than 0.
    lastDuration = 0;
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* r = recorder.get();

    if (r == nullptr)
        return;

    // Starting goes through a command, while stopping is a direct call on the recorder.
    if (record->getToggleState())
    {
        auto& commands = controller->getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<StartRecordingInRecorder> (controller, r));
    }
    else
    {
        r->stopRecording();
    }
}

void RecorderWindow::deleteSelectedTake()
{
    // The list is closed while the take is deleted and opened again afterwards, also when there
    // was nothing to delete.
    root->setOpen (false);

    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();
        auto* take = controller->getSelector().getSelectedRecorderTake();

        // Only this recorder's own take: every recorder's window hears the selection.
        if (r != nullptr && ownsTake (*r, take))
        {
            auto& commands = controller->getCommandManager();
            commands.commit();
            commands.perform (std::make_unique<DeleteRecorderTake> (controller, r, take));
        }
    }

    root->setOpen (true);
}

// Takes the state from the recorder, not from the click, so the button also follows when playback
// ends by itself. The toggle is set without a notification. The list takes no clicks while a take
// is playing.
void RecorderWindow::showPlaying()
{
    bool playing = false;
    withRecorder ([&playing] (Recorder& r) { playing = r.isPlaying(); });

    if (play->getToggleState() != playing)
        play->setToggleState (playing, juce::dontSendNotification);

    setListTakesClicks (! playing);
    updateTimer();
}

void RecorderWindow::showPosition()
{
    juce::int64 position = 0;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();
        auto* take = r != nullptr ? r->getCurrentTake() : nullptr;

        // While recording, the slider stays at the start, where showRecording put it; without a
        // take there is no position to show.
        if (take == nullptr || r->isRecording())
            return;

        position = take->getCurrent();
    }

    // Set silently, so sliderValueChanged does not run for it and the time text is refreshed
    // explicitly below.
    if ((double) position != slider.getValue())
        slider.setValue ((double) position, juce::dontSendNotification);

    refreshPlayTime();
}

// Runs from the take hop with the latest reported duration. That number only feeds the text; the
// slider's range and the list are read from the recorder again.
void RecorderWindow::showTake (juce::int64 durationMs)
{
    durationValue.showValue (timeText ((double) durationMs / 1000.0));
    updateSliderRange();
    rebuildList();
}

void RecorderWindow::showRecording()
{
    bool recording = false;
    withRecorder ([&recording] (Recorder& r) { recording = r.isRecording(); });
    // The list is made again before either branch, because selectLastRow below needs the rows as
    // they are after recording has ended.
    rebuildList();

    if (recording)
    {
        slider.setValue (0.0, juce::sendNotificationAsync);
        refreshPlayTime();
        playCaption.setEnabled (false);
        playValue.setEnabled (false);
        setListTakesClicks (false);
        // Base of the clock count in timerTick. It has to be set before updateTimer starts the
        // timer, or the first tick would count from an earlier recording.
        recordingStart = controller->getClock().getMilliseconds();
    }
    else
    {
        setListTakesClicks (true);
        selectLastRow();
        playCaption.setEnabled (true);
        playValue.setEnabled (true);
    }

    updateTimer();
}

void RecorderWindow::showSource()
{
    // This text stands for both a recorder without a location and no recorder at all.
    juce::String text ("Current Location: All");
    {
        const juce::ScopedLock modelLock (controller->getModelLock());

        if (auto* r = recorder.get())
            if (auto* location = r->getLocation())
                text = "Current Location: " + location->getName();
    }

    sourceLabel.setText (text, juce::dontSendNotification);
}

// Runs after the selection hop and has three outcomes: an own take becomes the current one and can
// be deleted; no take clears the current one; a take of another recorder disables the button and
// leaves the current take alone. A take that is current already is not set again.
void RecorderWindow::followSelection()
{
    const juce::ScopedLock modelLock (controller->getModelLock());
    auto* r = recorder.get();
    auto* take = controller->getSelector().getSelectedRecorderTake();
    const bool own = r != nullptr && ownsTake (*r, take);
    deleteTake.setEnabled (own);

    // A take of another recorder is not this one's to play; none clears the current take.
    if (r != nullptr && (own || take == nullptr) && r->getCurrentTake() != take)
        r->setCurrentTake (take);
}

//==============================================================================
void RecorderWindow::updateSliderRange()
{
    juce::int64 duration = 0, start = 0, end = 0;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();

        if (auto* take = r != nullptr ? r->getCurrentTake() : nullptr)
        {
            duration = r->getCurrentTakeDuration();
            start = take->getStart();
            end = take->getEnd();
        }
    }

    // The third argument is the slider's step, a thousandth of the duration: a take of 5000 ms
    // moves in steps of 5 ms. Without a duration the previous range stays, since an empty one
    // would leave the slider nothing to move over.
    if (duration > 0)
        slider.setRange (0.0, (double) duration, (double) duration / 1000.0);

    // Comes after setRange, because the outer thumbs are limited to the range. Without a take both
    // go to 0.
    slider.setMinAndMaxValues ((double) start, (double) end, juce::dontSendNotification);
}

void RecorderWindow::refreshPlayTime()
{
    playValue.setText (timeText (slider.getValue() / 1000.0), juce::dontSendNotification);
}

void RecorderWindow::sliderValueChanged (juce::Slider*)
{
    refreshPlayTime();
}

void RecorderWindow::sliderDragStarted (juce::Slider*)
{
    // Keeps timerTick from moving the thumb under the user's hand during playback.
    dragging = true;
    bool playing = false;
    withRecorder ([&playing] (Recorder& r) { playing = r.isPlaying(); });

    if (playing)
    {
        // Playback pauses for the drag: the toggle goes off silently and the posted playCode makes
        // playOrStop act on it. resume tells sliderDragEnded to start again.
        resume = true;
        play->setToggleState (false, juce::dontSendNotification);
        post (playCode);
    }
}

void RecorderWindow::sliderDragEnded (juce::Slider*)
{
    bool hasTake = false;
    {
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();

        if (auto* take = r != nullptr ? r->getCurrentTake() : nullptr)
        {
            hasTake = true;
            const auto value = (juce::int64) slider.getValue();
            const auto start = (juce::int64) slider.getMinValue(), end = (juce::int64) slider.getMaxValue();

            // Position and range are compared first, so a drag that ends where it began writes
            // nothing and does not mark the document as changed.
            if (take->getCurrent() != value)
                r->setPlaybackPosition (value);

            // The range is no undo step, but it is saved with the take.
            if (take->getStart() != start || take->getEnd() != end)
            {
                take->getStartValue() = juce::var (start);
                take->getEndValue() = juce::var (end);
                controller->markDocumentChanged();
            }
        }
    }

    if (hasTake && resume)
    {
        resume = false;
        // The toggle must be on before playCode is handled, because playOrStop reads it to tell
        // starting from stopping.
        play->setToggleState (true, juce::dontSendNotification);
        post (playCode);
    }
    else if (! hasTake)
    {
        // With no take to apply the drag to, all three thumbs return to 0.
        slider.setMinAndMaxValues (0.0, 0.0, juce::sendNotificationAsync);
        slider.setValue (0.0, juce::sendNotificationAsync);
    }

    dragging = false;
}

//==============================================================================
void RecorderWindow::rebuildList()
{
    // Closing first matters: opening an already open root would change nothing.
    root->setOpen (false);
    root->setOpen (true);

    // The current take's row stays selected, without selecting anything anew; a deleted
    // take that the Selector still holds is no longer one to delete.
    RecorderTake* current = nullptr;
    bool ownSelected = false;
    withRecorder ([&] (Recorder& r)
    {
        current = r.getCurrentTake();
        ownSelected = ownsTake (r, controller->getSelector().getSelectedRecorderTake());
    });
    deleteTake.setEnabled (ownSelected);

    // The current take may be null or have no row, in which case nothing is selected.
    if (auto* row = findRow (current))
        row->setSelected (true, true, juce::dontSendNotification);
}

// Unlike rebuildList, this selects with a notification, so the row reacts as it would to a user's
// choice. An empty list is left as it is.
void RecorderWindow::selectLastRow()
{
    if (const int n = root->getNumSubItems(); n > 0)
        root->getSubItem (n - 1)->setSelected (true, true);
}

void RecorderWindow::setListTakesClicks (bool takesClicks)
{
    tree.setEnabled (takesClicks);
    // Both arguments are needed: the first covers the tree itself, the second its child
    // components, where the rows are.
    tree.setInterceptsMouseClicks (takesClicks, takesClicks);
}

// Can be called at any change of state. Comparing with isRunning keeps a running timer from being
// restarted, for example when playback begins during a recording.
void RecorderWindow::updateTimer()
{
    bool running = false;
    withRecorder ([&running] (Recorder& r) { running = r.isRecording() || r.isPlaying(); });

    if (running && ! timer->isRunning())
        timer->start (timerPeriodMs);
    else if (! running && timer->isRunning())
        timer->stop();
}

void RecorderWindow::timerTick()
{
    juce::int64 duration = 0;
    bool recording = false, playing = false;
    {
        // The values are copied under the lock and the components are updated after it is
        // released.
        const juce::ScopedLock modelLock (controller->getModelLock());
        auto* r = recorder.get();

        if (r == nullptr)
            return;

        recording = r->isRecording();
        playing = r->isPlaying();
        duration = r->getCurrentTakeDuration();
    }

    // Example: recording began at clock 10000 and the duration is still 0, like lastDuration. At
    // 12500 the text shows 2500 ms, that is 2.5 seconds. When the recorder then reports 2600, that
    // number is shown instead.
    if (recording)
    {
        // Nothing new recorded: count the time since the start instead.
        const auto shown = duration == lastDuration ? controller->getClock().getMilliseconds() - recordingStart : duration;
        durationValue.showValue (timeText ((double) shown / 1000.0));
        lastDuration = duration;
        // The take grows while it is recorded, so the slider's range has to grow with it.
        updateSliderRange();
    }
    else if (playing && ! dragging)
    {
        showPosition();
    }
}

//==============================================================================
juce::Array<RecorderTake*> RecorderWindow::getShownTakes() const
{
    juce::Array<RecorderTake*> shown;

    // Rows of another type are skipped, so the result can be shorter than the number of sub items.
    for (int i = 0; i < root->getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<TakeItem*> (root->getSubItem (i)))
            shown.add (row->getTake());

    return shown;
}

// A linear search over the rows that exist now. The pointer is valid until the list is next made
// again, so callers use it at once and do not keep it.
TakeItem* RecorderWindow::findRow (RecorderTake* take) const
{
    for (int i = 0; i < root->getNumSubItems(); ++i)
        if (auto* row = dynamic_cast<TakeItem*> (root->getSubItem (i)); row != nullptr && row->getTake() == take)
            return row;

    return nullptr;
}
