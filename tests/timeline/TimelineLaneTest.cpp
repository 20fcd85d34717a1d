/*
 * Checks how a lane orders and searches its keyframes, follows its transport and reports changes,
 * up to shutdown, destruction and reads from another thread. LoggingLane and DeletionLog turn
 * callbacks into lists, so a test compares their order as well as their content. takeEvents() also
 * empties the log, which is why it is often called just before the step under test. Direct calls
 * on the lane are logged at once, whereas a changed time value reaches it only after drain().
 */
#include "support/EngineFixture.h"
#include "support/TransportRecorder.h"

#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/CommandManager.h"
#include "Program/ValueChanger.h"

#include <atomic>
#include <thread>

namespace
{
    using Events = juce::StringArray;

    /** A lane that writes down its playback starts and stops and what its listeners hear. */
    class LoggingLane final : public TimelineLane,
                              private TimelineLane::Listener
    {
    public:
        LoggingLane (Controller* c, GlobalTransport* t) : TimelineLane ("Lane", c, t, true)
        {
            TimelineLane::addListener (static_cast<TimelineLane::Listener*> (this));
        }

        ~LoggingLane() override
        {
            // Done while the object is still a LoggingLane: after this body events is destroyed,
            // and virtual calls reach the base versions instead of the overrides.
            detachFromTransport();
            TimelineLane::removeListener (static_cast<TimelineLane::Listener*> (this));
        }

        // Logged before the base call, so whatever that call triggers is listed after "start".
        void startPlayback() override { events.add ("start"); TimelineLane::startPlayback(); }
        void stopPlayback() override  { events.add ("stop"); TimelineLane::stopPlayback(); }

        Events takeEvents() { auto taken = events; events.clear(); return taken; }

    private:
        void keyframeAdded (KeyframeBase* k) override            { events.add ("added " + juce::String (k->getTime())); }
        void keyframeMoved (KeyframeBase* k, int i) override     { events.add ("moved " + juce::String (k->getTime()) + " to " + juce::String (i)); }
        void keyframeWillBeRemoved (KeyframeBase* k) override    { events.add ("removing " + juce::String (k->getTime())); }
        // This callback carries no keyframe, so the time appears only in the "removing" entry
        // before it.
        void keyframeRemoved() override                          { events.add ("removed"); }

        Events events;
    };

    /** Writes down which keyframes are about to go. */
    struct DeletionLog final : KeyframeBase::Listener
    {
        // Also called when a keyframe leaves its lane but is kept alive for undo, so an entry does
        // not prove that the keyframe was destroyed.
        void keyframeWillBeDeleted (KeyframeBase* k) override { times.add (k->getTime()); }
        juce::Array<juce::int64> times;
    };

    class Lanes : public EngineFixture
    {
    protected:
        static ValuesKeyframe* makeKeyframe (Controller& c, juce::int64 time)
        {
            auto* k = new ValuesKeyframe ("k", &c);
            // The time is set before listening starts, so this first value is not reported as a
            // move.
            k->getTimeValue().setValue (time);
            k->listenToTime();
            return k;
        }

        /** Places a new keyframe as the create commands do: after every keyframe at or before its time. */
        ValuesKeyframe* insertAt (juce::int64 time)
        {
            auto* k = makeKeyframe (controller, time);
            // The lane does not sort on insertion, so the index has to be right already. The false
            // lets the lane report "added"; with true it stays silent.
            lane.addKeyframe (k, lane.getIndexOfNextKeyframe (time), false);
            return k;
        }

        juce::Array<juce::int64> times() const
        {
            juce::Array<juce::int64> result;

            for (auto* k : lane.getKeyframes())
                result.add (k->getTime());

            return result;
        }

        // Declared first because the lane and the recorder hold a pointer to it: members are
        // destroyed in reverse order, so the transport goes last.
        GlobalTransport transport { "GlobalTransport", &controller };
        LoggingLane lane { &controller, &transport };
        TransportRecorder recorder { &transport };
    };
}

