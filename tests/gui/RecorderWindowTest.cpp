/*
 * Operates the recorder's window through its buttons, rows and slider and checks the recorder, the
 * takes, the undo count and the window itself. Where a test acts on a take, addTake fills it,
 * makeWindow opens a window on the recorder and selectRow makes the take current before a button
 * or the slider is used. Window and model follow each other through queued hops, so drain() stands
 * between an action and the checks that depend on one. Time comes from the fixture's clock, which
 * moves only when a test advances it.
 */
#include "RecorderWindowFixture.h"

#include "GUI/Components/PickerComponents/LocationPicker.h"

namespace
{
    class RecorderWindowTest : public RecorderWindowFixture
    {
    protected:
        // The lock covers the reading of the take; the strings are returned by value and can be
        // used after it is released.
        juce::StringArray rowTexts (RecorderTake* take)
        {
            const juce::ScopedLock modelLock (controller.getModelLock());
            return TakeItemComponent::textsOf (*take);
        }
    };
}

TEST_F (RecorderWindowTest, RowTextsLeaveOutTheMarkersAndNameTheOnlyLocation)
{
    struct Case
    {
        const char* what;
        juce::int64 durationMs;
        int messages;
        // Only the number of entries counts: the loop below replaces the first with osc and any
        // other with midi.
        std::vector<Location*> from;
        const char* duration;
        const char* count;
        // False for two locations and also for none, since a take without a location reads
        // "Multiple" as well.
        bool oneLocation;
    };

    // Durations go in as milliseconds and are shown in seconds with six significant digits: 1500
    // reads 1.5, and 1234567000 is 1234567 s, shown as 1.23457e+06. The count leaves out both
    // markers, so three messages stored as five entries read 3.
    const Case cases[] = {
        { "one location", 1500, 3, { nullptr }, "1.5", "3", true },
        { "two locations", 2000, 4, { nullptr, nullptr }, "2", "4", false },
        { "no location", 250, 1, {}, "0.25", "1", false },
        { "long", 1234567000, 1, { nullptr }, "1.23457e+06", "1", true },
        { "markers only", 10, 0, {}, "0.01", "0", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto from = c.from;

        for (size_t i = 0; i < from.size(); ++i)
            from[i] = i == 0 ? osc : midi;

        auto* take = addTake (*recorder, "T", c.durationMs, c.messages, from);
        const auto texts = rowTexts (take);
        EXPECT_EQ (texts[TakeItemComponent::duration], c.duration);
        EXPECT_EQ (texts[TakeItemComponent::messageCount], c.count);
        EXPECT_EQ (texts[TakeItemComponent::location], c.oneLocation ? osc->getName() : juce::String ("Multiple"));
        EXPECT_EQ (texts[TakeItemComponent::recorded], take->getTimeOfRecording());
    }

    // A take that holds no messages yet, or only the start marker, counts none.
    auto* empty = new RecorderTake ("Empty", &controller, true);
    {
        const juce::ScopedLock modelLock (controller.getModelLock());
        recorder->addTake (empty);
    }
    // With no entries, or with the start marker alone, taking off two markers would go below zero;
    // the text has to stay at 0.
    EXPECT_EQ (rowTexts (empty)[TakeItemComponent::messageCount], "0");
    append (*empty, "/QEL/Start", 0, nullptr);
    EXPECT_EQ (rowTexts (empty)[TakeItemComponent::messageCount], "0");
}

TEST_F (RecorderWindowTest, TheListShowsTheTakesAndARenameRefreshesItsRowInTheHop)
{
    EXPECT_TRUE (makeWindow().getShownTakes().isEmpty());
    windows.clear();

    auto* a = addTake (*recorder, "Intro", 1000, 2, { osc });
    auto* b = addTake (*recorder, "Verse", 2000, 2, { midi });
    auto& w = makeWindow();
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { a, b }));

    // The pointer is used again after the drain, so the rename has to change this row's label in
    // place and not replace the row.
    auto* row = w.findRow (b)->getRow();
    ASSERT_NE (row, nullptr);
    EXPECT_EQ (row->getValueLabel (TakeItemComponent::name).getText(), "Verse");
    b->setName ("Chorus");
    EXPECT_EQ (row->getValueLabel (TakeItemComponent::name).getText(), "Verse") << "read in the hop only";
    drain();
    EXPECT_EQ (row->getValueLabel (TakeItemComponent::name).getText(), "Chorus");
}

TEST_F (RecorderWindowTest, SelectingARowMakesItsTakeCurrentAndEnablesDelete)
{
    auto* a = addTake (*recorder, "A", 1000, 2, { osc });
    auto* b = addTake (*recorder, "B", 3000, 2, { osc });
    auto& w = makeWindow();
    EXPECT_FALSE (w.getDeleteButton().isEnabled());

    selectRow (w, b);
    EXPECT_EQ (currentTake (*recorder), b);
    EXPECT_TRUE (w.getDeleteButton().isEnabled());
    EXPECT_EQ (w.getSlider().getMaximum(), 3000.0);
    // The slider works in milliseconds and the LED in seconds, so the same duration is 3000 in one
    // and 3.0 in the other.
    EXPECT_EQ (w.getDurationLed().getText(), RecorderWindow::timeText (3.0));

    selectRow (w, a);
    EXPECT_EQ (currentTake (*recorder), a);
    // getMaxValue() is the upper thumb, unlike getMaximum() above, which is the end of the scale.
    // The thumb stands at the take's end, set to its duration by addTake.
    EXPECT_EQ (w.getSlider().getMaxValue(), 1000.0);
}

