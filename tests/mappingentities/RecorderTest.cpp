/*
 * Checks how a recorder captures messages into a take, plays them back from a thread of its own,
 * and keeps its references when things are deleted, undone or redone. Recording times come from
 * the fixture's clock, which a test moves by hand, while waits for the playback thread use real
 * time. Played messages are read from the locations they are echoed to and gathered in one list
 * for the whole test. A playback test therefore fills the take, sets its range, switches the echo
 * on and starts, then alternates between waiting for sends and advancing the clock.
 */
#include "support/ModelFixture.h"

#include "Model/MappingEntities/Recorder.h"
#include "Operations/Commands/AssignLocation.h"
#include "Operations/Commands/AssignNodeRootToAddress.h"
#include "Patterns/ValueListeners.h"
#include "Program/ScopedModelLock.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{
    using namespace std::chrono_literals;

    // Polls the condition each millisecond until it holds or the time runs out. It measures with
    // the steady clock, so a test's own clock does not affect the limit. The condition is tried
    // before the deadline is looked at, so it runs at least once.
    template <typename Condition>
    bool eventually (Condition condition, std::chrono::milliseconds timeout = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            std::this_thread::sleep_for (1ms);
        }

        return true;
    }

    // The counters are atomic because the callbacks may arrive on the playback thread while the
    // test reads them.
    struct RecorderSpy final : Recorder::Listener
    {
        void sourceLocationChanged (Location*) override  { ++sourceChanges; }
        void playbackStateChanged (bool playing) override { (playing ? starts : stops) += 1; }

        std::atomic<int> sourceChanges { 0 }, starts { 0 }, stops { 0 };
    };

    /** A recorder in "Controllers" with one current take, the fixture's location and B. */
    class RecorderTest : public ModelFixture
    {
    protected:
        // The spy is added last, so the setup itself is not counted.
        RecorderTest()
        {
            b = new TestLocation ("", "B", &controller);
            model->insertLocation (b, -1);
            recorder = new Recorder ("Recorder", &controller, true);
            model->insertMappingEntity (recorder, -1);
            take = new RecorderTake ("Take", &controller, true);
            recorder->addTake (take);
            recorder->setCurrentTake (take);
            recorder->addListener (&spy);
        }

        ~RecorderTest() override
        {
            // The spy is a member and dies with the test, so it has to come off the recorder
            // first. A test that deletes the recorder sets the pointer to null and detaches the
            // spy itself.
            if (recorder != nullptr)
                recorder->removeListener (&spy);
        }

        /** Appends a message as a capture would, at a recording time. */
        void addMessage (const juce::String& pattern, juce::int64 time, Location* from)
        {
            // A pattern is kept once in the table and messages refer to it by index, so repeated
            // addresses share an entry. The recording time also becomes the message's argument,
            // which lets a test tell from a send which message it was. A location is listed on its
            // first use only; null is allowed and lists nothing.
            auto& table = take->getAddressTable();
            table.addIfNotAlreadyThere (pattern);
            auto* message = new RecorderMessage ("msg", &controller);
            message->setMessage ("i", { (int) time }, 0, time, table.indexOf (pattern), from);
            take->addMessage (message);

            if (from != nullptr && ! take->hasLocation (from))
                take->addLocation (from);
        }

        void setRange (juce::int64 start, juce::int64 end)
        {
            // The messages must be in the take before this is called, since an end past the take's
            // duration is cut back to it.
            take->getEndValue() = juce::var (end);
            take->getStartValue() = juce::var (start);
        }

        juce::StringArray addressesOf (const std::vector<TestLocation::Sent>& sent) const
        {
            juce::StringArray list;

            // Joins the address and the first argument. As addMessage stores the time there, a
            // message "/c" at 500 reads "/c:500".
            for (const auto& s : sent)
                list.add (s.address + ":" + s.arguments[0].toString());

            return list;
        }

        juce::StringArray takeAddresses() const
        {
            juce::StringArray list;

            for (int i = 0; i < take->getNumMessages(); ++i)
                list.add (take->getAddressTable()[take->getMessage (i)->getAddressIndex()]);

            return list;
        }

        void deleteLocation (Location* l)
        {
            // Shared, because both functions outlive this call: the removal writes the index at
            // which the location stood, and undo puts it back there.
            auto index = std::make_shared<int> (-1);
            commands().perform (std::make_unique<UndoableOperation> (&controller,
                [this, l, index] { *index = controller.removeLocation (l); return true; },
                [this, l, index] { controller.addLocation (l, *index); return true; }));
            commands().commit();
        }

        /** Collects echoed messages until count arrived (or the time-out). */
        bool waitForSent (TestLocation& l, size_t count)
        {
            // Reading the sends empties the location's record, so they are collected in the member
            // list. The count is thus the total since the test began: waiting for 2 and later for
            // 3 means one more message.
            return eventually ([&]
            {
                for (auto& s : l.takeSent())
                    sent.push_back (s);

                return sent.size() >= count;
            });
        }

        juce::String markerPath() { return "/QEL" + recorder->updatePath().toString(); }

        TestLocation* b = nullptr;
        Recorder* recorder = nullptr;
        RecorderTake* take = nullptr;
        RecorderSpy spy;
        std::vector<TestLocation::Sent> sent;
    };
}

