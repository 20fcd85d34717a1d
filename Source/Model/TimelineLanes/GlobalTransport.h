#pragma once

#include "../../Patterns/Composite/Leaf.h"
#include "../../Program/Controller.h"
#include "../../Program/TickTimer.h"

#include <atomic>
#include <functional>
#include <memory>

/** The model's single transport: plays and records on a 33 ms tick, keeps the position
    in milliseconds, the loop range, the timeline's view settings and the tempo, converts
    between milliseconds and musical time and tells its listeners.

    Threads: commands come from the message thread and the controller thread, ticks run on
    the transport's own timer thread, and the queries (isPlaying, computeCurrentTime, the
    tempo and musical time) may be called from any thread.

    Locks: every command runs under the model lock and then the transport lock (`getLock`),
    and so does every listener call but one: currentTimeChanged comes from the timer thread
    under the transport lock alone, and its listeners must not take the model lock there.
    A listener never waits for a thread that takes either lock. Reactions to the
    transport's own Values run inside the Value's notification: they take the two locks
    only when neither is busy on another thread, and otherwise run a moment later on the
    message thread.
*/
class GlobalTransport : public Comp::Leaf,
                        public Controller::Listener
{
public:
    /** Musical time, each part counted from 1; 240 ticks make a sixteenth. */
    struct MusicalTime
    {
        double bars = 1.0, beats = 1.0, sixteenths = 1.0, ticks = 1.0;
    };

    enum TimeFormat { hoursMinutesSeconds = 1, barsBeatsSixteenths = 2 };

    static constexpr int timerIntervalMs = 33;
    static constexpr juce::int64 defaultDuration = 120000;

    //==============================================================================
    /** Observers of the transport. The constructor attaches to the transport (if any) and
        the destructor detaches; a subclass whose callbacks use its own members calls
        detachFromTransport first in its own destructor, so that no callback can run on a
        half-destroyed object. Callbacks are made under the model lock and the transport
        lock, on the thread the transport reports from (see each callback). */
    class Listener : public Comp::Component::Listener
    {
    public:
        explicit Listener (GlobalTransport* transport);
        ~Listener() override;

        void detachFromTransport();
        GlobalTransport* getTransport() const noexcept { return transport.load(); }

        void willBeDeleted (Comp::Component* component) override;

        /** Playback started or stopped; also sent with playing true when playback restarts
            from a new position (a seek or a loop restart while playing). */
        virtual void playStateChanged (bool /*playing*/, bool /*fromUser*/) {}
        virtual void totalDurationChanged (juce::int64 /*ms*/) {}
        /** Timer thread. */
        virtual void loopRestarted (int /*loopCount*/) {}
        virtual void loopChanged() {}
        virtual void recordingStateChanged (bool /*recording*/, bool) {}
        virtual void viewPositionChanged (int) {}
        virtual void viewValueChanged (int) {}
        virtual void zoomChanged() {}
        virtual void playbackSpeedChanged() {}
        virtual void timeFormatChanged (int) {}
        virtual void timeSignatureChanged() {}
        /** Every tick, on the timer thread: the position and the clock's counter. Called
            under the transport lock without the model lock: do not take it here, nor call
            the transport's commands (they take it); post such work instead. */
        virtual void currentTimeChanged (juce::int64 /*positionMs*/, juce::uint32 /*millisecondCounter*/) {}
        virtual void laneChoiceChanged (int) {}
        virtual void gridValueChanged (juce::int64) {}
        virtual void snapChanged (bool) {}

    private:
        friend class GlobalTransport;
        juce::CriticalSection detachLock;
        std::atomic<GlobalTransport*> transport { nullptr };

        JUCE_DECLARE_NON_COPYABLE (Listener)
    };

    //==============================================================================
    GlobalTransport (const juce::String& name, Controller* controller);
    ~GlobalTransport() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    //==============================================================================
    // Commands
    void play();
    void stop();
    void startRecording();
    void stopRecording();
    /** Moves the position; while playing, playback restarts from there at once. */
    void setCurrentTime (juce::int64 ms);
    void rewind();
    void setLoopEnabled (bool enabled);

    void setViewPosition (int position);
    void setViewValue (int value);
    void setTimeFormat (int format);
    void setLaneChoice (int choice);
    void setLoopEnd (juce::int64 ms);

    //==============================================================================
    // Queries; any thread
    bool isPlaying() const noexcept   { return playingState.load(); }
    bool isRecording() const noexcept { return recordingState.load(); }
    bool isLoopEnabled() const;
    bool getFollowScroll() const;
    int getTimeFormat() const;
    int getLaneChoice() const;
    int getViewPosition() const;
    int getViewValue() const;
    juce::int64 getTotalDuration() const;
    juce::int64 getLoopStart() const;
    juce::int64 getLoopEnd() const;
    juce::int64 getPlaybackStartOffset() const;
    juce::int64 getRecordingLead() const;
    /** The speed in use: always finite and above 0 (the speed Value refuses others). */
    double getPlaybackSpeed() const noexcept { return speed.load(); }
    double getBeatsPerMinute() const;
    double getMillisecondsPerBeat() const;
    double getMillisecondsPerBar() const;
    double getMillisecondsPerSixteenth() const;
    double getMillisecondsPerTick() const;
    MusicalTime getMusicalPosition() const;
    int getLoopCount() const noexcept { return loopCount.load(); }

    juce::Value& getZoomValue() noexcept            { return zoom; }
    juce::Value& getSnapValue() noexcept            { return snap; }
    juce::Value& getFollowScrollValue() noexcept    { return followScroll; }
    juce::Value& getTimeFormatValue() noexcept      { return timeFormat; }
    juce::Value& getPlayingValue() noexcept         { return playing; }
    juce::Value& getRecordingValue() noexcept       { return recording; }
    juce::Value& getLoopEndValue() noexcept         { return loopEnd; }
    juce::Value& getLoopStartValue() noexcept       { return loopStart; }
    juce::Value& getLoopSwitchValue() noexcept      { return loopSwitch; }
    juce::Value& getCurrentTimeValue() noexcept     { return currentTime; }
    juce::Value& getTotalDurationValue() noexcept   { return totalDuration; }
    juce::Value& getPlaybackSpeedValue() noexcept   { return playbackSpeed; }
    juce::Value& getNumeratorValue() noexcept       { return numerator; }
    juce::Value& getDenominatorValue() noexcept     { return denominator; }
    juce::Value& getGridValue() noexcept            { return gridValue; }
    juce::Value& getViewPositionValue() noexcept    { return viewPosition; }
    juce::Value& getViewValueValue() noexcept       { return viewValue; }
    juce::Value& getLaneChoiceValue() noexcept      { return laneChoice; }

    //==============================================================================
    // Time
    /** The position now: while playing, computed from the clock, the speed and where
        playback started (below 2 ms reads 0); while stopped, the stored position. */
    juce::int64 computeCurrentTime();
    MusicalTime getMusicalTime (double ms) const;
    double musicalToMilliseconds (double bars, double beats, double sixteenths, double ticks) const;
    bool isWithinTick (double a, double b) const;
    void updateTempo();

    juce::int64 getLatestKeyframeTime() const;
    bool growDurationToFitKeyframes();
    bool shrinkDurationToFitKeyframes();
    void fitDurationToKeyframes();
    void extendDurationWhileRecording (juce::int64 position);

    //==============================================================================
    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Comp::Component::addListener;
    using Comp::Component::removeListener;

    /** The transport lock; taken after the model lock. */
    const juce::CriticalSection& getLock() const noexcept { return transportLock; }

    // Controller::Listener
    void shutdownRequested() override;

private:
    struct Tempo
    {
        double beatsPerMinute = 120.0, msPerBeat = 500.0, msPerBar = 2000.0,
               msPerSixteenth = 125.0, msPerTick = 125.0 / 240.0;
    };

    /** Where and when playback last (re)started, and at which speed it runs. */
    struct Timing
    {
        bool running = false;
        juce::int64 startStamp = 0;
        juce::int64 startOffset = 0;
        double speed = 1.0;
    };

    void valueChanged (juce::Value& value) override;
    void reactTo (juce::Value& value);
    void runLocked (const std::function<void()>& work);
    void runLockedOrDefer (std::function<void()> work);

    void startPlayback (bool fromUser, bool wasPlaying);
    void stopPlayback (bool fromUser, bool wasPlaying);
    void restartPlayback (bool fromUser);
    void restartAt (juce::int64 ms, double newSpeed);
    void loopSettingsChanged();
    void playbackSpeedValueChanged();
    void playingValueChanged();
    void tick();

    void setPosition (juce::int64 ms);
    void setPlayingState (bool isNowPlaying);
    void setTiming (const Timing& timing);
    Timing getTiming() const;
    Tempo getTempo() const;
    Tempo computeTempo (double speedToUse) const;
    juce::int64 now() const;
    std::pair<juce::int64, juce::int64> getPlayRange() const;
    juce::int64 getCurrentTimeMs() const;
    bool hasPassedEnd() const;
    void callListeners (const std::function<void (Listener&)>& callback);
    void tellBroadcasterPlayState (bool isNowPlaying);

    juce::Value zoom, viewPosition, viewValue, totalDuration, currentTime, loopStart, loopEnd,
                playbackSpeed, playing, recording, loopSwitch, followScroll, snap, gridValue,
                timeFormat, numerator, denominator, laneChoice;

    juce::CriticalSection transportLock;
    juce::ListenerList<Listener> listeners;

    mutable juce::SpinLock stateLock;   // innermost: guards the three members below only
    Timing timing;
    Tempo tempo;
    MusicalTime musicalPosition;

    std::atomic<bool> playingState { false }, recordingState { false }, seeking { false }, closing { false };
    std::atomic<double> speed { 1.0 };
    std::atomic<juce::int64> recordStartStamp { 0 }, lastComputedPosition { 0 };
    std::atomic<int> loopCount { 0 };

    juce::WaitableEvent closingSignal;
    std::unique_ptr<TickTimer> timer;

    JUCE_DECLARE_WEAK_REFERENCEABLE (GlobalTransport)
    JUCE_DECLARE_NON_COPYABLE (GlobalTransport)
};
