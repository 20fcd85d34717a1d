#pragma once

#include "TimelinesDraggable.h"
#include "../../Patterns/LockedListenerList.h"
#include "../../Patterns/Selectable.h"
#include "../../Patterns/Sortable.h"
#include "../../Patterns/Visitor/VisitorHost.h"

#include <atomic>
#include <functional>

class Controller;
class TimelineLane;
namespace Comp { class Component; }

/** A point on the timeline: a time in milliseconds in a lane. It has no name of its own.

    The time Value may be written from any thread. getTime reads a copy that follows the
    Value without a lock, so lanes can search their keyframes under their own lock. */
class KeyframeBase : public juce::Value::Listener,
                     public Sortable,
                     public Selectable,
                     public VisitorHost,
                     public TimelinesDraggable
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Under the keyframe's lock. */
        virtual void keyframeChanged() {}
        virtual void keyframeWillBeDeleted (KeyframeBase*) {}
    };

    KeyframeBase (const juce::String& name, Controller* controller);
    ~KeyframeBase() override;

    void valueChanged (juce::Value& value) override;
    /** Takes the other keyframe's lane and controller, not its time. */
    virtual void copyFrom (KeyframeBase& other);
    virtual void addListener (Listener* listener);
    virtual void removeListener (Listener* listener);
    virtual void markRemoved();
    virtual void markRestored();

    juce::XmlElement* accept (Visitor& visitor) override;

    /** Starts reacting to time changes. Whoever places a keyframe sets its first time
        before calling this, so that the first time moves nothing. */
    void listenToTime();

    /** Tells the lane on the message thread that the keyframe moved; with resort, the lane
        re-sorts itself first and playback restarts around it. */
    void moveKey (bool resort);

    TimelineLane* getTimelineLane() const;
    void setTimelineLane (TimelineLane* lane);

    void notifyWillBeDeleted();

    float getSortValue() const override { return static_cast<float> (getTime()); }
    juce::int64 getTime() const noexcept { return timeCopy.load(); }
    juce::Value& getTimeValue() noexcept { return time; }

    int getIndex() const noexcept        { return index.load(); }
    void setIndex (int newIndex) noexcept { index = newIndex; }
    bool isRemoved() const noexcept      { return removed.load(); }
    Controller* getController() const noexcept { return controller; }

    // TimelinesDraggable
    void handleAsyncUpdate() override;
    juce::Value* getPositionValue() override { return &time; }
    juce::int64 getPosition() override        { return getTime(); }

protected:
    void callListeners (const std::function<void (Listener&)>& callback);

private:
    /** Keeps timeCopy equal to the time Value, whether or not the keyframe listens. */
    struct TimeFollower final : juce::Value::Listener
    {
        explicit TimeFollower (KeyframeBase& k) : owner (k) {}
        void valueChanged (juce::Value& value) override;
        KeyframeBase& owner;
    };

    juce::Value time;
    std::atomic<juce::int64> timeCopy { 0 };
    TimeFollower follower { *this };
    std::atomic<bool> listeningToTime { false };
    juce::int64 cachedTime = -1;
    Controller* controller;
    LockedListenerList<Listener> listeners;
    juce::CriticalSection lock;   // leaf: the cached time and the lane
    std::atomic<bool> removed { false };
    std::atomic<int> index { -1 };
    juce::WeakReference<Comp::Component> lane;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyframeBase)
    JUCE_DECLARE_NON_COPYABLE (KeyframeBase)
};
