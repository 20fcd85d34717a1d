#include "presets/PresetFixture.h"
#include "support/BuiltInsFixture.h"
#include "support/Signatures.h"
#include "support/UdpPeer.h"

#include "Model/Addresses/OscAddressRoot.h"
#include "Model/Locations/OscLocation.h"
#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Operations/Commands/CreateClipKeyframe.h"
#include "Operations/Commands/StartRecording.h"
#include "Operations/Commands/StopRecording.h"

#include <osc/OscReceivedElements.h>

#include <future>
#include <thread>

namespace
{
    /** A clip lane "L" for the fixture's address Dev, in "RecordingLanes", on a
        transport that runs on the manual clock. */
    class RecordingCommands : public PresetFixture
    {
    protected:
        RecordingCommands()
        {
            settings.getQueryModelWhenRecordingValue().setValue (false);
            lane = new ClipLane ("L", &controller, ownTransport.get(), address, true);
            controller.addClipLane (lane);
            commands().commit();
        }

        ~RecordingCommands() override
        {
            ownTransport->stop();
            commands().clear();
            held.clear();
            model.reset();
        }

        GlobalTransport* transport() { return ownTransport.get(); }

        std::unique_ptr<GlobalTransport> ownTransport = std::make_unique<GlobalTransport> ("Transport", &controller);

        /** Performs the command as the timeline does: commit, then through the undo manager. */
        StartRecording* start (juce::int64 time, LaneChoice choice, StartRecording::KeepRecording keep)
        {
            auto command = std::make_unique<StartRecording> (&controller, lane, time, choice, keep);
            auto* raw = command.get();
            commands().commit();
            commands().perform (std::move (command));
            commands().commit();
            return raw;
        }

        ClipKeyframe* placeClip (juce::int64 time, juce::int64 duration, MessageClip* clip)
        {
            auto command = std::make_unique<CreateClipKeyframe> (&controller, time, duration, 0, clip, lane->getKeyLane());
            auto* keyframe = command->getKeyframe();
            command->perform();
            held.push_back (std::move (command));
            return keyframe;
        }

        MessageClip* recordedClip (int index = 0) const
        {
            auto* list = model->getList (Model::recordingsList);
            return list->getNumChildren() > index ? dynamic_cast<MessageClip*> (list->getChild (index)) : nullptr;
        }

        ClipLane* lane = nullptr;
        std::vector<std::unique_ptr<CreateClipKeyframe>> held;
    };
}

// Each lane choice puts the keyframe on its own lane and records its own side of the
// address (Dev has one more signature, "s", on its destination side only); undo takes the
// keyframe off that lane and the clip out of "Recordings".
TEST_F (RecordingCommands, EachLaneChoicePlacesAndRecordsItsOwnSide)
{
    makeInstance (makeSignature ("s"), AddressInstance::destinationSide);
    commands().commit();

    struct Case { LaneChoice choice; int recordedSignatures; };

    for (auto c : { Case { MessageClip::keyLane, 1 }, Case { MessageClip::interpolatedLane, 2 } })
    {
        SCOPED_TRACE (c.choice);
        auto* command = start (1000, c.choice, StartRecording::keepRecording);
        auto* clip = command->getClip();
        auto* placedOn = lane->getLane (c.choice);
        auto* otherLane = c.choice == MessageClip::keyLane ? lane->getInterpolatedLane() : lane->getKeyLane();

        ASSERT_EQ (recordedClip(), clip);
        EXPECT_EQ (clip->getName(), "Clip");
        EXPECT_EQ (clip->getLaneChoice(), c.choice);
        ASSERT_EQ (placedOn->getNumKeyframes(), 1);
        EXPECT_EQ (otherLane->getNumKeyframes(), 0);
        EXPECT_EQ (placedOn->getKeyframe (0), command->getKeyframe());
        EXPECT_EQ (command->getKeyframe()->getTime(), 1000);
        EXPECT_EQ (command->getKeyframe()->getMessageClip(), clip);
        EXPECT_TRUE (clip->isRecording());
        ASSERT_NE (clip->getNodePreset(), nullptr);
        EXPECT_EQ (clip->getNodePreset()->getNumTuples(), c.recordedSignatures);

        undo();
        EXPECT_EQ (model->getNumRecordings(), 0);
        EXPECT_EQ (placedOn->getNumKeyframes(), 0);
        EXPECT_EQ (command->getClip(), clip);   // held, not deleted
        commands().clear();
    }
}

