#include "presets/PresetFixture.h"

#include "Model/Presets/AiPresetTuple.h"
#include "Model/Presets/NodePreset.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/ClipLane.h"
#include "Model/TimelineLanes/ClipLanePlaybackBase.h"
#include "Model/TimelineLanes/GlobalTransport.h"
#include "Model/TimelineLanes/MessageClip.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"
#include "Patterns/ValueListeners.h"

#include <mutex>

namespace
{
    /** A clip of Dev's source side whose tuple's key lane holds keyframes at clip times 0
        (value 0.25) and 500 (value 0.75), a clip lane "L" on a transport of its own (both
        on the manual clock), and a log of the clock times at which Dev's source instance
        took a message value. */
    class ClipLanePlayback : public PresetFixture,
                             private juce::Value::Listener
    {
    protected:
        ClipLanePlayback()
        {
            clip = new MessageClip ("Clip", &controller, MessageClip::keyLane, true);
            controller.addMessageClip (clip, MessageClip::keyLane, -1);
            auto* state = new NodePreset ("Rec", &controller, true);
            act ([this, state] { state->populateTuples (address, 0, AddressInstance::sourceSide, 1); });
            clip->addNodePreset (state);
            auto* tuple = findAiPresetTuple (source, tts, state);

            for (auto [time, value] : { std::pair { 0, 0.25 }, { 500, 0.75 } })
            {
                auto* k = new ValuesKeyframe (juce::String (time), &controller);
                k->getTimeValue() = juce::var (juce::int64 { time });
                k->addValue (value);
                k->addValue (time);
                k->listenToTime();
                tuple->getKeyLane()->addKeyframe (k, -1, true);
            }

            lane = std::make_unique<ClipLane> ("L", &controller, &transport, address, true);
            ValueListeners::attach (source->getTypeTagInstance (0)->getMessageValueObject(), this);
        }

        ~ClipLanePlayback() override
        {
            ValueListeners::detach (source->getTypeTagInstance (0)->getMessageValueObject(), this);
            transport.stop();
            lane.reset();
        }

        void place (juce::int64 time, juce::int64 duration, juce::int64 startInRecording = 0)
        {
            auto* k = new ClipKeyframe ("ClipKeyframe", &controller);
            k->getTimeValue() = juce::var (time);
            k->getDurationValue() = juce::var (duration);
            k->getStartInRecordingValue() = juce::var (startInRecording);
            k->listenToTime();
            k->setMessageClip (clip);
            lane->getKeyLane()->addKeyframe (k, lane->getKeyLane()->getIndexOfNextKeyframe (time), true);
        }

        /** Plays from 0 (or starts the transport through start) and lets the clock run to
            the end in steps, each step waiting for the playback thread to be asleep again. */
        void playUntil (juce::int64 end, std::function<void (juce::int64)> atEachStep = {},
                        std::function<void()> start = {})
        {
            const int before = clock.getNumWaitsBegun();

            if (start != nullptr)
                start();
            else
                transport.play();

            ASSERT_TRUE (waitForBoth (before));

            while (clock.getMilliseconds() < end)
            {
                const int count = clock.getNumWaitsBegun();
                clock.advance (step);
                ASSERT_TRUE (waitForBoth (count)) << clock.getMilliseconds();

                if (atEachStep != nullptr)
                    atEachStep (clock.getMilliseconds());
            }
        }

        /** Both playback threads of the lane (input and output) went back to sleep. */
        bool waitForBoth (int count)
        {
            return clock.waitForSleeperAfter (count, 5000, 2, [this] { controller.processGuiQueue (1.0e9); });
        }

        /** Waits for the condition, running meanwhile what the transport defers to the
            message thread while another thread holds the model lock. */
        bool waitUntil (const std::function<bool()>& condition)
        {
            const auto end = juce::Time::getMillisecondCounter() + 5000;

            while (! condition())
            {
                if (juce::Time::getMillisecondCounter() > end)
                    return false;

                controller.processGuiQueue (1.0e9);
                juce::Thread::sleep (1);
            }

            return true;
        }

        /** A speed change waits for the model lock, or goes to the message thread when
            another thread holds it; this returns once the transport runs at the speed. */
        void setSpeed (double speed)
        {
            transport.getPlaybackSpeedValue() = speed;
            ASSERT_TRUE (waitUntil ([&] { return transport.getPlaybackSpeed() == speed; }));
        }

        std::vector<juce::int64> deliveries()
        {
            const std::lock_guard<std::mutex> sl (logLock);
            return log;
        }

        static constexpr juce::int64 step = 10;
        GlobalTransport transport { "GlobalTransport", &controller };
        MessageClip* clip = nullptr;
        std::unique_ptr<ClipLane> lane;

    private:
        void valueChanged (juce::Value&) override
        {
            const std::lock_guard<std::mutex> sl (logLock);
            log.push_back (clock.getMilliseconds());
        }

        std::mutex logLock;
        std::vector<juce::int64> log;
    };
}

