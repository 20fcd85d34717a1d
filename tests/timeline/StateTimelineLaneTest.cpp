#include "presets/PresetFixture.h"

#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/StateKeyframe.h"
#include "Model/TimelineLanes/StateTimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"

namespace
{
    /** A state lane on a transport of its own (both on the manual clock) and three
        address states of Dev's destination side: A (1.0, 1), B (2.0, 2), C (3.0, 3). */
    class StateLane : public PresetFixture
    {
    protected:
        StateLane()
        {
            clock.setTime (10000);

            for (int i = 1; i <= 3; ++i)
            {
                {
                    const juce::ScopedLock ml (controller.getModelLock());   // setting an instance's value runs the router
                    destination->getTypeTagInstance (0)->setValue (static_cast<double> (i), false);
                    destination->getTypeTagInstance (1)->setValue (i, false);
                }

                auto* state = new NodePreset (juce::String::charToString ('A' + i - 1), &controller, true);
                act ([this, state] { controller.addPreset (state, -1); state->populateTuples (address, 1, 1, 1); });
                states.add (state);
            }

            const juce::ScopedLock ml (controller.getModelLock());
            destination->getTypeTagInstance (0)->setValue (0.0, false);
            destination->getTypeTagInstance (1)->setValue (0, false);
        }

        ~StateLane() override
        {
            transport.stop();
        }

        StateKeyframe* addState (juce::int64 time, int stateIndex, int actionOnEnd = StateKeyframe::noAction)
        {
            auto* k = new StateKeyframe ("StateKey", &controller);
            k->getTimeValue().setValue (time);
            k->listenToTime();
            k->setTargetMode (1);
            k->setTarget (address);
            k->setPreset (states[stateIndex]);
            k->setActionOnEnd (actionOnEnd);
            lane.addKeyframe (k, lane.getIndexOfNextKeyframe (time), true);
            return k;
        }

        /** A at 0, B at 1000 and C at 3000. */
        void addThreeStates (int actionOfB = StateKeyframe::noAction)
        {
            addState (0, 0);
            addState (1000, 1, actionOfB);
            addState (3000, 2);
        }

        void playFrom (juce::int64 position)
        {
            transport.setCurrentTime (position);
            transport.play();
        }

        juce::String values() { return valueOf (destination, 0).toString() + " " + valueOf (destination, 1).toString(); }

        void advance (juce::int64 ms)
        {
            clock.advance (ms);
            drain();
        }

        ManualClock::Timer* laneTimer()
        {
            for (auto* t : clock.getTimers())
                if (t->getName() == "StateTimelineLane")
                    return t;

            return nullptr;
        }

        juce::int64 runOffset()
        {
            auto* pair = runner().getRunningPair (0);
            return pair != nullptr ? pair->getOffset() : -1;
        }

        GlobalTransport transport { "GlobalTransport", &controller };
        StateTimelineLane lane { "State_TimelineLane", &controller, &transport, true };
        juce::Array<NodePreset*> states;
    };
}

TEST_F (StateLane, PlayAppliesThePassedStateAndMovesTowardsTheNextUntilTheLast)
{
    addThreeStates();
    playFrom (500);

    // A at once; B posted over the 500 ms left, 500 ms of its way already behind.
    EXPECT_EQ (lane.getNextKeyframeTime(), 1000);
    EXPECT_EQ (lane.getNextKeyframeIndex(), 2);
    EXPECT_TRUE (lane.isTimerRunning());
    drain();
    EXPECT_EQ (values(), "1.0 1");
    EXPECT_TRUE (runner().isRunning());
    EXPECT_EQ (runner().getRunDuration(), 500);
    EXPECT_EQ (runOffset(), 500);

    // At B: B at once, C posted over 2000 ms from there; C is the last, so the lane stops advancing.
    advance (500);
    EXPECT_EQ (values(), "2.0 2");
    EXPECT_TRUE (runner().isRunning());
    EXPECT_EQ (runner().getRunDuration(), 2000);
    EXPECT_EQ (runOffset(), 0);
    EXPECT_EQ (lane.getNextKeyframeTime(), 3000);
    EXPECT_FALSE (lane.isPlaying());
    EXPECT_FALSE (lane.isTimerRunning());

    advance (2100);
    EXPECT_EQ (values(), "3.0 3");
    EXPECT_TRUE (transport.isPlaying());
}

TEST_F (StateLane, ThePlaybackSpeedDividesWhatIsLeft)
{
    addState (0, 0);
    addState (1500, 1);
    addState (3000, 2);
    transport.getPlaybackSpeedValue().setValue (2.0);
    playFrom (500);
    drain();

    EXPECT_EQ (runner().getRunDuration(), 500);   // 1000 ms of timeline at speed 2
    EXPECT_DOUBLE_EQ (runner().getRunSpeed(), 2.0);
    ASSERT_NE (laneTimer(), nullptr);
    EXPECT_EQ (laneTimer()->getPeriod(), 500);

    // Faster while running: the run and the timer shrink to what is left at the new speed.
    advance (250);
    transport.getPlaybackSpeedValue().setValue (4.0);
    drain();
    EXPECT_EQ (runner().getRunningPair (0)->getDuration(), 250);
    EXPECT_EQ (laneTimer()->getPeriod(), 125);
}