// Both windows are open on one controller. Selecting a row in the second turns off Delete in the
// first, yet each recorder keeps its own current take.
TEST_F (RecorderWindowTest, ATakeOfAnotherRecorderIsNeitherPlayedNorDeletedHere)
{
    auto* other = addRecorder();
    auto* mine = addTake (*recorder, "Mine", 1000, 2, { osc });
    auto* theirs = addTake (*other, "Theirs", 1000, 2, { osc });
    auto& w = makeWindow (recorder);
    auto& v = makeWindow (other);
    selectRow (w, mine);
    ASSERT_EQ (currentTake (*recorder), mine);

    selectRow (v, theirs);
    EXPECT_EQ (currentTake (*other), theirs);
    EXPECT_EQ (currentTake (*recorder), mine) << "another recorder's take never becomes this one's";
    EXPECT_FALSE (w.getDeleteButton().isEnabled());
    EXPECT_TRUE (v.getDeleteButton().isEnabled());

    // Counted after both selections, so that only the click can make a difference. The click is
    // tried although the button is disabled, and neither recorder may lose its take.
    const int before = undoSteps();
    clickButton (w.getDeleteButton());
    drain();
    EXPECT_EQ (undoSteps(), before);
    EXPECT_EQ (recorder->getNumTakes(), 1);
    EXPECT_EQ (other->getNumTakes(), 1);
}

TEST_F (RecorderWindowTest, DeletingTheSelectedTakeIsOneUndoStep)
{
    auto* a = addTake (*recorder, "A", 1000, 2, { osc });
    auto* b = addTake (*recorder, "B", 1000, 2, { osc });
    auto& w = makeWindow();
    selectRow (w, a);
    const int before = undoSteps();

    clickButton (w.getDeleteButton());
    drain();
    EXPECT_EQ (undoSteps(), before + 1);
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { b }));
    EXPECT_FALSE (w.getDeleteButton().isEnabled()) << "the deleted take is no longer one to delete";

    commands().undo();
    drain();
    // The take returns to its old place before B, not to the end of the list, and is current
    // again.
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { a, b }));
    EXPECT_EQ (currentTake (*recorder), a);
}

TEST_F (RecorderWindowTest, PlayWithoutATakeStaysOff)
{
    auto& w = makeWindow();
    clickButton (w.getPlayButton());
    drain();
    EXPECT_FALSE (w.getPlayButton().getToggleState());
    EXPECT_FALSE (recorder->isPlaying());
}

TEST_F (RecorderWindowTest, RecordMakesATakeShowsARunningDurationAndStopSelectsIt)
{
    auto* old = addTake (*recorder, "Old", 1000, 2, { osc });
    auto& w = makeWindow();
    const int before = undoSteps();

    clickButton (w.getRecordButton());
    drain();
    ASSERT_TRUE (recorder->isRecording());
    EXPECT_EQ (undoSteps(), before + 1);
    // An ASSERT, because the new take is fetched by index 1 next; it stands behind the old one.
    ASSERT_EQ (recorder->getNumTakes(), 2);
    auto* made = recorder->getTake (1);
    EXPECT_TRUE (made->getName().startsWith ("Take"));
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { old, made }));
    // The list is locked while recording, so the selection cannot move to another take.
    EXPECT_FALSE (w.getTakeTree().isEnabled());

    // No message has been recorded, so the 2.5 s shown can come only from the clock.
    clock.advance (2500);
    EXPECT_EQ (w.getDurationLed().getText(), RecorderWindow::timeText (2.5)) << "the count while nothing arrives";

    clickButton (w.getRecordButton());
    drain();
    EXPECT_FALSE (recorder->isRecording());
    EXPECT_TRUE (w.getTakeTree().isEnabled());
    ASSERT_NE (w.findRow (made), nullptr);
    EXPECT_TRUE (w.findRow (made)->isSelected());
    EXPECT_EQ (currentTake (*recorder), made);

    // One undo removes the whole take, so stopping has not put a step of its own on top. The
    // pointer to the new take is not used after this.
    commands().undo();
    drain();
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { old }));
}

