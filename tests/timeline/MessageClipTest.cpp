/*
 * Records messages into a clip's lanes and checks how the recorded state follows undo, redo and
 * the deletion of its node. The fixture puts one clip into the recordings list and commits;
 * startRecording() then gives it a preset, whose tuple for the source holds a key lane and an
 * interpolated lane. The manual clock supplies the times, so a test advances it between messages
 * and compares exact milliseconds. Changes run through act(), which makes each one a step that a
 * single undo() takes back.
 */
#include "presets/PresetFixture.h"

#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Operations/Commands/DeleteClip.h"

namespace
{
    /** A clip "Clip" in "Recordings" of the fixture's model. */
    class MessageClipTest : public PresetFixture
    {
    protected:
        MessageClipTest()
        {
            clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
            controller.addMessageClip (clip, MessageClip::keyLane, -1);
            // Closes the insertion as its own step, so an undo in a test leaves the clip in the
            // list.
            commands().commit();
        }

        void startRecording() { act ([this] { clip->startRecording (address, AddressInstance::sourceSide); }); }

        // Null while the clip has no preset, so a test must start a recording before it uses the
        // lanes.
        AiPresetTuple* sourceTuple() const
        {
            auto* preset = clip->getNodePreset();
            return preset != nullptr ? findAiPresetTuple (source, tts, preset) : nullptr;
        }

        MessageClip* clip = nullptr;
    };

    juce::Array<juce::var> message (float f, int i) { return { juce::var (f), juce::var (i) }; }
}

TEST_F (MessageClipTest, RecordsOnlyTheRecordedAddressAtTheTimeSinceTheStart)
{
    auto* other = new TestAddress ("Other", &controller);
    model->insertAddress (other, -1);
    other->setNode (root, false);
    // Same signature and side as the recorded instance, and bound to root as well, so only the
    // address can make the clip ignore its message.
    auto* elsewhere = makeInstance (tts, AddressInstance::sourceSide, nullptr, other);

    startRecording();
    ASSERT_NE (sourceTuple(), nullptr);
    auto* lane = sourceTuple()->getKeyLane();

    clock.advance (1500);
    clip->recordMessage (message (0.25f, 3), elsewhere);
    EXPECT_EQ (lane->getNumKeyframes(), 0);

    clip->recordMessage (message (0.25f, 3), source);
    ASSERT_EQ (lane->getNumKeyframes(), 1);
    auto* keyframe = dynamic_cast<ValuesKeyframe*> (lane->getKeyframe (0));
    ASSERT_NE (keyframe, nullptr);
    // Counted from startRecording(), not from the clock's zero.
    EXPECT_EQ (keyframe->getTime(), 1500);
    ASSERT_EQ (keyframe->getNumValues(), 2);
    EXPECT_EQ (static_cast<int> (keyframe->getValue (1)->getValue()), 3);
    EXPECT_EQ (sourceTuple()->getInterpolatedLane()->getNumKeyframes(), 0);

    clip->stopRecording();
    clip->recordMessage (message (0.5f, 4), source);
    EXPECT_EQ (lane->getNumKeyframes(), 1);
}

