#pragma once

#include "GlobalTransport.h"
#include "KeyframeBase.h"
#include "../../Patterns/Composite/Composite.h"
#include "../../Patterns/LockedListenerList.h"

#include <atomic>
#include <limits>

/** A model component that keeps keyframes in ascending time order on the transport's
    time axis, and follows whether the transport plays.

    The keyframe array has a lock of its own, held by every reader and writer for the
    duration of the access only (never while listeners or the transport are called), so
    playback threads may search it while commands change it. */
class TimelineLane : public Comp::Composite,
                     public Controller::Listener,
                     public GlobalTransport::Listener
{
public:
    /** Called with no lock of the lane held. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void keyframeAdded (KeyframeBase*) {}
        /** The keyframe's time changed (index 0) or it was re-sorted or moved (its new index). */
        virtual void keyframeMoved (KeyframeBase*, int /*index*/) {}
        virtual void keyframeWillBeRemoved (KeyframeBase*) {}
        virtual void keyframeRemoved() {}
        virtual void subLaneAdded (TimelineLane* /*subLane*/) {}
    };

    static constexpr juce::int64 noKeyframeTime = std::numeric_limits<juce::int64>::max();

    TimelineLane (const juce::String& name, Controller* controller, GlobalTransport* transport, bool createChildren);
    ~TimelineLane() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    /** Inserts at index (appends when the index is outside the array) and stores the
        index in the keyframe: the appended position for -1, else the given index. */
    virtual void addKeyframe (KeyframeBase* keyframe, int index, bool silent);
    /** While the transport plays and does not record, it is stopped and started again
        around the removal. */
    virtual void removeKeyframe (KeyframeBase* keyframe, bool deleteIt, bool markRemoved);
    /** 0 for an empty lane. */
    virtual juce::int64 getLastKeyframeTime() const;
    virtual void startPlayback();
    virtual void stopPlayback();

    /** The first keyframe later than time (so after every equal one), else the count. */
    int getIndexOfNextKeyframe (juce::int64 time) const;
    /** Position of the first keyframe whose time - offset >= time; -1 when none. */
    int findKeyframeAtOrAfter (juce::int64 time, juce::int64 offset) const;
    KeyframeBase* getKeyframeAtOrAfter (juce::int64 time) const;
    /** The last keyframe earlier than time, or null. */
    KeyframeBase* getKeyframeBefore (juce::int64 time) const;
    /** noKeyframeTime for an empty lane. */
    juce::int64 getFirstKeyframeTime() const;

    int getNumKeyframes() const;
    KeyframeBase* getKeyframe (int index) const;
    /** A copy of the array, in order. */
    juce::Array<KeyframeBase*> getKeyframes() const;
    int indexOfKeyframe (const KeyframeBase* keyframe) const;
    bool isPlaying() const noexcept { return playingFlag.load(); }
    bool isClosing() const noexcept { return closing.load(); }

    void moveKeyframe (KeyframeBase* keyframe, int newIndex);
    void notifyKeyframeMoved (KeyframeBase* keyframe, int index);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);
    using Comp::Component::addListener;
    using Comp::Component::removeListener;

    /** Sorts the keyframes by their sort value (the time as a float). */
    void sortChildren() override;

    /** The insertion and removal steps alone: no transport, no notification. */
    void attachKeyframe (KeyframeBase* keyframe, int index);
    void detachKeyframe (KeyframeBase* keyframe, bool deleteIt);

    // GlobalTransport::Listener
    void playStateChanged (bool playing, bool fromUser) override;
    // Controller::Listener
    void shutdownRequested() override;

protected:
    void callLaneListeners (const std::function<void (Listener&)>& callback);

    /** Used by lanes that step through their keyframes during playback. */
    std::atomic<int> nextKeyframeIndex { 0 };

private:
    juce::Array<KeyframeBase*> keyframes;
    juce::CriticalSection keyframeLock;
    LockedListenerList<Listener> laneListeners;
    std::atomic<bool> playingFlag { false }, closing { false };

    JUCE_DECLARE_NON_COPYABLE (TimelineLane)
};
