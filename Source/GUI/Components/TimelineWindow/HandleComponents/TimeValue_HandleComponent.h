#pragma once

#include "KeyframeHandleComponent.h"

class ClipKeyframe;
class TimelineLane;
class ValuesKeyframe;

/** The invisible, narrow handle of one value keyframe on a value lane: it makes the
    keyframe selectable and draggable. Its times map through the editing lane two parents
    up, it never scrolls the view, and a drag may not pass the clip's start offset. A
    quarter cell wide, or with the touch switch a cell where the next keyframe is closer
    than a cell and half a cell elsewhere. */
class TimeValue_HandleComponent : public KeyframeHandleComponent
{
public:
    TimeValue_HandleComponent (Controller* controller, ValuesKeyframe* keyframe, ClipKeyframe* clipKeyframe,
                               TimelineLane* modelLane, TimelinesDragger* dragger,
                               TimelineWindowController* windowController);
    ~TimeValue_HandleComponent() override;

    void startListening() override;
    void stopListening() override;
    juce::int64 getTimeForX (int x, int width) override;
    int getXForTime (juce::int64 time) override;
    void autoScroll (juce::Point<int>) override {}
    TimelinesDragSettings getDragSettings() override;
    int getWidthForDuration (juce::int64 duration) override;
    void setNarrowWidth (int w) override;
    void setHandleWidth (int w) override;
    int getKeyframeKind() override { return TimelineWindowController::valueKeyframes; }

private:
    void keyframeWillBeDeleted (KeyframeBase* dying) override;
    KeyframeLaneComponent* getOuterLane() const;
    void applyWidth (int w);

    juce::WeakReference<KeyframeBase> clipKeyframe;
    juce::WeakReference<Comp::Component> modelLane;
    bool touch;
    std::atomic<bool> listeningToClip { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeValue_HandleComponent)
};
