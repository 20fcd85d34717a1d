#pragma once

#include "../../Program/Controller.h"
#include "../../Program/Sleeper.h"
#include "../Location.h"
#include "../MappingEntity.h"
#include "RecorderTake.h"
#include "../../Patterns/LockedListenerList.h"

#include <atomic>
#include <functional>
#include <vector>

/** The recorder entity: captures the messages the router offers it into its current
    take, with their timing, and replays a take on its own thread "Recorder Thread",
    feeding each message back into the router (and, with echo on, out through its
    location).

    Locks: the model lock comes before the recorder lock; the listener lock is never
    taken while the recorder lock is held. Notifications and writes of the take's
    current Value made under the recorder lock are collected and run after its release.
    The playback thread waits through a Sleeper and is never killed: every wait ends
    when the thread is woken or asked to exit. */
class Recorder final : public MappingEntity,
                       public Controller::Listener,
                       public Location::Listener,
                       private juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sourceLocationChanged (Location*) = 0;
        virtual void playbackStateChanged (bool /*playing*/) {}
        virtual void recordingStateChanged (bool /*recording*/) {}
        virtual void takeChanged (RecorderTake*, juce::int64 /*durationMs*/) {}
        virtual void unusedRecorderCallback() {}
        virtual void playbackPositionSet (const juce::var& /*position*/, juce::int64 /*position*/) {}
        virtual void currentPositionChanged (RecorderTake*) {}
    };

    Recorder (const juce::String& name, Controller* controller, bool createCollections);
    /** Copies the takes; the copy has no source location, no current take and every
        switch off. */
    Recorder (const Recorder& other);
    ~Recorder() override;

    juce::XmlElement* accept (Visitor& visitor) override;
    Comp::Component* clone() const override;

    //==============================================================================
    void removeSource (AddressInstance* instance) override;
    void removeDestination (AddressInstance* instance) override;
    bool handleInstanceMessage (AddressInstance*, const juce::String&, const juce::Array<juce::var>&,
                                juce::uint64) override { return false; }
    /** Captures the message into the current take while recording; always false. */
    bool handleMessage (const juce::String& addressPattern, const juce::String& typeTags,
                        const juce::Array<juce::var>& values, Location* source,
                        AddressInstance* instance, juce::uint64 timeTag) override;
    int getMappingEntityType() const override { return recorderKind; }
    void markDeleted() override;
    void unmarkDeleted() override;

    //==============================================================================
    void startRecording();
    void stopRecording();
    void startPlayback();
    void stopPlayback();
    void setPlaybackPosition (juce::int64 positionMs);
    void setCurrentTake (RecorderTake* take);
    void removeTake (RecorderTake* take);
    void addTake (RecorderTake* take);

    Comp::Component* getTakeList() const;
    int getNumTakes() const;
    RecorderTake* getTake (int index) const;
    RecorderTake* getCurrentTake() const;

    bool isRecording() const;
    bool isPlaying() const;
    bool isLooping() const;
    bool isEcho() const;
    juce::Value& getRecordingValue() noexcept { return recording; }
    juce::Value& getPlayingValue() noexcept   { return playing; }
    juce::Value& getLoopingValue() noexcept   { return looping; }
    juce::Value& getEchoValue() noexcept      { return echo; }
    void setLooping (bool shouldLoop);
    void setEcho (bool shouldEcho);

    juce::int64 getCurrentTakeDuration() const;
    juce::int64 getPlaybackTime() const noexcept { return lastPlayedTime.load(); }
    int getLoopCount() const noexcept            { return loopCount.load(); }
    /** Index of the next message to play; for the recorder window and tests. */
    int getNextIndex() const;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using MappingEntity::addListener;
    using MappingEntity::removeListener;

    /** The lock that guards the current take's contents and the playback fields. */
    juce::CriticalSection& getRecorderLock() noexcept { return recorderLock; }

    //==============================================================================
    // Location::Listener
    void rootAddressChanged (Location*) override {}
    void setLocation (Location* location, bool notify) override;
    Location* getLocation() const override;

    // Controller::Listener
    void shutdownRequested() override;

    // Comp::Component::Listener
    void willBeDeleted (Comp::Component* component) override;
    void locationToBeDeleted (Location* location);

    void valueChanged (juce::Value& value) override;

private:
    class ScopedRecorderLock;
    enum class Step { idle, waitUntil, next };

    void run() override;
    Step playbackStep (juce::int64& dueTime);
    Step stoppedStep();
    void playMessage (RecorderTake& take, const RecorderMessage& message);
    void seekLocked (RecorderTake& take, juce::int64 positionMs);
    void wakeThread();
    void stopThreadPromptly();

    void listenToTake (RecorderTake* take);
    void stopListeningToTake (RecorderTake* take);
    void captureMarker (const juce::String& suffix, juce::uint64 timeTag);

    /** Runs the action now, or after the outermost recorder lock of this thread ends. */
    void finishPlayback (RecorderTake& take);
    void announceStop();
    void afterUnlock (std::function<void()> action);
    void runPendingActions();
    void callListeners (const std::function<void (Listener&)>& callback);
    void notifyListeners (std::function<void (Listener&)> callback);
    bool thisThreadHoldsRecorderLock() const noexcept;

    juce::Value recording, playing, looping, echo;
    juce::WeakReference<Location> sourceLocation;
    juce::WeakReference<RecorderTake> currentTake;

    juce::CriticalSection recorderLock;
    std::atomic<juce::Thread::ThreadID> recorderLockOwner { nullptr };
    int recorderLockDepth = 0;

    std::atomic<bool> recordingFlag { false }, playingFlag { false }, constructed { false };
    juce::int64 recordingStart = -1;
    std::atomic<juce::int64> playbackStart { -1 };
    int nextIndex = 0;
    juce::int64 position = 0;
    juce::int64 nextTime = 0;
    std::atomic<juce::int64> lastPlayedTime { 0 };
    std::atomic<int> loopCount { 0 };
    bool announcedStop = true;

    Clock& clock;
    Sleeper sleeper;

    juce::CriticalSection pendingLock;
    std::vector<std::pair<juce::Thread::ThreadID, std::function<void()>>> pendingActions;

    LockedListenerList<Listener> recorderListeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Recorder)
    Recorder& operator= (const Recorder&) = delete;
};