TEST_F (RecorderWindowTest, TheSliderMovesThePositionAndItsThumbsSetTheRangeMarkingTheDocument)
{
    auto* take = addTake (*recorder, "A", 4000, 3, { osc });
    auto& w = makeWindow();
    selectRow (w, take);
    auto& s = w.getSlider();
    const int marks = owner.changeCount;

    // The test calls the listener methods itself and sets the values silently in between, so the
    // range and the position can reach the take only through the end of the drag.
    w.sliderDragStarted (&s);
    s.setMinAndMaxValues (1000.0, 3000.0, juce::dontSendNotification);
    s.setValue (2000.0, juce::dontSendNotification);
    w.sliderDragEnded (&s);
    drain();

    // Taken after the drain and held to the end of the test, while the take's three positions are
    // read.
    const juce::ScopedLock modelLock (controller.getModelLock());
    EXPECT_EQ (take->getStart(), 1000);
    EXPECT_EQ (take->getEnd(), 3000);
    EXPECT_EQ (take->getCurrent(), 2000);
    EXPECT_GT (owner.changeCount, marks) << "the range is saved with the take";
}

TEST_F (RecorderWindowTest, EchoSwitchesTheRecorderAndMarksTheDocument)
{
    auto& w = makeWindow();
    const int marks = owner.changeCount;
    // Echo is checked without a drain, so the click has to switch the recorder directly; looping,
    // below, is checked only after one.
    clickButton (w.getEchoButton());
    EXPECT_TRUE (recorder->isEcho());
    EXPECT_GT (owner.changeCount, marks);

    clickButton (w.getLoopButton());
    drain();
    EXPECT_TRUE (recorder->isLooping());
}

TEST_F (RecorderWindowTest, DraggingDuringPlaybackStopsAndResumesAtTheDraggedPosition)
{
    auto* take = addTake (*recorder, "A", 60000, 3, { osc });
    auto& w = makeWindow();
    selectRow (w, take);

    clickButton (w.getPlayButton());
    drain();
    ASSERT_TRUE (recorder->isPlaying());
    EXPECT_FALSE (w.getTakeTree().isEnabled()) << "no other take is picked while playing";

    auto& s = w.getSlider();
    // The start of the drag stops playback. The window has to remember that it was playing,
    // because the end of the drag resumes it.
    w.sliderDragStarted (&s);
    drain();
    EXPECT_FALSE (recorder->isPlaying());

    s.setValue (30000.0, juce::dontSendNotification);
    w.sliderDragEnded (&s);
    {
        // Checked before the drain: the new position must be in the take by the time playback
        // resumes. The block releases the lock before the queue runs.
        const juce::ScopedLock modelLock (controller.getModelLock());
        EXPECT_EQ (take->getCurrent(), 30000);
    }
    drain();
    EXPECT_TRUE (recorder->isPlaying());
    EXPECT_TRUE (w.getPlayButton().getToggleState());

    clickButton (w.getPlayButton());
    drain();
    EXPECT_FALSE (recorder->isPlaying());
    EXPECT_TRUE (w.getTakeTree().isEnabled());
}

TEST_F (RecorderWindowTest, UseAllInThePickerShowsAllLocations)
{
    {
        // Starts from a single location, so that "All" at the end is a real change.
        const juce::ScopedLock modelLock (controller.getModelLock());
        recorder->setLocation (osc, true);
    }
    auto& w = makeWindow();
    EXPECT_EQ (w.getSourceLabel().getText(), "Current Location: " + osc->getName());

    clickButton (w.getPickButton());
    ASSERT_NE (w.getPicker(), nullptr);
    EXPECT_EQ (dialogs.titles[dialogs.titles.size() - 1], "Pick Source Location");
    // The dialog appears through the message loop, which is pumped for up to 2000 ms until the
    // picker shows; its button is clicked only then.
    ASSERT_TRUE (MessageLoop::pumpUntil ([&] { return w.getPicker()->isShowing(); }, 2000));
    clickButton (w.getPicker()->getSecondButton());
    drain();
    // A null location stands for all of them, which is what the label then says.
    EXPECT_EQ (recorder->getLocation(), nullptr);
    EXPECT_EQ (w.getSourceLabel().getText(), "Current Location: All");
}

TEST_F (RecorderWindowTest, TheHostGivesARecorderItsWindow)
{
    host = std::make_unique<MappingEntitiesPanel> (&controller, &gui);
    host->setSize (900, 500);
    drain();
    // The host finds windows by the entity's path. The cast gives null both when no window is
    // found and when it is of another type, so the ASSERT covers the two.
    auto* w = dynamic_cast<RecorderWindow*> (host->findWindow (recorder->updatePath().toString()));
    ASSERT_NE (w, nullptr);
    const juce::ScopedLock modelLock (controller.getModelLock());
    EXPECT_EQ (w->getMappingEntity(), recorder);
}

TEST_F (RecorderWindowTest, Screenshot)
{
    addTake (*recorder, "Intro", 12500, 40, { osc });
    auto* verse = addTake (*recorder, "Verse", 95250, 310, { osc, midi });
    addTake (*recorder, "Outro", 4000, 6, { midi });
    auto& w = makeWindow (nullptr, 900, 500);
    selectRow (w, verse);
    settle (w.getTakeTree());
    // Three takes make three rows, so the tree's root takes up none.
    EXPECT_EQ (w.getTakeTree().getNumRowsInTree(), 3);
    // Moves the clock just past the LEDs' hold time, so that activity from the setup is no longer
    // lit in the image.
    clock.advance (ActivityLed::holdTimeMs + 1);
    drain();
    writePanelScreenshot (w, "RecorderWindow");
}