TEST_F (RecordingCommands, AnEmptyClipIsPlacedButRecordsNothing)
{
    auto* command = start (0, MessageClip::keyLane, StartRecording::stopAtOnce);
    auto* clip = command->getClip();

    ASSERT_EQ (recordedClip(), clip);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);
    EXPECT_FALSE (clip->isRecording());
    EXPECT_EQ (lane->getRecordingKeyframe(), nullptr);

    clock.advance (500);
    clip->recordMessage ({ juce::var (0.5f), juce::var (1) }, source);
    EXPECT_EQ (clip->getNumKeyframes (MessageClip::keyLane), 0);
}

// Redo puts the same clip and keyframe back, at the index computed when the command was
// made, and neither starts a second recording nor replaces the recorded state.
TEST_F (RecordingCommands, UndoAndRedoDoNotRecordTwice)
{
    auto* later = placeClip (5000, 1000, nullptr);
    auto* command = start (1000, MessageClip::keyLane, StartRecording::keepRecording);
    auto* clip = command->getClip();
    auto* keyframe = command->getKeyframe();
    auto* state = clip->getNodePreset();
    const auto startedAt = clip->getRecordingStartTime();
    ASSERT_NE (state, nullptr);

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        undo();
        ASSERT_EQ (model->getNumRecordings(), 0);
        ASSERT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);

        clock.advance (700);
        redo();
        ASSERT_EQ (recordedClip(), clip);
        EXPECT_EQ (lane->getKeyLane()->getKeyframe (0), keyframe);
        EXPECT_EQ (lane->getKeyLane()->getKeyframe (1), later);
        EXPECT_EQ (clip->getNodePreset(), state);
        EXPECT_EQ (clip->getChild (0)->getNumChildren(), 1);
        EXPECT_EQ (clip->getRecordingStartTime(), startedAt);
    }
}

// A lane whose address has no node gets nothing; the undo must not take out (or hold a
// second time) the clip and keyframe that the command still holds.
TEST_F (RecordingCommands, AnAddressWithoutNodeGetsNothingAndUndoIsHarmless)
{
    address->setNode (nullptr, false);
    auto command = std::make_unique<StartRecording> (&controller, lane, 0, MessageClip::keyLane,
                                                     StartRecording::keepRecording);
    command->perform();
    EXPECT_EQ (model->getNumRecordings(), 0);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 0);
    EXPECT_FALSE (command->getClip()->isRecording());

    command->undo();
    ASSERT_NE (command->getClip(), nullptr);
    ASSERT_NE (command->getKeyframe(), nullptr);
    EXPECT_EQ (command->getKeyframe()->getMessageClip(), command->getClip());

    command->perform();
    command->undo();
    command.reset();
    EXPECT_EQ (model->getNumRecordings(), 0);
}

