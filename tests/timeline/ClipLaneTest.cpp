/*
 * Checks how clip keyframes lie on a clip lane and how edits reshape them: splits, trimmed
 * overlaps, deleted clips and addresses, default durations and lookups by time. Keyframes are set
 * up with place(), which performs its command outside the undo history; the edit under test then
 * goes through act() or commands(), so that undo() takes back that edit and leaves the setup
 * standing. Spans are compared as time, duration and start in the recording, because cutting the
 * front off a keyframe has to move all three.
 */
#include "presets/PresetFixture.h"

#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/AddClipLane.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/DeleteClip.h"

namespace
{
    /** A clip lane "L" for the fixture's address, in "RecordingLanes", and a clip of each
        lane choice in "Recordings". */
    class ClipLaneTest : public PresetFixture
    {
    protected:
        ClipLaneTest()
        {
            lane = new ClipLane ("L", &controller, model->getGlobalTransport(), address, true);
            controller.addClipLane (lane);
            keyClip = new MessageClip ("KeyClip", &controller, MessageClip::keyLane, true);
            controller.addMessageClip (keyClip, MessageClip::keyLane, -1);
            glideClip = new MessageClip ("GlideClip", &controller, MessageClip::interpolatedLane, true);
            controller.addMessageClip (glideClip, MessageClip::interpolatedLane, -1);
            // Closes the setup's step, so that a test's own action begins a new one.
            commands().commit();
        }

        // Places a keyframe on the given lane, or on the key lane when none is given. The command
        // already has its keyframe before it is performed, and it is kept afterwards so that a
        // test can undo the placement by itself.
        ClipKeyframe* place (juce::int64 time, juce::int64 duration, juce::int64 startInRecording,
                             MessageClip* clip, TimelineLane* on = nullptr)
        {
            auto* target = on != nullptr ? on : lane->getKeyLane();
            auto command = std::make_unique<CreateClipKeyframe> (&controller, time, duration, startInRecording, clip, target);
            auto* keyframe = command->getKeyframe();
            command->perform();
            commandsHeld.push_back (std::move (command));
            return keyframe;
        }

        // The undo history goes first and the placement commands second, both while the base
        // fixture and its controller still exist.
        ~ClipLaneTest() override
        {
            commands().clear();
            commandsHeld.clear();
        }

        // These three are handed to the controller in the constructor; the fixture does not delete
        // them.
        ClipLane* lane = nullptr;
        MessageClip* keyClip = nullptr;
        MessageClip* glideClip = nullptr;
        std::vector<std::unique_ptr<CreateClipKeyframe>> commandsHeld;
    };

    struct Span { juce::int64 time, duration, start; };

    Span spanOf (ClipKeyframe* k) { return { k->getTime(), k->getDuration(), k->getStartInRecording() }; }

    void expectSpan (ClipKeyframe* k, Span expected)
    {
        // Stops before the null pointer is read, but leaves only this helper: the calling test
        // continues.
        ASSERT_NE (k, nullptr);
        EXPECT_EQ (k->getTime(), expected.time);
        EXPECT_EQ (k->getDuration(), expected.duration);
        EXPECT_EQ (k->getStartInRecording(), expected.start);
    }
}

TEST_F (ClipLaneTest, HasAKeyAndAnInterpolatedLaneInThatOrder)
{
    ASSERT_NE (lane->getKeyLane(), nullptr);
    ASSERT_NE (lane->getInterpolatedLane(), nullptr);
    EXPECT_EQ (lane->getKeyLane()->getName(), "L_Key");
    EXPECT_EQ (lane->getInterpolatedLane()->getName(), "L_Interpolated");
    EXPECT_EQ (lane->getLane (MessageClip::interpolatedLane), lane->getInterpolatedLane());
    // A choice that names neither lane falls back to the key lane.
    EXPECT_EQ (lane->getLane (7), lane->getKeyLane());
}

TEST_F (ClipLaneTest, ContainsExcludesBothEnds)
{
    auto* k = place (1000, 500, 0, keyClip);

    // The keyframe runs from 1000 to 1000 + 500 = 1500; both of those times count as outside, 1001
    // and 1499 as inside.
    for (auto [t, inside] : { std::pair { 999, false }, { 1000, false }, { 1001, true }, { 1499, true }, { 1500, false } })
        EXPECT_EQ (k->contains (t), inside) << t;
}

