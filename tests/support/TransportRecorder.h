/*
 * Turns transport callbacks into data a test can compare: events become text lines, ticks become
 * position and counter pairs. The two lists share one lock but are separate, so the order between
 * an event and a tick is not kept. The take methods return a list and empty it, which lets a test
 * check one step at a time.
 */
#pragma once

#include "Model/TimelineLanes/GlobalTransport.h"

#include <vector>

/** A transport listener that writes down what it hears: play, loop and recording events
    as short lines, and every tick's position and counter. */
class TransportRecorder : public GlobalTransport::Listener
{
public:
    using GlobalTransport::Listener::Listener;
    /* Detaches here because the lock and lists are destroyed before the base destructor runs; a
       callback arriving then would use dead members. */
    ~TransportRecorder() override { detachFromTransport(); }

    void playStateChanged (bool playing, bool fromUser) override
    {
        /* Starting playback from the user gives "play on user"; a stop from elsewhere gives "play
           off". */
        add (juce::String ("play ") + (playing ? "on" : "off") + (fromUser ? " user" : ""));
    }

    void loopRestarted (int count) override            { add ("loop " + juce::String (count)); }
    void recordingStateChanged (bool on, bool) override { add (juce::String ("record ") + (on ? "on" : "off")); }
    void playbackSpeedChanged() override                { add ("speed"); }
    void totalDurationChanged (juce::int64 ms) override { add ("duration " + juce::String (ms)); }
    void loopChanged() override                         { add ("loop changed"); }

    void currentTimeChanged (juce::int64 position, juce::uint32 counter) override
    {
        const juce::ScopedLock sl (lock);
        ticks.push_back ({ position, counter });
    }

    struct Tick
    {
        juce::int64 position;
        juce::uint32 counter;
        bool operator== (const Tick& other) const { return position == other.position && counter == other.counter; }
    };

    juce::StringArray takeEvents()
    {
        const juce::ScopedLock sl (lock);
        /* Copy and clear happen under one lock, so no event can slip in between and be lost. */
        auto taken = events;
        events.clear();
        return taken;
    }

    std::vector<Tick> takeTicks()
    {
        const juce::ScopedLock sl (lock);
        auto taken = ticks;
        ticks.clear();
        return taken;
    }

    size_t getNumTicks() const
    {
        const juce::ScopedLock sl (lock);
        return ticks.size();
    }

private:
    void add (const juce::String& event)
    {
        const juce::ScopedLock sl (lock);
        events.add (event);
    }

    juce::CriticalSection lock;
    juce::StringArray events;
    std::vector<Tick> ticks;
};

/* GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
   TransportRecorder. A tick at position 40 with counter 2 prints as (40, 2). */
inline void PrintTo (const TransportRecorder::Tick& t, std::ostream* os) { *os << "(" << t.position << ", " << t.counter << ")"; }