// Arming a lane while the transport records starts a clip at the transport position in
// the same step as the arm edit; it grows with the transport; disarming stops it and fits
// it among the lane's clips: a clip it lies inside is split around it.
TEST_F (RecordingCommands, ArmingWhileTheTransportRecordsRecordsAClip)
{
    auto* other = new MessageClip ("Other", &controller, MessageClip::keyLane, true);
    controller.addMessageClip (other, MessageClip::keyLane, -1);
    auto* outer = placeClip (0, 10000, other);
    commands().commit();

    transport()->startRecording();
    clock.advance (1000);

    act ([this] { lane->setArmed (true); });
    auto* clip = recordedClip (1);
    ASSERT_NE (clip, nullptr);
    EXPECT_EQ (clip->getName(), "Clip");
    EXPECT_TRUE (clip->isRecording());
    auto* keyframe = lane->getRecordingKeyframe();
    ASSERT_NE (keyframe, nullptr);
    EXPECT_EQ (keyframe->getMessageClip(), clip);
    const auto placedAt = keyframe->getTime();
    EXPECT_NEAR (static_cast<double> (placedAt), 1000.0, 40.0);

    clock.advance (2000);
    EXPECT_NEAR (static_cast<double> (keyframe->getDuration()), 2000.0, 40.0);

    act ([this] { lane->setArmed (false); });
    EXPECT_FALSE (clip->isRecording());
    EXPECT_EQ (lane->getRecordingKeyframe(), nullptr);
    const auto recordedDuration = keyframe->getDuration();
    EXPECT_EQ (outer->getDuration(), placedAt);
    ASSERT_EQ (lane->getKeyLane()->getNumKeyframes(), 3);
    auto* tail = dynamic_cast<ClipKeyframe*> (lane->getKeyLane()->getKeyframe (2));
    EXPECT_EQ (tail->getTime(), placedAt + recordedDuration);
    EXPECT_EQ (tail->getMessageClip(), other);

    clock.advance (1000);
    EXPECT_EQ (keyframe->getDuration(), recordedDuration);

    // Undoing the stop takes back the split but does not resume the recording.
    undo();
    EXPECT_EQ (outer->getDuration(), 10000);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 2);
    EXPECT_FALSE (clip->isRecording());

    undo();
    EXPECT_EQ (model->getNumRecordings(), 1);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);
}

// The stop fits the recorded clip [2000, 4000) among the others, one kind of overlap per
// row; undoing the stop restores the other clip and leaves the recording stopped.
TEST_F (RecordingCommands, StoppingFitsTheRecordedClipAndUndoRestoresTheOthers)
{
    struct Span { juce::int64 time, duration, start; };
    struct Case { const char* name; Span other; int keyframesAfter; Span otherAfter; };

    const Case cases[] = {
        { "covered",       { 2500, 1000, 0 }, 1, {} },
        { "containing",    { 0, 10000, 0 },   3, { 0, 2000, 0 } },
        { "ends inside",   { 1000, 2000, 0 }, 2, { 1000, 1000, 0 } },
        { "starts inside", { 3000, 3000, 0 }, 2, { 4000, 2000, 1000 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* command = start (2000, MessageClip::keyLane, StartRecording::keepRecording);
        auto* recorded = command->getKeyframe();
        auto* other = placeClip (c.other.time, c.other.duration, nullptr);
        commands().commit();
        recorded->getDurationValue() = juce::var (juce::int64 { 2000 });
        ASSERT_EQ (lane->getRecordingKeyframe(), recorded);

        commands().perform (std::make_unique<StopRecording> (&controller, lane));
        commands().commit();
        EXPECT_FALSE (command->getClip()->isRecording());
        EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), c.keyframesAfter);

        if (c.keyframesAfter > 1)
        {
            EXPECT_EQ (other->getTime(), c.otherAfter.time);
            EXPECT_EQ (other->getDuration(), c.otherAfter.duration);
            EXPECT_EQ (other->getStartInRecording(), c.otherAfter.start);
        }

        undo();
        EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 2);
        EXPECT_EQ (other->getTime(), c.other.time);
        EXPECT_EQ (other->getDuration(), c.other.duration);
        EXPECT_EQ (other->getStartInRecording(), c.other.start);
        EXPECT_FALSE (command->getClip()->isRecording());

        undo();
        lane->getKeyLane()->removeKeyframe (other, true, true);
        held.clear();
        commands().clear();
    }
}

