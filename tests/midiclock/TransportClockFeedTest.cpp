#include "support/EngineFixture.h"

#include "MidiClock/TransportClockFeed.h"
#include "Model/TimelineLanes/GlobalTransport.h"

namespace
{
    /** A MIDI output as the transport's listener would drive it: each tick's block is
        sent from the tick's counter, so a message leaves at counter + sample / 48 ms. */
    class ClockOutput final : public GlobalTransport::Listener
    {
    public:
        explicit ClockOutput (GlobalTransport* t) : GlobalTransport::Listener (t) {}
        ~ClockOutput() override { detachFromTransport(); }

        void playStateChanged (bool playing, bool) override
        {
            if (playing)
                feed.restartAt (getTransport()->getPlaybackStartOffset());
        }

        void currentTimeChanged (juce::int64 position, juce::uint32 counter) override
        {
            auto* t = getTransport();
            TransportClockFeed::Tick tick;
            tick.positionMs = position;
            tick.counterMs = counter;
            tick.beatsPerMinute = t->getBeatsPerMinute();
            tick.playbackSpeed = t->getPlaybackSpeed();
            tick.denominator = static_cast<int> (t->getDenominatorValue().getValue());
            tick.playing = t->isPlaying();
            tick.recording = t->isRecording();
            tick.looping = t->isLoopEnabled();

            juce::MidiBuffer buffer;
            feed.render (tick, buffer);

            for (const auto metadata : buffer)
            {
                const double when = counter + metadata.samplePosition * 1000.0 / TransportClockFeed::sampleRate;

                if (metadata.data[0] == 0xf8)
                    pulses.push_back (when);
                else
                    others.push_back (metadata.data[0]);
            }
        }

        TransportClockFeed feed;
        std::vector<double> pulses;
        std::vector<int> others;
    };

    struct QualityCase
    {
        double speed;
        int numerator, denominator;
        double pulseSpacingMs; // real time between two of the 24 pulses of a quarter note
    };

    class ClockFeed : public EngineFixture {};
}

TEST_F (ClockFeed, PulsesKeepAnEvenSpacingAcrossTransportTicks)
{
    const QualityCase cases[] = {
        { 1.0, 4, 4, 60000.0 / 120.0 / 24.0 },   // 20.833 ms
        { 2.0, 4, 4, 60000.0 / 480.0 / 24.0 },   // the musical grid shrinks with the speed too
        { 1.0, 6, 8, 60000.0 / 60.0 / 24.0 },    // eighth-note beats: 60 quarter notes a minute
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.speed) + " " + juce::String (c.numerator) + "/" + juce::String (c.denominator));
        GlobalTransport transport ("GlobalTransport", &controller);
        transport.getPlaybackSpeedValue().setValue (c.speed);
        transport.getNumeratorValue().setValue (c.numerator);
        transport.getDenominatorValue().setValue (c.denominator);
        ClockOutput output (&transport);

        transport.play();
        clock.advance (2000);
        transport.stop();

        const auto& pulses = output.pulses;
        ASSERT_GT (pulses.size(), 20u);

        for (size_t i = 1; i < pulses.size(); ++i)
            ASSERT_NEAR (pulses[i] - pulses[i - 1], c.pulseSpacingMs, 1000.0 / TransportClockFeed::sampleRate)
                << "between pulses " << i - 1 << " and " << i;

        // Every pulse of the time played is there: none lost between blocks, none twice.
        const double played = (pulses.back() - pulses.front()) / c.pulseSpacingMs;
        EXPECT_EQ (static_cast<double> (pulses.size() - 1), std::round (played));
        // The first block points the receiver at the start; nothing resynchronises later.
        EXPECT_EQ (output.others, (std::vector<int> { 0xf2 }));
    }
}

TEST_F (ClockFeed, RendersNothingWithoutAUsableTempo)
{
    TransportClockFeed feed;
    TransportClockFeed::Tick tick;
    tick.playing = true;
    feed.restartAt (0);

    for (const auto& [bpm, denominator] : { std::pair { 0.0, 4 }, { -120.0, 4 }, { 120.0, 0 } })
    {
        tick.beatsPerMinute = bpm;
        tick.denominator = denominator;
        tick.positionMs += 33;
        juce::MidiBuffer buffer;
        EXPECT_EQ (feed.render (tick, buffer), 0);
        EXPECT_TRUE (buffer.isEmpty());
    }
}