//==============================================================================
TEST_F (RecorderTest, TakeDurationRunsFromTheFirstToTheLastMessage)
{
    EXPECT_EQ (take->getDuration(), 0) << "empty";
    addMessage ("/a", 0, location);
    EXPECT_EQ (take->getDuration(), 0) << "a single message";
    addMessage ("/b", 2500, location);
    EXPECT_EQ (take->getDuration(), 2500);

    // Built with false, a take begins without children and without a time of recording; the sum
    // checks current, start and end together.
    RecorderTake read ("Read", &controller, false);
    EXPECT_EQ (read.getNumChildren(), 0);
    EXPECT_TRUE (read.getTimeOfRecording().isEmpty());
    EXPECT_EQ (read.getCurrent() + read.getStart() + read.getEnd(), 0);
}

TEST_F (RecorderTest, CaptureWrapsTheMessagesInStartAndEndMarkers)
{
    const juce::ScopedLock ml (controller.getModelLock());   // the router offers messages under it
    recorder->startRecording();
    EXPECT_TRUE (recorder->isRecording());

    // The three messages fall at 500, 1000 and 1500, and the stop at 1600. The answer is false
    // even while capturing, so the recorder does not claim a message as handled.
    for (int i = 0; i < 3; ++i)
    {
        clock.advance (500);
        EXPECT_FALSE (recorder->handleMessage ("/same", "i", { i }, location, nullptr, 9));
    }

    clock.advance (100);
    recorder->stopRecording();
    EXPECT_FALSE (recorder->isRecording());

    ASSERT_EQ (take->getNumMessages(), 5);
    EXPECT_EQ (takeAddresses(), juce::StringArray (markerPath() + "/Start", "/same", "/same", "/same", markerPath() + "/End"));
    EXPECT_EQ (take->getAddressTable().size(), 3) << "one entry for the 3 uses";
    EXPECT_EQ (take->getMessage (1)->getAddressIndex(), take->getMessage (3)->getAddressIndex());
    EXPECT_EQ (take->getMessage (0)->getRecordingTime(), 0);
    EXPECT_EQ (take->getMessage (2)->getRecordingTime(), 1000);
    EXPECT_EQ (take->getMessage (2)->getValues(), juce::Array<juce::var> { 1 });
    EXPECT_EQ (take->getMessage (2)->getMessageTimeTag(), 9);
    // The duration runs to the end marker at 1600 and not to the last captured message at 1500, so
    // the silence before the stop is kept.
    EXPECT_EQ (take->getDuration(), 1600);
    EXPECT_EQ (take->getEnd(), 1600);
    EXPECT_EQ (take->getMessage (0)->getName(), "msg_2");
    EXPECT_EQ (take->getNumLocations(), 1);

    EXPECT_FALSE (recorder->handleMessage ("/late", "", {}, location, nullptr, 0));
    EXPECT_EQ (take->getNumMessages(), 5) << "nothing after the stop";
}

TEST_F (RecorderTest, ASourceLocationRestrictsTheCaptureAndEachLocationIsListedOnce)
{
    recorder->startRecording();

    // Four messages from two locations in turn, plus the start marker, make five. Each location is
    // listed once, in the order it first appeared.
    for (auto* from : { location, b, location, b })
        recorder->handleMessage ("/m", "", {}, from, nullptr, 0);

    EXPECT_EQ (take->getNumMessages(), 5);
    ASSERT_EQ (take->getNumLocations(), 2);
    EXPECT_EQ (take->getLocation (0), location);
    EXPECT_EQ (take->getLocation (1), b);

    // From here on only messages from B are taken, so of the next two just one is added.
    recorder->setLocation (b, true);
    recorder->handleMessage ("/m", "", {}, location, nullptr, 0);
    recorder->handleMessage ("/m", "", {}, b, nullptr, 0);
    EXPECT_EQ (take->getNumMessages(), 6) << "only B's";
    EXPECT_EQ (take->getMessage (5)->getLocation(), b);
}