TEST_F (ClipLanePlayback, DeliversEachKeyframeWhenItFallsDue)
{
    place (1000, 3000);
    playUntil (2000);

    EXPECT_EQ (deliveries(), (std::vector<juce::int64> { 1000, 1500 }));
    EXPECT_DOUBLE_EQ (static_cast<double> (messageValueOf (source, 0)), 0.75);
}

TEST_F (ClipLanePlayback, DoubleSpeedHalvesTheWaits)
{
    place (1000, 3000);
    setSpeed (2.0);
    playUntil (1000);

    EXPECT_EQ (deliveries(), (std::vector<juce::int64> { 500, 750 }));
}

TEST_F (ClipLanePlayback, ASpeedChangeCutsTheWaitShort)
{
    place (1000, 3000);
    bool changed = false;

    playUntil (1000, [&] (juce::int64 now)
    {
        if (now == 300 && ! changed)
        {
            changed = true;
            const int count = clock.getNumWaitsBegun();
            setSpeed (2.0);
            ASSERT_TRUE (waitForBoth (count));
        }
    });

    ASSERT_FALSE (deliveries().empty());
    EXPECT_EQ (deliveries().front(), 650);
}

TEST_F (ClipLanePlayback, AnArmedLaneIsSilentWhileRecording)
{
    place (1000, 3000);
    lane->setArmed (true);
    playUntil (2000, {}, [this] { transport.startRecording(); });   // recording starts playing

    EXPECT_TRUE (deliveries().empty());
}

// The second clip keyframe plays the same clip again right after the first: its first
// batch is due at the clip time the first one played last, so only the later one plays.
TEST_F (ClipLanePlayback, ABatchDueAtTheLastPlayedTimeIsNotPlayedAgain)
{
    transport.setLoopEnabled (false);
    place (1000, 400);
    place (1400, 1000);
    playUntil (2200);

    EXPECT_EQ (deliveries(), (std::vector<juce::int64> { 1000, 1900 }));
}

TEST_F (ClipLanePlayback, StoppingTheTransportSilencesThePlaybackAtOnce)
{
    place (1000, 3000);
    playUntil (1200);
    transport.stop();

    const int count = clock.getNumWaitsBegun();
    clock.advance (1000);
    ASSERT_TRUE (waitForBoth (count));
    EXPECT_EQ (deliveries(), (std::vector<juce::int64> { 1000 }));
}


// The transport reports its stop under its own lock and, from commands, under the model
// lock, which a delivering playback thread waits for: the stop must not wait for it.
TEST_F (ClipLanePlayback, AStopUnderTheModelLockDoesNotWaitForADeliveringThread)
{
    place (1000, 3000);
    playUntil (990);

    {
        const juce::ScopedLock ml (controller.getModelLock());
        clock.advance (10);
        juce::Thread::sleep (20);
        transport.stop();
    }

    const int count = clock.getNumWaitsBegun();
    clock.advance (10);
    ASSERT_TRUE (waitForBoth (count));
    EXPECT_TRUE (deliveries().empty());
}

// Played keyframes are routed as if received on the address's location.
TEST_F (ClipLanePlayback, OnTheModelLocationKeyframesAreControlMessages)
{
    checker.setBuiltInModelOscAddress (address);
    place (1000, 3000);
    playUntil (2000);
    checker.setBuiltInModelOscAddress (nullptr);

    EXPECT_TRUE (deliveries().empty()) << "a control message sets no instance";
}

TEST_F (ClipLanePlayback, AKeyframeThatNoInstanceTakesIsListedInTheMonitor)
{
    y->setMuteIn (true);
    place (1000, 3000);
    playUntil (2000);
    controller.processGuiQueue (1.0e9);   // records reach the monitor through the GUI queue

    EXPECT_TRUE (deliveries().empty());
    juce::StringArray listed;

    for (auto& record : owner.monitorRecords)
        if (record.direction == incomingMessage)
            listed.add (record.strings->addressPattern + " " + record.strings->typeTags + " " + record.strings->values);

    EXPECT_EQ (listed, juce::StringArray ({ "/x/y fi 0.25, 0", "/x/y fi 0.75, 500" }));
}
