#pragma once

#include "../../Program/Sleeper.h"

#include <juce_core/juce_core.h>
#include <atomic>
#include <map>

class AiPresetTuple;
class ClipKeyframe;
class ClipLane;
class Controller;
class GlobalTransport;
class KeyframeBase;
class Location;
class MessageClip;
class TimelineLane;

/** A thread that follows the transport along one of a clip lane's timeline lanes and
    plays the keyframes of the clips placed there when they fall due. It waits on the
    controller's clock in slices of at most sliceMs, so a stop, a speed change or the
    exit request is seen within one slice. stop only signals: it never waits for the
    thread, so it may be called under the transport lock; the thread is joined when the
    playback is destroyed, and takes the model lock only with a try-loop that gives up
    once it is asked to exit. */
class ClipLanePlaybackBase : public juce::Thread
{
public:
    static constexpr juce::int64 sliceMs = 100;

    ClipLanePlaybackBase (Controller* controller, ClipLane* clipLane, int kind);
    ~ClipLanePlaybackBase() override;

    void run() override;

    /** Starts the thread, or wakes it when it runs. */
    void start();
    /** Ends what is being played and resets the play state; the thread goes idle. */
    void stop();
    void resetPlayState();
    /** Cuts the current wait short so that it is computed again (a speed change). */
    void interrupt();
    /** Asks the thread to exit and joins it. */
    void shutdown();

    virtual TimelineLane* getLane() const = 0;
    int getKind() const noexcept { return kind; }
    /** Due time of the last batch played, -1 after a reset. */
    juce::int64 getLastPlayedTime() const noexcept { return lastPlayedTime.load(); }

protected:
    struct Due
    {
        juce::Array<KeyframeBase*> keyframes;
        juce::Array<AiPresetTuple*> tuples;
        juce::int64 time = std::numeric_limits<juce::int64>::max();
    };

    /** 1 when it played or waited for keyframes of the clip keyframe, 2 when nothing more
        is due in it. */
    virtual int playClipSection (MessageClip* clip, juce::int64 relativeTime, juce::int64 startInRecording,
                                 juce::int64 position, juce::int64 keyframeTime, double speed, juce::int64 playLimit) = 0;
    virtual void playKeyframes (const Due& due) = 0;

    bool playStep();
    /** Waits for the clip's next due batch and plays it: 1 when it played or waited, 2
        when nothing more is due in the section (it then waits for the section's end). */
    int playNextDue (MessageClip* clip, juce::int64 relativeTime, juce::int64 startInRecording,
                     juce::int64 position, juce::int64 keyframeTime, double speed, juce::int64 playLimit);
    Due findDue (MessageClip* clip, juce::int64 relativeTime, juce::int64 startInRecording, juce::int64 playLimit);
    /** The batch's tuples wait for keyframes after its due time from now on. */
    void markPlayed (const Due& due);
    /** Sleeps ms of the clock without the playback lock; false when cut short. */
    bool sleepInterruptibly (juce::int64 ms);
    /** Runs the call with the model lock, or not at all once the thread is asked to exit. */
    bool withModelLock (const std::function<void()>& call);
    bool isActive() const;
    GlobalTransport* getTransport() const;

    Controller* controller;
    ClipLane* clipLane;
    const int kind;
    std::atomic<juce::int64> lastPlayedTime { -1 };

private:
    struct TupleState { juce::int64 lastDue = -1; };

    // Held by the thread while it works (not while it sleeps); the tuple states are the
    // thread's own.
    juce::CriticalSection playbackLock;
    Sleeper sleeper;
    std::atomic<bool> restart { false }, stopped { true }, resetPending { false };
    std::map<const AiPresetTuple*, TupleState> tupleStates;
};