TEST_F (RecorderTest, AMessageCapturedAsRecordingStartsIsTimedFromThatStart)
{
    // A capture that sees the recording switched on must find its start stamped.
    clock.setTime (10000);
    struct CaptureOnStart final : juce::Value::Listener
    {
        Recorder* r; Location* l;
        void valueChanged (juce::Value& v) override
        {
            if ((bool) v.getValue())
                r->handleMessage ("/early", "", {}, l, nullptr, 0);
        }
    } capture;
    capture.r = recorder;
    capture.l = location;

    // The listener is a local object and must be detached before the test returns.
    ValueListeners::attach (recorder->getRecordingValue(), &capture);
    recorder->startRecording();
    ValueListeners::detach (recorder->getRecordingValue(), &capture);

    // The clock stands at 10000 throughout, so a message timed before the start was stamped would
    // not read 0.
    for (int i = 0; i < take->getNumMessages(); ++i)
        EXPECT_EQ (take->getMessage (i)->getRecordingTime(), 0) << i;
}

TEST_F (RecorderTest, DeletingALocationRemovesExactlyItsMessages)
{
    addMessage ("/a", 0, location);
    addMessage ("/b", 10, b);
    // A message without a location matches no deleted one and must stay. The two messages from B
    // are not neighbours, so the removal has to cope with indices that shift.
    addMessage ("/c", 20, nullptr);
    addMessage ("/b", 30, b);
    addMessage ("/d", 40, location);

    deleteLocation (b);

    EXPECT_EQ (takeAddresses(), juce::StringArray ({ "/a", "/c", "/d" }));
    EXPECT_EQ (take->getNumLocations(), 1);
    // The remaining messages refer to their patterns by index. Dropping "/b" from the table would
    // make those behind it point at the wrong entry.
    EXPECT_EQ (take->getAddressTable().size(), 4) << "the table keeps its entries";
}

TEST_F (RecorderTest, RangeEditsAreKeptInsideTheTake)
{
    addMessage ("/a", 0, location);
    addMessage ("/b", 800, location);
    setRange (100, 800);

    // The value is corrected as it is written. With the start at 100 an end of 50 becomes the
    // duration 800, not the start.
    take->getEndValue() = juce::var (juce::int64 (50));
    EXPECT_EQ (take->getEnd(), 800) << "an end below the start becomes the duration";
    take->getEndValue() = juce::var (juce::int64 (5000));
    EXPECT_EQ (take->getEnd(), 800) << "an end past the duration becomes the duration";
    take->getStartValue() = juce::var (juce::int64 (-5));
    EXPECT_EQ (take->getStart(), 0);
}

//==============================================================================
TEST_F (RecorderTest, PlaybackReproducesTheSpacingAndEchoes)
{
    addMessage ("/a", 0, location);
    addMessage ("/b", 0, location);
    addMessage ("/c", 500, location);
    setRange (0, 500);
    recorder->setEcho (true);

    recorder->startPlayback();
    ASSERT_TRUE (waitForSent (*location, 2)) << "equal times play back to back";
    // Real time passes while the test's clock stands still, which gives the playback thread the
    // chance to send too early if it did not follow that clock.
    std::this_thread::sleep_for (30ms);
    EXPECT_EQ (addressesOf (location->takeSent()).size(), 0) << "the third waits for its time";

    // One millisecond short of the third message's time, so nothing may be sent yet; the next step
    // completes the 500.
    clock.advance (499);
    std::this_thread::sleep_for (30ms);
    EXPECT_TRUE (location->takeSent().empty());

    clock.advance (1);
    ASSERT_TRUE (waitForSent (*location, 3));
    EXPECT_EQ (addressesOf (sent), juce::StringArray ({ "/a:0", "/b:0", "/c:500" }));
    // In OSC a time tag of 1 means immediately.
    EXPECT_EQ (sent[0].timeTag, 1u);

    ASSERT_TRUE (eventually ([&] { return ! recorder->isPlaying(); })) << "without looping it stops at the end";
    EXPECT_EQ (take->getCurrent(), 0) << "and goes back to the start";
    EXPECT_EQ (spy.stops.load(), 1);
}