// A start undone while it records leaves its keyframe out of the lane: a stop then makes
// no room on the lane for a clip that is not there.
TEST_F (RecordingCommands, AStopAfterTheStartWasUndoneFitsNothing)
{
    auto* other = placeClip (0, 10000, nullptr);
    commands().commit();
    auto* command = start (2000, MessageClip::keyLane, StartRecording::keepRecording);
    undo();
    ASSERT_EQ (model->getNumRecordings(), 0);

    commands().perform (std::make_unique<StopRecording> (&controller, lane));
    commands().commit();
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 1);
    EXPECT_EQ (other->getDuration(), 10000);
    EXPECT_TRUE (command->getClip()->isRecording());   // undo does not stop it
}

// The arm's reaction runs under the arm's value lock, which comes after the model lock:
// while another thread holds the model lock it waits for nothing and runs on the message
// thread a moment later.
TEST_F (RecordingCommands, ArmingWhileAnotherThreadHoldsTheModelLockRecordsLater)
{
    transport()->startRecording();
    std::promise<void> locked, release;
    auto releaseSignal = release.get_future().share();

    std::thread holder ([&]
    {
        const juce::ScopedLock ml (controller.getModelLock());
        locked.set_value();
        releaseSignal.wait();
    });

    locked.get_future().wait();
    lane->getArmedValue() = true;
    EXPECT_EQ (model->getNumRecordings(), 0);
    release.set_value();
    holder.join();

    drain();
    ASSERT_EQ (model->getNumRecordings(), 1);
    EXPECT_TRUE (recordedClip()->isRecording());
    EXPECT_NE (lane->getRecordingKeyframe(), nullptr);
}

TEST_F (RecordingCommands, ArmingChangesNothingElseWhileTheTransportDoesNotRecord)
{
    act ([this] { lane->setArmed (true); });
    act ([this] { lane->setArmed (false); });
    EXPECT_EQ (model->getNumRecordings(), 0);
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 0);
}

// The lane's last placed keyframe plays a clip that does not record: the lane records
// nothing, and a stop makes no room for that keyframe among the others.
TEST_F (RecordingCommands, StoppingALaneThatRecordsNothingDoesNothing)
{
    auto* outer = placeClip (0, 10000, nullptr);
    auto* placed = placeClip (2000, 1000, nullptr);
    ASSERT_EQ (lane->getRecordingKeyframe(), placed);

    commands().perform (std::make_unique<StopRecording> (&controller, lane));
    commands().commit();
    EXPECT_EQ (lane->getKeyLane()->getNumKeyframes(), 2);
    EXPECT_EQ (outer->getDuration(), 10000);
    EXPECT_EQ (placed->getDuration(), 1000);
}

// A clip keyframe placed while the lane records (here the undo of a deleted clip's
// placement elsewhere on the lane) does not take the recording over: the stop still
// stops the clip that records.
TEST_F (RecordingCommands, AKeyframePlacedWhileRecordingDoesNotTakeTheRecordingOver)
{
    auto* command = start (0, MessageClip::keyLane, StartRecording::keepRecording);
    auto* clip = command->getClip();
    placeClip (8000, 1000, nullptr);
    EXPECT_EQ (lane->getRecordingKeyframe(), command->getKeyframe());

    act ([this] { commands().push (std::make_unique<StopRecording> (&controller, lane)); });
    EXPECT_FALSE (clip->isRecording());
}

// The transport's recording ending on its own (a remote "/QEL/Transport/Record" 0, the
// stop button) ends the clip's recording too.
TEST_F (RecordingCommands, TheTransportsRecordingEndingStopsTheClip)
{
    transport()->startRecording();
    act ([this] { lane->setArmed (true); });
    auto* clip = recordedClip();
    ASSERT_NE (clip, nullptr);
    ASSERT_TRUE (clip->isRecording());

    transport()->stop();
    EXPECT_FALSE (clip->isRecording());
    EXPECT_EQ (lane->getRecordingKeyframe(), nullptr);
}