TEST_F (Lanes, KeyframesStayInTimeOrderAndAnEqualTimeGoesAfter)
{
    insertAt (3000);
    insertAt (1000);
    auto* first = insertAt (2000);
    auto* second = insertAt (2000);

    EXPECT_EQ (times(), (juce::Array<juce::int64> { 1000, 2000, 2000, 3000 }));
    EXPECT_EQ (lane.indexOfKeyframe (first), 1);
    EXPECT_EQ (lane.indexOfKeyframe (second), 2);
    // The index after every equal time: in 1000, 2000, 2000, 3000 the next one after 2000 is at 3.
    EXPECT_EQ (lane.getIndexOfNextKeyframe (2000), 3);
    EXPECT_EQ (lane.getLastKeyframeTime(), 3000);
    EXPECT_EQ (lane.getFirstKeyframeTime(), 1000);
    EXPECT_EQ (lane.takeEvents(), (Events { "added 3000", "added 1000", "added 2000", "added 2000" }));
}

namespace
{
    struct AddCase
    {
        int index;
        // The position is where the keyframe really sits in the lane; the stored index is what its
        // getIndex() returns. The two can differ.
        int expectedPosition, expectedStoredIndex;
    };
}

TEST_F (Lanes, AddKeyframeInsertsOrAppendsAndStoresTheIndexItWasGiven)
{
    const AddCase cases[] = {
        { -1, 3, 3 },
        { 7, 3, 7 },   // appended, yet it keeps the index it was given
        { 0, 0, 0 },
        { 2, 2, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);

        // Every case needs the same three keyframes, so those of the previous case are deleted
        // first.
        while (lane.getNumKeyframes() > 0)
            lane.removeKeyframe (lane.getKeyframe (0), true, true);

        for (auto t : { 1000, 2000, 3000 })
            insertAt (t);

        auto* k = makeKeyframe (controller, 5000);
        // The time of 5000 plays no part: with index 0 the keyframe goes in front of 1000, so
        // keeping time order is up to the caller.
        lane.addKeyframe (k, c.index, true);
        EXPECT_EQ (lane.indexOfKeyframe (k), c.expectedPosition);
        EXPECT_EQ (k->getIndex(), c.expectedStoredIndex);
        EXPECT_EQ (k->getTimelineLane(), &lane);
    }
}

TEST_F (Lanes, AnEmptyLaneHasNoKeyframesToFind)
{
    EXPECT_EQ (lane.getLastKeyframeTime(), 0);
    EXPECT_EQ (lane.getFirstKeyframeTime(), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (lane.findKeyframeAtOrAfter (0, 0), -1);
    EXPECT_EQ (lane.getKeyframeAtOrAfter (0), nullptr);
    EXPECT_EQ (lane.getKeyframeBefore (1000000), nullptr);
}

namespace
{
    struct SearchCase
    {
        // The offset is subtracted from each keyframe time before the comparison. With -500 the
        // times become 1500, 2500 and 3500, so -600 finds index 0; with 1000 the last one becomes
        // 2000, so 2001 finds nothing.
        juce::int64 time, offset;
        int expectedAtOrAfter;
    };
}

TEST_F (Lanes, FindsTheFirstKeyframeAtOrAfterATimeAndTheLastOneBefore)
{
    for (auto t : { 1000, 2000, 3000 })
        insertAt (t);

    const SearchCase cases[] = {
        { 0, 0, 0 },
        { 1000, 0, 0 },
        { 1001, 0, 1 },
        { 3000, 0, 2 },
        { 3001, 0, -1 },
        { 500, 1000, 1 },   // times shifted back by the offset: 0, 1000, 2000
        { 2001, 1000, -1 },
        { -600, -500, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.time) + " - " + juce::String (c.offset));
        EXPECT_EQ (lane.findKeyframeAtOrAfter (c.time, c.offset), c.expectedAtOrAfter);
    }

    EXPECT_EQ (lane.getKeyframeAtOrAfter (1500)->getTime(), 2000);
    // Strictly before: at exactly 1000 the keyframe is found by getKeyframeAtOrAfter and not by
    // this search, so the two never return the same one.
    EXPECT_EQ (lane.getKeyframeBefore (1000), nullptr);
    EXPECT_EQ (lane.getKeyframeBefore (1001)->getTime(), 1000);
    EXPECT_EQ (lane.getKeyframeBefore (99999)->getTime(), 3000);
}

TEST_F (Lanes, TheLaneFollowsTheTransportPlayState)
{
    transport.play();
    EXPECT_TRUE (lane.isPlaying());
    transport.stop();
    EXPECT_FALSE (lane.isPlaying());
    EXPECT_EQ (lane.takeEvents(), (Events { "start", "stop" }));
}