TEST_F (RecorderTest, LoopingSeeksToTheStartAndCounts)
{
    addMessage ("/a", 0, location);
    addMessage ("/b", 100, location);
    setRange (0, 100);
    recorder->setEcho (true);
    recorder->setLooping (true);

    recorder->startPlayback();
    ASSERT_TRUE (waitForSent (*location, 1));

    for (size_t i = 2; i <= 5; ++i)
    {
        // The clock moves on only after the message of the last round has arrived, so the playback
        // thread cannot fall behind. The order is "/a", "/b", "/a" and so on.
        clock.advance (100);
        ASSERT_TRUE (waitForSent (*location, i)) << i;
    }

    EXPECT_TRUE (recorder->isPlaying());
    // A lower bound, because how far the thread has got by now is not fixed.
    EXPECT_GE (recorder->getLoopCount(), 1);
    EXPECT_EQ (sent[2].address, "/a") << "again from the start";

    recorder->stopPlayback();
    EXPECT_FALSE (recorder->isPlaying());
    EXPECT_EQ (recorder->getLoopCount(), 0);
}

TEST_F (RecorderTest, SeeksNeverIndexOutsideTheTake)
{
    // An empty take: the next index stays a real index.
    recorder->setPlaybackPosition (300);
    // With no messages there is no valid position, yet the index must stay at 0 and not turn
    // negative.
    EXPECT_EQ (recorder->getNextIndex(), 0);

    addMessage ("/a", 0, location);
    addMessage ("/b", 400, location);
    setRange (0, 400);
    recorder->setEcho (true);

    recorder->setPlaybackPosition (1000);
    EXPECT_EQ (recorder->getNextIndex(), 1) << "past the end: the last message";
    recorder->setPlaybackPosition (0);
    EXPECT_EQ (recorder->getNextIndex(), 0);

    recorder->startPlayback();
    ASSERT_TRUE (waitForSent (*location, 1)) << "the first message has no gap before it";
    EXPECT_EQ (sent[0].address, "/a");

    // The take loses every message while the second one is pending.
    deleteLocation (location);
    EXPECT_EQ (take->getNumMessages(), 0);
    clock.advance (400);
    EXPECT_TRUE (eventually ([&] { return ! recorder->isPlaying(); })) << "an emptied take stops playback";
}

TEST_F (RecorderTest, SeekingPassesOverAChildOfTheMessageListThatIsNoMessage)
{
    addMessage ("/a", 0, location);
    // The take's first child is the list of messages. The stray object counts towards its size,
    // but getMessage answers null for it, so any loop over the messages has to expect that.
    take->getChild (0)->insertChild (new Comp::Composite ("stray", &controller), -1, false);
    addMessage ("/b", 400, location);
    ASSERT_EQ (take->getNumMessages(), 3);
    ASSERT_EQ (take->getMessage (1), nullptr);

    // The first real message at or after 200 is "/b" at index 2; the stray at index 1 has no time
    // to compare and is skipped.
    recorder->setPlaybackPosition (200);
    EXPECT_EQ (recorder->getNextIndex(), 2);
    recorder->setPlaybackPosition (0);
    EXPECT_EQ (recorder->getNextIndex(), 0);
    EXPECT_EQ (take->getDuration(), 400);
}

TEST_F (RecorderTest, RemovingTheTakeWhilePlayingStopsPlaybackAndSaysSo)
{
    addMessage ("/a", 0, location);
    addMessage ("/b", 1000, location);
    setRange (0, 1000);
    recorder->setEcho (true);
    recorder->startPlayback();
    // Waiting for "/a" makes sure that playback is in the gap before "/b" when the take is
    // removed.
    ASSERT_TRUE (waitForSent (*location, 1));

    recorder->removeTake (take);
    EXPECT_EQ (recorder->getCurrentTake(), nullptr);
    clock.advance (1000);
    EXPECT_TRUE (eventually ([&] { return ! recorder->isPlaying() && spy.stops.load() == 1; }));
    EXPECT_TRUE (location->takeSent().empty());
    // After its removal the take belongs to the test. It is deleted only once playback has
    // stopped, since the thread might still be using it.
    delete take;
}