// The same on the document's own transport, whose ticks meet the message thread's edits
// of the lane: the keyframe follows the transport while the clip records and stays once
// it is stopped.
TEST_F (RecordingCommands, TheRecordingKeyframeGrowsWithTheDocumentsTransport)
{
    auto& live = *model->getGlobalTransport();
    auto* liveLane = new ClipLane ("Live", &controller, &live, address, true);
    controller.addClipLane (liveLane);
    commands().commit();

    live.startRecording();
    act ([liveLane] { liveLane->setArmed (true); });
    auto* keyframe = liveLane->getRecordingKeyframe();
    ASSERT_NE (keyframe, nullptr);

    // The transport ticks every 33 ms of the manual clock: the keyframe reaches the
    // position of its last tick.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    clock.advance (1500);

    while (keyframe->getDuration() < 1500 - 33)
    {
        ASSERT_LT (juce::Time::getMillisecondCounter(), deadline) << keyframe->getDuration();
        juce::Thread::sleep (5);
    }

    const auto grown = keyframe->getDuration();
    EXPECT_LE (grown, 1500);
    act ([liveLane] { liveLane->setArmed (false); });
    clock.advance (1000);
    juce::Thread::sleep (100);
    EXPECT_EQ (keyframe->getDuration(), grown);

    live.stop();
}

namespace
{
    /** An OSC root "Root" on a location that sends to a peer, on a namespace with /a of
        the signature "f", and a clip lane on the root. */
    class RecordingQuery : public BuiltInsFixture
    {
    protected:
        RecordingQuery()
        {
            settings.switchOffIncomingLog();
            settings.switchOffOutgoingLog();

            auto* ns = new NodeRoot ("NS", Node::continuous, 3, &controller, true);
            model->insertNodeRoot (ns, -1);
            auto* a = new Node ("a", Node::continuous, 3, &controller, true);
            ns->insertSubNode (a, -1);
            addSignature (*a, &controller, "f");

            location = new OscLocation ("", "127.0.0.1", peer.getPort(), 0, false, "Peer", &controller);
            model->insertLocation (location, -1);
            root = new OscAddressRoot ("Root", &controller, true);
            root->setLocation (location, false);
            root->setNode (ns, false);
            controller.addAddress (root, nullptr, -1);
            lane = new ClipLane ("L", &controller, model->getGlobalTransport(), root, true);
            controller.addClipLane (lane);
            controller.getCommandManager().commit();

            while (peer.receive (100).getSize() > 0) {}
        }

        ~RecordingQuery() override { controller.getCommandManager().clear(); }

        /** The string arguments of the next datagram, empty when none comes. */
        juce::StringArray nextStrings (int timeoutMs)
        {
            const auto datagram = peer.receive (timeoutMs);
            juce::StringArray strings;

            if (datagram.getSize() == 0)
                return strings;

            osc::ReceivedMessage message (osc::ReceivedPacket (static_cast<const char*> (datagram.getData()),
                                                               static_cast<osc::osc_bundle_element_size_t> (datagram.getSize())));
            strings.add (message.AddressPattern());

            for (auto it = message.ArgumentsBegin(); it != message.ArgumentsEnd(); ++it)
                if (it->IsString())
                    strings.add (it->AsString());

            return strings;
        }

        UdpPeer peer;
        OscLocation* location = nullptr;
        OscAddressRoot* root = nullptr;
        ClipLane* lane = nullptr;
    };
}

// With "queryModelWhenRecording" on, starting a recording sends the root's query text
// from the address's outgoing instances; with it off, nothing is sent.
TEST_F (RecordingQuery, StartingARecordingQueriesTheAddressWhenTheSettingSaysSo)
{
    for (bool query : { false, true })
    {
        SCOPED_TRACE (query);
        settings.getQueryModelWhenRecordingValue().setValue (query);
        auto& commands = controller.getCommandManager();
        commands.commit();
        commands.perform (std::make_unique<StartRecording> (&controller, lane, 0, MessageClip::keyLane,
                                                            StartRecording::keepRecording));
        commands.commit();

        const auto strings = nextStrings (query ? 2000 : 300);

        if (query)
            EXPECT_EQ (strings, juce::StringArray ({ "/a", "?" }));
        else
            EXPECT_TRUE (strings.isEmpty()) << strings.joinIntoString (" ").toStdString();
    }
}