TEST_F (MessageClipTest, TimesAndDurationsPerLaneChoice)
{
    EXPECT_EQ (clip->getStartTime (MessageClip::keyLane), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (clip->getEndTime (MessageClip::keyLane), 0);
    // The duration needs its own rule for an empty lane: end minus start would be negative here.
    EXPECT_EQ (clip->getDuration (MessageClip::keyLane), 0);

    startRecording();
    clock.advance (200);
    clip->recordMessage (message (0.1f, 1), source);
    clock.advance (700);
    clip->recordMessage (message (0.2f, 2), source);

    EXPECT_EQ (clip->getStartTime (MessageClip::keyLane), 200);
    EXPECT_EQ (clip->getEndTime (MessageClip::keyLane), 900);
    // Measured between the first and last keyframes, 900 - 200 = 700; the 200 ms before the first
    // message do not count.
    EXPECT_EQ (clip->getDuration (MessageClip::keyLane), 700);
    EXPECT_EQ (clip->getDuration (MessageClip::interpolatedLane), 0);
    EXPECT_EQ (clip->getNumKeyframes (MessageClip::keyLane), 2);
    EXPECT_EQ (clip->getNumKeyframes (MessageClip::interpolatedLane), 0);
}

TEST_F (MessageClipTest, SecondRecordingReplacesTheStateUndoably)
{
    startRecording();
    auto* first = clip->getNodePreset();
    ASSERT_NE (first, nullptr);

    // No stopRecording() in between: starting again swaps the preset even while the first
    // recording runs.
    startRecording();
    auto* second = clip->getNodePreset();
    ASSERT_NE (second, nullptr);
    EXPECT_NE (second, first);
    EXPECT_EQ (clip->getChild (0)->getNumChildren(), 1);

    undo();
    // The very same object returns, so a replaced preset has to stay alive for as long as an undo
    // can restore it.
    EXPECT_EQ (clip->getNodePreset(), first);
    EXPECT_EQ (clip->getChild (0)->getNumChildren(), 1);

    redo();
    EXPECT_EQ (clip->getNodePreset(), second);
}

TEST_F (MessageClipTest, DeletingTheStateNodeDeletesTheClipInTheSameStep)
{
    startRecording();
    ASSERT_EQ (clip->getNodePreset()->getNode(), root);

    act ([this] { controller.removeNode (root); });
    EXPECT_EQ (model->getNumRecordings(), 0);

    undo();
    EXPECT_EQ (model->getNumRecordings(), 1);
    // The clip itself is put back, not a copy, so pointers to it stay usable after the undo.
    EXPECT_EQ (model->getList (Model::recordingsList)->getChild (0), clip);

    redo();
    EXPECT_EQ (model->getNumRecordings(), 0);
    undo();
    EXPECT_EQ (model->getNumRecordings(), 1);
}

// A deleted clip no longer follows its node: deleting the node afterwards must not make
// a second deletion of the clip, whose undo would put the clip back into "Recordings".
TEST_F (MessageClipTest, DeletedClipIgnoresALaterDeletionOfItsNode)
{
    startRecording();
    act ([this] { commands().push (std::make_unique<DeleteClip> (&controller, clip, MessageClip::keyLane)); });
    ASSERT_EQ (model->getNumRecordings(), 0);

    act ([this] { controller.removeNode (root); });
    // Takes back the node's removal only. The clip's deletion is an earlier step and needs the
    // second undo below.
    undo();
    EXPECT_EQ (model->getNumRecordings(), 0);

    undo();
    ASSERT_EQ (model->getNumRecordings(), 1);
    // Once restored, the clip follows its node again, so this removal deletes it too.
    act ([this] { controller.removeNode (root); });
    EXPECT_EQ (model->getNumRecordings(), 0);
}

TEST_F (MessageClipTest, ANewSourceInstanceOfTheRecordedAddressGetsATupleInTheSameStep)
{
    startRecording();
    const int before = clip->getNodePreset()->getNumTuples();
    auto* added = makeSignature ("i");
    AddressInstance* fresh = nullptr;
    AddressInstance* destinationSide = nullptr;

    act ([&]
    {
        fresh = makeInstance (added, AddressInstance::sourceSide);
        destinationSide = makeInstance (added, AddressInstance::destinationSide);
    });

    ASSERT_EQ (clip->getNodePreset()->getNumTuples(), before + 1) << "only the source side is recorded";
    EXPECT_NE (findAiPresetTuple (fresh, added, clip->getNodePreset()), nullptr);

    undo();
    EXPECT_EQ (clip->getNodePreset()->getNumTuples(), before);
}

TEST_F (MessageClipTest, GetOrCreateLaneFindsOrAddsATupleAndAddsNoneDuringAnUndo)
{
    startRecording();
    auto* preset = clip->getNodePreset();
    EXPECT_EQ (clip->getOrCreateLane (tts, address, MessageClip::keyLane), sourceTuple()->getKeyLane());
    EXPECT_EQ (clip->getOrCreateLane (tts, address, MessageClip::interpolatedLane), sourceTuple()->getInterpolatedLane());

    // An instance that arrives during an undo has no tuple, and none can be added then.
    auto* later = makeSignature ("s");
    AddressInstance* instance = nullptr;
    TimelineLane* duringUndo = nullptr;
    bool asked = false;
    // The first function does nothing and the second runs on undo, so the instance is created
    // while an undo is under way.
    act ([] {}, [&]
    {
        instance = makeInstance (later, AddressInstance::sourceSide);
        duringUndo = clip->getOrCreateLane (later, address, MessageClip::keyLane);
        asked = true;
    });
    undo();

    // Proves that the undo function ran. Without it, the null check on duringUndo would pass on
    // its initial value.
    ASSERT_TRUE (asked);
    EXPECT_EQ (duringUndo, nullptr);
    EXPECT_EQ (findAiPresetTuple (instance, later, preset), nullptr);

    // Outside an undo the tuple is made, undoably, and its lane handed back.
    TimelineLane* made = nullptr;
    act ([&] { made = clip->getOrCreateLane (later, address, MessageClip::keyLane); });
    auto* tuple = findAiPresetTuple (instance, later, preset);
    ASSERT_NE (tuple, nullptr);
    EXPECT_EQ (made, tuple->getKeyLane());
    undo();
    EXPECT_EQ (findAiPresetTuple (instance, later, preset), nullptr);
}