TEST_F (ClipLaneTest, SplitCutsTheRegionOutOfAKeyframe)
{
    // a is where the cut region starts and b its length. On a keyframe from 1000 to 5000, { 2000,
    // 1000 } cuts out 2000 to 3000, while { 2000, 4000 } would reach 6000 and { 4000, 1000 } ends
    // exactly at 5000, so neither splits.
    struct Case { juce::int64 a, b; bool splits; };

    // Only strictly inside: a region or a point at either end would leave a clip of no length.
    for (auto c : { Case { 2000, 1000, true }, Case { 500, 1000, false }, Case { 2000, 4000, false },
                    Case { 1000, 0, false }, Case { 5000, 0, false }, Case { 1000, 1000, false },
                    Case { 4000, 1000, false } })
    {
        SCOPED_TRACE (testing::Message() << c.a << "/" << c.b);
        auto* k = place (1000, 4000, 500, keyClip);
        // Counted afresh in each pass, because a case that does not split leaves its keyframe on
        // the lane.
        const int before = lane->getKeyLane()->getNumKeyframes();
        bool split = false;

        act ([&] { split = lane->splitKeframe (k, c.a, c.b, lane->getKeyLane()); });
        EXPECT_EQ (split, c.splits);

        if (! c.splits)
        {
            expectSpan (k, { 1000, 4000, 500 });
            EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), before);
            continue;
        }

        // The head keeps its start and now ends where the region begins: 2000 - 1000 = 1000 long.
        expectSpan (k, { 1000, 1000, 500 });
        ASSERT_EQ (lane->getKeyLane()->getNumKeyframes(), before + 1);
        auto* tail = dynamic_cast<ClipKeyframe*> (lane->getKeyLane()->getKeyframeAtOrAfter (3000));
        // The tail begins at 2000 + 1000 = 3000 and keeps the old end, 5000, so it lasts 2000. It
        // starts 2000 later than the original did, so its recording start moves from 500 to 2500
        // and the remaining content keeps its place in time.
        expectSpan (tail, { 3000, 2000, 2500 });
        EXPECT_EQ (tail->getMessageClip(), keyClip);

        undo();
        expectSpan (k, { 1000, 4000, 500 });
        EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), before);
        lane->getKeyLane()->removeKeyframe (k, true, true);
    }
}

// The split is filed with the rest of the action that caused it: one undo takes back the
// whole action, not only the split.
TEST_F (ClipLaneTest, OneUndoRevertsTheActionAroundASplit)
{
    auto* k = place (1000, 4000, 500, keyClip);
    auto* other = place (8000, 1000, 0, keyClip);

    act ([&]
    {
        // The first lambda makes the change and the second reverts it. It shares one act() with
        // the split below, which is what puts both into a single undo step.
        commands().push (std::make_unique<UndoableOperation> (
            &controller,
            [other] { other->getDurationValue() = juce::var (juce::int64 { 200 }); return true; },
            [other] { other->getDurationValue() = juce::var (juce::int64 { 1000 }); return true; }));
        lane->splitKeframe (k, 2000, 1000, lane->getKeyLane());
    });

    ASSERT_EQ (other->getDuration(), 200);
    undo();
    EXPECT_EQ (k->getDuration(), 4000);
    EXPECT_EQ (other->getDuration(), 1000);
    // Only the two placed keyframes remain; the tail made by the split is gone.
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 2);
}

TEST_F (ClipLaneTest, ADroppedClipTrimsTheClipsItOverlaps)
{
    auto* later = place (3000, 4000, 100, keyClip);
    auto* earlier = place (0, 2000, 0, keyClip);
    auto* dropped = place (1500, 2000, 0, keyClip);

    // The dropped clip covers 1500 to 3500. The later one loses its first 500, so it starts at
    // 3500, lasts 3500 and enters its recording at 100 + 500 = 600. The earlier one is cut at the
    // end, from 2000 to 1500, and its recording start stays.
    act ([&] { lane->clipKeyframeStartsToThis (dropped); lane->clipKeyframeEndsToThis (dropped); });
    expectSpan (later, { 3500, 3500, 600 });
    expectSpan (earlier, { 0, 1500, 0 });

    undo();
    expectSpan (later, { 3000, 4000, 100 });
    expectSpan (earlier, { 0, 2000, 0 });
}

TEST_F (ClipLaneTest, ClipInsideAnotherLeavesItsEndAlone)
{
    auto* outer = place (0, 5000, 0, keyClip);
    auto* inner = place (1000, 1000, 0, keyClip);

    // The inner clip covers 1000 to 2000 and the outer one runs on to 5000. Ending the outer clip
    // at 1000 would also lose the part after 2000.
    act ([&] { lane->clipKeyframeEndsToThis (inner); });
    expectSpan (outer, { 0, 5000, 0 });
}

// A removed clip takes its keyframes along on the lane of its own lane choice, whatever
// lane the transport shows.
TEST_F (ClipLaneTest, RemovingAClipDeletesItsKeyframesOnItsOwnLane)
{
    // Deliberately not the glide clip's lane: a deletion that followed the transport's choice
    // would search the key lane and leave both glide keyframes behind.
    model->getGlobalTransport()->setLaneChoice (MessageClip::keyLane);
    place (0, 1000, 0, glideClip, lane->getInterpolatedLane());
    place (1000, 1000, 1000, glideClip, lane->getInterpolatedLane());
    place (0, 1000, 0, keyClip);

    act ([&] { commands().push (std::make_unique<DeleteClip> (&controller, glideClip, MessageClip::interpolatedLane)); });
    EXPECT_EQ (lane->getInterpolatedLane()->getNumKeyframes(), 0);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);

    undo();
    ASSERT_EQ (lane->getInterpolatedLane()->getNumKeyframes(), 2);
    // The restored keyframes must point to their clip again, not merely be back on the lane.
    EXPECT_EQ (dynamic_cast<ClipKeyframe*> (lane->getInterpolatedLane()->getKeyframe (0))->getMessageClip(), glideClip);
}