TEST_F (RecorderTest, DeletingTheRecorderDuringALongGapEndsItsThreadPromptly)
{
    addMessage ("/a", 0, location);
    // The clock is not advanced in this test, so the time of "/b" does not come. The thread can
    // end only because the deletion wakes it.
    addMessage ("/b", 10000000, location);
    setRange (0, 10000000);
    recorder->setEcho (true);
    recorder->startPlayback();
    ASSERT_TRUE (waitForSent (*location, 1));

    // Done here because the fixture's destructor skips a null recorder.
    recorder->removeListener (&spy);
    auto* doomed = recorder;
    recorder = nullptr;

    const auto before = std::chrono::steady_clock::now();
    controller.removeMappingEntity (doomed);
    {
        // Deletions run under the model lock, which the playback thread also takes.
        const ScopedModelLock modelLock (&controller);
        delete doomed;
    }
    EXPECT_LT (std::chrono::steady_clock::now() - before, 1000ms);
}

TEST_F (RecorderTest, ListenersThatAskTheRecorderDoNotDeadlockWithPlayback)
{
    // Every callback asks the recorder a question in return. If the recorder called its listeners
    // while holding a lock that those questions need, two threads could end up waiting for each
    // other.
    struct AskingListener final : Recorder::Listener
    {
        Recorder* r = nullptr;
        void sourceLocationChanged (Location*) override {}
        void playbackPositionSet (const juce::var&, juce::int64) override { r->getCurrentTakeDuration(); }
        void takeChanged (RecorderTake*, juce::int64) override             { r->getNextIndex(); }
        void currentPositionChanged (RecorderTake*) override               { r->getCurrentTakeDuration(); }
    } asking;
    asking.r = recorder;
    recorder->addListener (&asking);

    for (int i = 0; i < 20; ++i)
        addMessage ("/m" + juce::String (i), i, location);

    setRange (0, 19);
    recorder->setLooping (true);
    recorder->startPlayback();

    auto done = std::async (std::launch::async, [&]
    {
        // Seeks and take changes run here against the looping playback. Positions stay between 0
        // and 18, before the last message at 19, and each turn moves the clock so that playback
        // goes on.
        for (int i = 0; i < 2000; ++i)
        {
            recorder->setCurrentTake (take);
            recorder->setPlaybackPosition (i % 19);
            clock.advance (1);
        }
    });

    if (done.wait_for (20s) != std::future_status::ready)
    {
        ADD_FAILURE() << "deadlock between listener calls and playback";
        // Leaving the test normally would hang: the destructor of a future from std::async waits
        // for its task, and that task is stuck.
        std::abort();
    }

    recorder->stopPlayback();
    recorder->removeListener (&asking);
}

//==============================================================================
TEST_F (RecorderTest, TheSourceLocationIsAssignedAndClearedUndoably)
{
    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::single, b, recorder));
    commands().commit();
    EXPECT_EQ (recorder->getLocation(), b);

    commands().perform (std::make_unique<AssignLocation> (&controller, AssignLocation::single, location, recorder));
    commands().commit();
    EXPECT_EQ (recorder->getLocation(), location);

    commands().undo();
    drain();
    EXPECT_EQ (recorder->getLocation(), b) << "undo brings back the one it replaced";

    // Deleting the location clears the recorder's reference within the same step, so one undo
    // restores both the location and the restriction.
    deleteLocation (b);
    EXPECT_EQ (recorder->getLocation(), nullptr);
    commands().undo();
    drain();
    EXPECT_EQ (recorder->getLocation(), b) << "undoing the deletion restores the restriction";
    EXPECT_GE (spy.sourceChanges.load(), 4);
}

TEST_F (RecorderTest, AssigningANamespaceRootToAnAddressIsUndoable)
{
    auto* other = new NodeRoot ("Other", Node::continuous, 3, &controller, true);
    model->insertNodeRoot (other, -1);

    // Null is a target too: unbinding the address must be as undoable as binding it to another
    // root.
    for (Node* target : { static_cast<Node*> (other), static_cast<Node*> (nullptr) })
    {
        commands().perform (std::make_unique<AssignNodeRootToAddress> (&controller, target, address));
        commands().commit();
        EXPECT_EQ (address->getNode(), target);

        commands().undo();
        EXPECT_EQ (address->getNode(), root) << "undo binds the former root again";

        commands().redo();
        EXPECT_EQ (address->getNode(), target);
        // Leaves the address on its first root, so that the next round starts from the same state.
        commands().undo();
    }
}
