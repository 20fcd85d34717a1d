/*
 * Exercises the window controller without a window: its broadcast to lanes, its focused lane and
 * its keyframe clipboard. The common thread is lifetime, since lanes, keyframes and the controller
 * itself are destroyed while others still refer to them, and the tests check that the reference is
 * dropped.
 */
#include "GuiFixture.h"

#include "GUI/Components/TimelineWindow/TimelineWindowController.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"

namespace
{
    struct CountingLane : TimelineWindowController::Listener
    {
        using TimelineWindowController::Listener::Listener;

        void keyframesAdded() override
        {
            ++calls;
            if (onCall)
                onCall();
        }

        int calls = 0;
        // Runs inside the broadcast, so a test can change the set of lanes while it is being
        // walked.
        std::function<void()> onCall;
    };

    class TimelineWindowControllerTest : public GuiFixture
    {
    protected:
        TimelineWindowController windowController { &controller, nullptr };
    };
}

TEST_F (TimelineWindowControllerTest, ALaneDeletedDuringABroadcastIsSkippedAndTheOthersAreStillCalled)
{
    auto first = std::make_unique<CountingLane> (&windowController);
    auto second = std::make_unique<CountingLane> (&windowController);
    CountingLane third (&windowController);
    // Destroys a registered lane from within another lane's callback. The broadcast must cope with
    // its list shrinking, and still call the third lane exactly once.
    first->onCall = [&] { second.reset(); };

    windowController.notifyKeyframesAdded();

    EXPECT_EQ (first->calls, 1);
    EXPECT_EQ (second, nullptr);
    EXPECT_EQ (third.calls, 1);
}

TEST_F (TimelineWindowControllerTest, TheFocusedLaneIsForgottenWhenItGoesAndALaneOutlivingTheControllerLeavesQuietly)
{
    auto lane = std::make_unique<CountingLane> (&windowController);
    windowController.setFocusedLane (lane.get());
    EXPECT_EQ (windowController.getFocusedLane(), lane.get());

    lane.reset();
    EXPECT_EQ (windowController.getFocusedLane(), nullptr);

    auto shortLived = std::make_unique<TimelineWindowController> (&controller, nullptr);
    CountingLane orphan (shortLived.get());
    // The controller goes first here, the reverse of the usual order. The lane must see a null
    // controller, because its own destructor runs later, at the end of the test.
    shortLived.reset();
    EXPECT_EQ (orphan.getWindowController(), nullptr);
}

TEST_F (TimelineWindowControllerTest, TheClipboardRangeSpansTheStoredKeyframesThatStillExist)
{
    // An empty clipboard gives a start above its end, the starting values of a search for minimum
    // and maximum. Callers can tell it from a real range by that order.
    EXPECT_EQ (windowController.getClipboardTimeRange(), (std::pair<juce::int64, juce::int64> { INT64_MAX, 0 }));

    std::vector<std::unique_ptr<ValuesKeyframe>> keyframes;
    juce::SelectedItemSet<TimelinesDraggable*> selection;

    // The times are out of order so that the first and last stored keyframes are not the earliest
    // and latest.
    for (const juce::int64 t : { 2000, 1000, 4000 })
    {
        keyframes.push_back (std::make_unique<ValuesKeyframe> (juce::String (t), &controller));
        keyframes.back()->getTimeValue() = juce::var (t);
        selection.addToSelection (keyframes.back().get());
    }

    windowController.copySelection (selection, TimelineWindowController::valueKeyframes);
    EXPECT_EQ (windowController.getStoredSelection().size(), 3);
    EXPECT_EQ (windowController.getClipboardKind(), TimelineWindowController::valueKeyframes);
    EXPECT_EQ (windowController.getClipboardTimeRange(), (std::pair<juce::int64, juce::int64> { 1000, 4000 }));

    // The selection holds plain pointers, so it is emptied before a keyframe is destroyed. The
    // clipboard keeps its own record, and without the keyframe at 4000 its range shrinks to
    // 1000..2000.
    selection.deselectAll();
    keyframes.pop_back();
    EXPECT_EQ (windowController.getClipboardTimeRange(), (std::pair<juce::int64, juce::int64> { 1000, 2000 }))
        << "a deleted keyframe drops out";
}