// A keyframe whose clip was taken off it is passed over, not dereferenced.
TEST_F (ClipLaneTest, KeyframesWithoutAClipArePassedOver)
{
    clock.setTime (0);
    act ([this] { keyClip->startRecording (address, AddressInstance::sourceSide); });
    clock.advance (400);
    // Gives the clip its only message, 400 ms into the recording; the lookups below depend on that
    // time.
    keyClip->recordMessage ({ juce::var (0.5f), juce::var (1) }, source);
    keyClip->stopRecording();

    auto* orphan = place (0, 1000, 0, nullptr);
    auto* played = place (2000, 1000, 0, keyClip);

    EXPECT_EQ (orphan->getMessageClip(), nullptr);
    // Time 500 lies within the orphan's span, yet the lookup goes on to the next keyframe that has
    // a clip.
    EXPECT_EQ (lane->getClipKeyframeAt (500, MessageClip::keyLane), played);
    EXPECT_EQ (lane->getClipKeyframeAt (2200, MessageClip::keyLane), played);
    // Placed at 2000, the clip has its message at 2400. So 2200 still finds the keyframe and 2500
    // finds none, although the span lasts until 3000.
    EXPECT_EQ (lane->getClipKeyframeAt (2500, MessageClip::keyLane), nullptr);
    // The lane's end comes from the span, 2000 + 1000, not from the last message.
    EXPECT_EQ (lane->getLaneEndTime (MessageClip::keyLane), 3000);
}

TEST_F (ClipLaneTest, DeletingTheAddressDeletesTheLaneInTheSameStep)
{
    act ([this] { controller.removeAddress (address); });
    EXPECT_EQ (model->getNumRecordingLanes(), 0);

    // A single undo is enough to bring the lane back, so its removal belongs to the address's
    // step.
    undo();
    EXPECT_EQ (model->getNumRecordingLanes(), 1);
}

TEST_F (ClipLaneTest, AddClipLaneAppendsANewLaneUndoably)
{
    auto command = std::make_unique<AddClipLane> (&controller, address);
    // Fetched before the command is moved away, which leaves the local pointer null.
    auto* added = command->getLane();
    commands().perform (std::move (command));
    commands().commit();

    ASSERT_EQ (model->getNumRecordingLanes(), 2);
    EXPECT_EQ (added->getKeyLane()->getName(), "RecordingLane_Key");
    undo();
    EXPECT_EQ (model->getNumRecordingLanes(), 1);
    redo();
    EXPECT_EQ (model->getNumRecordingLanes(), 2);
}

TEST_F (ClipLaneTest, UndoingThePlacementLeavesAKeyframeThatHasLeftTheLane)
{
    auto* k = place (1000, 500, 0, keyClip);
    auto* key = lane->getKeyLane();
    auto* interpolated = lane->getInterpolatedLane();
    // With these flags the keyframe must outlive its removal, since the other lane takes it next.
    key->removeKeyframe (k, false, false);
    interpolated->addKeyframe (k, 0, false);

    // The command must not take back a keyframe another lane now owns.
    commandsHeld.back()->undo();
    EXPECT_EQ (interpolated->indexOfKeyframe (k), 0);
    EXPECT_EQ (commandsHeld.back()->getKeyframe(), k);
    // Destroying the undone command must not delete the keyframe either, so the lane is checked
    // once more afterwards.
    commandsHeld.clear();
    EXPECT_EQ (interpolated->indexOfKeyframe (k), 0);
}

TEST_F (ClipLaneTest, AClipPlacedWithoutADurationReachesTheNextKeyframeOrTenSeconds)
{
    // time, what stands on the lane after it (none: 0), the duration given, the one made
    struct Case { juce::int64 time, next, duration, expected; };
    // With no duration given, the result is the gap to the next keyframe, at most 10000: 5000 -
    // 2000 gives 3000, while a neighbour at 20000 is 18000 away and is capped.
    const Case cases[] = {
        { 2000, 5000, 0, 3000 },
        { 2000, 0, 0, 10000 },
        { 2000, 20000, 0, 10000 },
        { 2000, 5000, 4000, 4000 },   // a given duration stays
        { 2000, 2000, 0, 0 },         // one at the same time leaves nothing
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.time) + " " + juce::String (c.next) + " " + juce::String (c.duration));
        auto* otherLane = lane->getInterpolatedLane();

        if (c.next > 0)
            place (c.next, 1000, 0, glideClip, otherLane);

        // Placed after its neighbour, because the default duration depends on what already stands
        // on the lane.
        auto* made = place (c.time, c.duration, 0, glideClip, otherLane);
        EXPECT_EQ (made->getDuration(), c.expected);

        // Empties the lane, so that no keyframe of this case limits the duration in the next one.
        while (otherLane->getNumKeyframes() > 0)
            otherLane->removeKeyframe (otherLane->getKeyframe (0), true, true);
    }
}