TEST_F (StateLane, AStopAtTheEndOfATransitionStopsTheTransportThereUnlessRecording)
{
    addThreeStates (StateKeyframe::stopPlayback);
    playFrom (500);
    EXPECT_EQ (lane.getPendingAction(), StateKeyframe::stopPlayback);
    drain();
    advance (500);

    EXPECT_FALSE (transport.isPlaying());
    EXPECT_FALSE (lane.isPlaying());
    EXPECT_EQ (static_cast<juce::int64> (transport.getCurrentTimeValue().getValue()), 1000);
    EXPECT_EQ (lane.getPendingAction(), StateKeyframe::noAction);
    EXPECT_FALSE (runner().isRunning());

    // While recording the lane goes on to C.
    transport.setCurrentTime (500);
    transport.startRecording();
    drain();
    advance (500);
    EXPECT_TRUE (transport.isPlaying());
    EXPECT_EQ (runner().getRunDuration(), 2000);
    transport.stop();
}

TEST_F (StateLane, AnEmptyLaneDoesNothing)
{
    playFrom (500);
    EXPECT_EQ (controller.getNotifiedQueueSize(), 0);
    advance (1000);
    EXPECT_FALSE (runner().isRunning());
    EXPECT_EQ (values(), "0.0 0");
}

TEST_F (StateLane, AtOrBeforeTheFirstStateTheFirstTransitionIsImmediate)
{
    addThreeStates();
    playFrom (0);
    drain();

    EXPECT_EQ (values(), "1.0 1");
    EXPECT_FALSE (runner().isRunning());
    EXPECT_FALSE (lane.isTimerRunning());   // nothing follows until playback starts again
    EXPECT_EQ (lane.getNextKeyframeIndex(), 1);
}

TEST_F (StateLane, PastTheLastStateTheFirstIsAppliedAtOnce)
{
    addThreeStates();
    playFrom (5000);
    drain();
    EXPECT_EQ (values(), "1.0 1");
    EXPECT_FALSE (runner().isRunning());
}

TEST_F (StateLane, APendingStopWithoutAPassedStateIsDropped)
{
    addThreeStates (StateKeyframe::stopPlayback);
    playFrom (500);
    drain();
    ASSERT_EQ (lane.getPendingAction(), StateKeyframe::stopPlayback);

    // A seek to the first state restarts the lane with no state passed.
    transport.setCurrentTime (0);
    drain();

    EXPECT_TRUE (transport.isPlaying());
    EXPECT_EQ (lane.getPendingAction(), StateKeyframe::noAction);
    EXPECT_EQ (values(), "1.0 1");
}

TEST_F (StateLane, ATimerCallThatOutlivedItsArmingDoesNothing)
{
    addThreeStates();
    playFrom (500);
    drain();
    ASSERT_NE (laneTimer(), nullptr);

    // The callback was under way when playback stopped.
    transport.stop();
    drain();
    laneTimer()->fire();
    drain();
    EXPECT_EQ (controller.getNotifiedQueueSize(), 0);
    EXPECT_FALSE (runner().isRunning());
    EXPECT_FALSE (transport.isPlaying());
    EXPECT_EQ (values(), "1.0 1");

    // Or when a seek restarted playback and armed the timer anew.
    playFrom (500);
    drain();
    transport.setCurrentTime (200);
    drain();
    laneTimer()->fire();   // 800 ms early
    drain();
    EXPECT_EQ (lane.getNextKeyframeIndex(), 2);
    EXPECT_TRUE (lane.isTimerRunning());
    EXPECT_EQ (runner().getRunDuration(), 800);
}

TEST_F (StateLane, AStateKeyframeFollowsItsStateAndTarget)
{
    auto* k = addState (100, 0);
    EXPECT_EQ (k->getPreset(), states[0]);
    EXPECT_EQ (k->getTarget(), address);

    act ([this] { controller.removePreset (states[0]); },
         [this] { controller.addPreset (states[0], 0); });
    EXPECT_EQ (k->getPreset(), nullptr);   // removed from the model: no state to recall

    undo();
    EXPECT_EQ (k->getPreset(), states[0]);

    // A removed keyframe no longer listens; restored, it does again.
    lane.removeKeyframe (k, false, true);
    EXPECT_TRUE (k->isRemoved());
    lane.addKeyframe (k, 0, true);
    EXPECT_FALSE (k->isRemoved());

    auto* placeholder = k->getValue (0);
    EXPECT_EQ (k->getValue (5), placeholder);
    EXPECT_EQ (k->getActionOnEnd(), StateKeyframe::noAction);
}

TEST_F (StateLane, TheModelHasItsStateLaneFirstAmongItsLanes)
{
    auto* first = dynamic_cast<StateTimelineLane*> (model->getList (Model::timelineLanesList)->getChild (0));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getName(), "State_TimelineLane");
    EXPECT_EQ (first->getTransport(), model->getGlobalTransport());
}