TEST_F (Lanes, RemovingAKeyframeWhilePlayingRestartsTheTransportUnlessRecording)
{
    for (const bool recording : { false, true })
    {
        SCOPED_TRACE (recording ? "recording" : "playing");
        // A new keyframe for each round, since the removal below deletes it.
        auto* k = insertAt (1000);

        if (recording)
            transport.startRecording();
        else
            transport.play();

        // Drops what the insertion and the start have logged, so only the removal's events are
        // compared.
        recorder.takeEvents();
        lane.takeEvents();

        lane.removeKeyframe (k, true, true);
        EXPECT_TRUE (transport.isPlaying());
        EXPECT_EQ (recorder.takeEvents(), recording ? Events {} : (Events { "play off user", "play on user" }));
        // Playback stops before the keyframe goes and is running again by the time "removed" is
        // heard. While recording, neither the lane nor the transport is interrupted.
        EXPECT_EQ (lane.takeEvents(), recording ? (Events { "removing 1000", "removed" })
                                                : (Events { "stop", "removing 1000", "start", "removed" }));
        transport.stop();
    }
}

TEST_F (Lanes, AKeyframeRemovedForUndoStaysAliveAndComesBack)
{
    auto* k = insertAt (1000);
    DeletionLog log;
    k->addListener (&log);

    // The false keeps the object alive and leaves it to the caller, which is why k can be used and
    // added again below.
    lane.removeKeyframe (k, false, true);
    EXPECT_EQ (lane.getNumKeyframes(), 0);
    EXPECT_TRUE (k->isRemoved());
    EXPECT_EQ (log.times, (juce::Array<juce::int64> { 1000 }));

    lane.addKeyframe (k, -1, false);
    EXPECT_FALSE (k->isRemoved());
    EXPECT_EQ (lane.getNumKeyframes(), 1);
}

TEST_F (Lanes, AfterShutdownNothingIsAddedRemovedOrFound)
{
    auto* kept = insertAt (1000);
    lane.shutdownRequested();

    // The lane refuses this keyframe and so never owns it; the test has to delete it.
    auto stray = std::unique_ptr<ValuesKeyframe> (makeKeyframe (controller, 2000));
    lane.addKeyframe (stray.get(), -1, false);
    lane.removeKeyframe (kept, true, true);

    // The removal was ignored even though it asked for deletion, so kept is still valid. The
    // searches below find nothing although it is still in the lane.
    EXPECT_EQ (lane.getKeyframes(), (juce::Array<KeyframeBase*> { kept }));
    EXPECT_EQ (lane.findKeyframeAtOrAfter (0, 0), -1);
    EXPECT_EQ (lane.getKeyframeAtOrAfter (0), nullptr);
    EXPECT_EQ (lane.getKeyframeBefore (5000), nullptr);
    EXPECT_EQ (stray->getTimelineLane(), nullptr);
}

TEST_F (Lanes, DestructionDeletesTheKeyframesLastFirst)
{
    // Declared before the lane, so it outlives the keyframes that report to it.
    DeletionLog log;
    auto other = std::make_unique<TimelineLane> ("Other", &controller, &transport, false);

    for (auto t : { 1000, 2000, 3000 })
    {
        auto* k = makeKeyframe (controller, t);
        k->addListener (&log);
        other->addKeyframe (k, -1, true);
    }

    other.reset();
    EXPECT_EQ (log.times, (juce::Array<juce::int64> { 3000, 2000, 1000 }));
}

//==============================================================================
TEST_F (Lanes, ATimeChangeTellsTheLaneOnTheMessageThreadUnlessRecording)
{
    auto* k = insertAt (1000);
    lane.takeEvents();

    k->getTimeValue().setValue (juce::int64 { 1500 });
    // The change is only posted at this point; the lane hears of it when drain() runs the message.
    EXPECT_TRUE (lane.takeEvents().isEmpty());
    drain();
    EXPECT_EQ (lane.takeEvents(), (Events { "moved 1500 to 0" }));

    k->getTimeValue().setValue (juce::int64 { 1500 }); // unchanged
    transport.startRecording();
    lane.takeEvents();
    k->getTimeValue().setValue (juce::int64 { 1700 });
    drain();
    EXPECT_TRUE (lane.takeEvents().isEmpty());
}

TEST_F (Lanes, TheFirstTimeOfAKeyframeMovesNothing)
{
    auto* k = new ValuesKeyframe ("k", &controller);
    k->getTimeValue().setValue (juce::int64 { 119000 });
    k->listenToTime();
    // With true there is no "added" event, so an entry in the log after drain() could only come
    // from a move.
    lane.addKeyframe (k, -1, true);
    drain();

    EXPECT_TRUE (lane.takeEvents().isEmpty());
    EXPECT_EQ (transport.getTotalDuration(), 120000);
}

