/*
 * Gives a value keyframe a narrow grip whose times are measured by an outer lane and not by its
 * parent. The base class's layout and drag code calls the overridden conversions, so it follows
 * that lane unchanged. Two keyframes are listened to, its own through the base and the clip here,
 * each with its own flag.
 */
#include "TimeValue_HandleComponent.h"

#include "GUI/Components/TimelineWindow/LaneComponents/KeyframeLaneComponent.h"

#include "GUI/CellSize.h"
#include "Model/TimelineLanes/ClipKeyframe.h"
#include "Model/TimelineLanes/TimelineLane.h"
#include "Model/TimelineLanes/ValuesKeyframe.h"

TimeValue_HandleComponent::TimeValue_HandleComponent (Controller* c, ValuesKeyframe* k, ClipKeyframe* clip,
                                                      TimelineLane* lane, TimelinesDragger* d,
                                                      TimelineWindowController* wc)
    : KeyframeHandleComponent (c, k, d, wc),
      clipKeyframe (clip),
      modelLane (lane),
      touch (touchSwitchOn (c))
{
    // Replaces the base's four cell maximum, while minWidth stays a full cell. A cell of 40 gives
    // 10, or 40 with the touch switch.
    maxWidth = currentWidth = touch ? minWidth : minWidth / 4;
    startListening();
}

TimeValue_HandleComponent::~TimeValue_HandleComponent()
{
    stopListening();
}

void TimeValue_HandleComponent::startListening()
{
    KeyframeHandleComponent::startListening();

    // The clip's changes repaint the handle too.
    if (auto* clip = clipKeyframe.get(); clip != nullptr && ! listeningToClip)
    {
        clip->addListener (this);
        listeningToClip = true;
    }
}

void TimeValue_HandleComponent::stopListening()
{
    KeyframeHandleComponent::stopListening();

    if (auto* clip = clipKeyframe.get(); clip != nullptr && listeningToClip)
        clip->removeListener (this);

    listeningToClip = false;
}

void TimeValue_HandleComponent::keyframeWillBeDeleted (KeyframeBase* dying)
{
    // The clip's death only ends the listening to it; the handle's removal is left to its own
    // keyframe's death.
    if (dying != nullptr && dying == clipKeyframe.get())
        listeningToClip = false;   // the clip forgets its listeners after this call
    else
        KeyframeHandleComponent::keyframeWillBeDeleted (dying);
}

KeyframeLaneComponent* TimeValue_HandleComponent::getOuterLane() const
{
    auto* lane = getLane();
    return lane != nullptr ? lane->getLaneComponent() : nullptr;
}

juce::int64 TimeValue_HandleComponent::getTimeForX (int x, int width)
{
    auto* outer = getOuterLane();
    return outer != nullptr ? outer->getTimeForX (x, width) : 0;
}

int TimeValue_HandleComponent::getXForTime (juce::int64 time)
{
    auto* outer = getOuterLane();
    return outer != nullptr ? outer->getXForTime (time, outer->getWidth()) : 0;
}

TimelinesDragSettings TimeValue_HandleComponent::getDragSettings()
{
    TimelinesDragSettings settings;

    // Without a clip the settings keep their default left limit.
    if (auto* clip = dynamic_cast<ClipKeyframe*> (clipKeyframe.get()))
        settings.leftLimit = getXForTime (clip->getStartInRecording());

    return settings;
}

// With a cell of 40 the cap is 11, which is below a cell, so updateWidth() takes the narrow path.
// With touch it is 41: a distance of 60 leads to setHandleWidth() and 20 pixels, one of 30 to
// setNarrowWidth() and 40.
int TimeValue_HandleComponent::getWidthForDuration (juce::int64 duration)
{
    return juce::jmin (maxWidth + 1, getXForTime (duration));
}

// The measured width only chose this path; its value is not used.
void TimeValue_HandleComponent::setNarrowWidth (int)
{
    applyWidth (maxWidth);
}

void TimeValue_HandleComponent::setHandleWidth (int)
{
    applyWidth (touch ? minWidth / 2 : currentWidth);
}

void TimeValue_HandleComponent::applyWidth (int w)
{
    if (w == getWidth())
        return;

    // Marks the resize as layout, as the base's own width setters do.
    layoutInProgress = true;
    setSize (w, getHeight());
    layoutInProgress = false;
}
