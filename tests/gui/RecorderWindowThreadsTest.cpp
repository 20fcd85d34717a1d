/*
 * Drives the recorder from a second thread and checks that the window follows only when the queued
 * GUI work is run. Each test builds its takes and window on the test's own thread, makes the
 * changes through onOtherThread, checks that the widgets still show the old state, then calls
 * drain and checks the new one.
 */
#include "RecorderWindowFixture.h"

#include <functional>
#include <thread>

namespace
{
    class RecorderWindowThreadsTest : public RecorderWindowFixture
    {
    protected:
        /** As the recorder's own thread or the controller thread drive the recorder: under
            the model lock, which comes before the recorder's. */
        void onOtherThread (const std::function<void()>& change)
        {
            std::thread other ([this, &change]
            {
                const juce::ScopedLock modelLock (controller.getModelLock());
                change();
            });
            // The join keeps the captured reference valid and completes the change before the
            // caller's next check. The caller must not hold the model lock, or the other thread
            // could never take it and this would wait for ever.
            other.join();
        }
    };
}

TEST_F (RecorderWindowThreadsTest, PositionsFromAnotherThreadMoveTheSliderOnlyInOneHop)
{
    auto* take = addTake (*recorder, "A", 10000, 3, { osc });
    auto& w = makeWindow();
    selectRow (w, take);
    ASSERT_EQ (w.getSlider().getValue(), 0.0);

    onOtherThread ([&]
    {
        // The last position is 100 * 50 = 5000. The slider counts milliseconds and timeText takes
        // seconds, hence 5000.0 and 5.0 below.
        for (int i = 1; i <= 100; ++i)
            recorder->setPlaybackPosition (i * 50);
    });

    EXPECT_EQ (controller.getGuiQueueSize(), 1) << "a stream of positions is one hop";
    EXPECT_EQ (w.getSlider().getValue(), 0.0);
    drain();
    EXPECT_EQ (w.getSlider().getValue(), 5000.0);
    EXPECT_EQ (w.getPlayTimeLabel().getText(), RecorderWindow::timeText (5.0));
}

TEST_F (RecorderWindowThreadsTest, TakeChangesFromAnotherThreadShowTheirDurationOnlyInTheHop)
{
    auto* a = addTake (*recorder, "A", 1000, 2, { osc });
    auto* b = addTake (*recorder, "B", 4000, 2, { osc });
    auto& w = makeWindow();
    selectRow (w, a);
    const auto shown = w.getDurationLed().getText();
    ASSERT_EQ (shown, RecorderWindow::timeText (1.0));

    onOtherThread ([&]
    {
        for (int i = 0; i < 50; ++i)
        {
            recorder->setCurrentTake (b);
            recorder->setCurrentTake (a);
        }

        // The loop ends on a, which the window already shows. This last switch to b makes the
        // final state differ from the stale one, so the checks before and after drain can tell
        // them apart.
        recorder->setCurrentTake (b);
    });

    EXPECT_EQ (controller.getGuiQueueSize(), 2) << "one hop for the takes, one for the positions";
    EXPECT_EQ (w.getDurationLed().getText(), shown) << "no text set off the message thread";
    EXPECT_EQ (w.getSlider().getMaximum(), 1000.0);
    drain();
    EXPECT_EQ (w.getDurationLed().getText(), RecorderWindow::timeText (4.0));
    EXPECT_EQ (w.getSlider().getMaximum(), 4000.0);
    EXPECT_EQ (w.getShownTakes(), (juce::Array<RecorderTake*> { a, b }));
}

TEST_F (RecorderWindowThreadsTest, RecordingSwitchedOnAnotherThreadLocksTheListOnlyInTheHop)
{
    auto* take = addTake (*recorder, "A", 1000, 2, { osc });
    auto& w = makeWindow();
    selectRow (w, take);

    onOtherThread ([&] { recorder->startRecording(); });
    EXPECT_TRUE (w.getTakeTree().isEnabled());
    drain();
    EXPECT_FALSE (w.getTakeTree().isEnabled());

    onOtherThread ([&] { recorder->stopRecording(); });
    EXPECT_FALSE (w.getTakeTree().isEnabled());
    drain();
    EXPECT_TRUE (w.getTakeTree().isEnabled());
    // The row is looked up again because the selection has to survive both the locking and the
    // unlocking of the list.
    ASSERT_NE (w.findRow (take), nullptr);
    EXPECT_TRUE (w.findRow (take)->isSelected());
}