TEST_F (Lanes, AResortAfterADragRestartsThePlayingLaneAroundTheMove)
{
    insertAt (1000);
    auto* dragged = insertAt (2000);
    insertAt (3000);
    transport.play();
    lane.takeEvents();

    dragged->getTimeValue().setValue (juce::int64 { 4000 });
    drain();
    // Discards the events of the drag itself, so that the comparison below covers the resort
    // alone.
    lane.takeEvents();

    dragged->moveKey (true);
    drain();
    EXPECT_EQ (times(), (juce::Array<juce::int64> { 1000, 3000, 4000 }));
    EXPECT_EQ (dragged->getIndex(), 2);
    // The move lies between stop and start, so the lane never plays while its order changes. The
    // index is the new one, after 1000 and 3000.
    EXPECT_EQ (lane.takeEvents(), (Events { "stop", "moved 4000 to 2", "start" }));
}

TEST_F (Lanes, MoveKeyframeClampsToTheLastPosition)
{
    auto* a = insertAt (1000);
    insertAt (2000);
    insertAt (3000);
    lane.takeEvents();

    lane.moveKeyframe (a, 9);
    EXPECT_EQ (lane.indexOfKeyframe (a), 2);
    // Only the position is clamped, to 2. The stored index and the event keep the 9, so use
    // indexOfKeyframe() for the real place.
    EXPECT_EQ (a->getIndex(), 9);
    EXPECT_EQ (lane.takeEvents(), (Events { "moved 1000 to 9" }));
}

//==============================================================================
TEST_F (Lanes, PlaybackThreadsMaySearchWhileTheKeyframesChange)
{
    // Many inserts at the front make the array move and grow under a reader that
    // keeps searching and reading what it finds.
    constexpr int count = 3000;
    // The test owns the keyframes and the lane is told not to delete them. The reader may still be
    // using a pointer it found after that keyframe has left the lane, so they must live until the
    // thread is joined.
    std::vector<std::unique_ptr<ValuesKeyframe>> keyframes;

    for (int i = 0; i < count; ++i)
        keyframes.push_back (std::unique_ptr<ValuesKeyframe> (makeKeyframe (controller, count - i)));

    std::atomic<bool> done { false };
    std::atomic<juce::int64> checksum { 0 };

    std::thread reader ([&]
    {
        while (! done)
        {
            for (juce::int64 t = 0; t < count; t += 97)
            {
                // Reads through the pointer after the search has returned, so the test covers the
                // use of a result as well as the search.
                if (auto* k = lane.getKeyframeAtOrAfter (t))
                    checksum += k->getTime();

                if (auto* k = lane.getKeyframeBefore (t))
                    checksum += k->getTime();

                checksum += lane.getLastKeyframeTime() + lane.findKeyframeAtOrAfter (t, 0);
            }
        }
    });

    for (int round = 0; round < 3; ++round)
    {
        for (auto& k : keyframes)
            lane.addKeyframe (k.get(), 0, true);

        for (auto& k : keyframes)
            lane.removeKeyframe (k.get(), false, false);
    }

    // Has to be set before join(), or the reader's loop would never end.
    done = true;
    reader.join();
    EXPECT_EQ (lane.getNumKeyframes(), 0);
    EXPECT_GE (checksum.load(), 0);
}

TEST_F (Lanes, AKeyframeDragsWithAVerticalChangerThatNeverClosesATransaction)
{
    std::unique_ptr<ValuesKeyframe> keyframe (makeKeyframe (controller, 100));
    EXPECT_EQ (keyframe->getValueChanger(), nullptr);

    keyframe->createValueChanger (&controller);
    auto* first = keyframe->getValueChanger();
    ASSERT_NE (first, nullptr);

    // An operation that changes nothing but stays pending, so a commit by the changer would show
    // as a lower count.
    controller.getCommandManager().push (std::make_unique<UndoableOperation> (&controller,
        [] { return true; }, [] { return true; }));
    first->setValue (0.5, false);
    EXPECT_FALSE (first->commitChange()); // the pending follow-up is not closed first
    EXPECT_EQ (controller.getCommandManager().getNumPending(), 1);

    // Creating a changer while one exists is allowed. It is fetched anew here instead of reusing
    // first.
    keyframe->createValueChanger (&controller);
    EXPECT_NE (keyframe->getValueChanger(), nullptr);
}
