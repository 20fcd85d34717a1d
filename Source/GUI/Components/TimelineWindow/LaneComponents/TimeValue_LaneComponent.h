#pragma once

#include "KeyframeLaneComponent.h"

#include "Model/TimelineLanes/KeyframeBase.h"

class Address;
class ClipKeyframe;
class ModelValueWatch;
class TypeTagString;

/** The value keyframes a message clip holds for one type-tag string, inside the clip's
    handle on an editing lane: times relative to the clip, mapped by the editing lane (the
    lane two parents up). Each keyframe is a diamond with a dashed line; a double-click
    adds a keyframe of the type tags' default values. Handles come only from the visible
    keyframes, rebuilt on every resize and scroll. The view only looks the model lane up:
    without a recorded tuple it shows nothing. */
class TimeValue_LaneComponent : public KeyframeLaneComponent
{
public:
    TimeValue_LaneComponent (Controller* controller, ClipKeyframe* clipKeyframe, TypeTagString* tts, Address* address,
                             TimelineWindowController* windowController);
    ~TimeValue_LaneComponent() override;

    /** The clip's lane of values for the string, if it has one. */
    static TimelineLane* lookUpLane (ClipKeyframe* clipKeyframe, TypeTagString* tts, Address* address);

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    bool pasteKeyframe (Selectable* item, juce::int64 pasteTime) override;
    bool clipboardMatchesLane() override;
    KeyframeLaneComponent* getLaneComponent() override;
    int getKeyframeKind() override { return TimelineWindowController::valueKeyframes; }
    void viewScrolled() override   { rebuildHop.set(); }

    ClipKeyframe* getClipKeyframe() const;
    /** The outer lane's x of the clip's start offset. */
    int getStartOffsetX();
    const juce::Path& getMarker() const noexcept { return marker; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

private:
    struct ClipWatch final : KeyframeBase::Listener
    {
        explicit ClipWatch (TimeValue_LaneComponent& l) : owner (l) {}
        void keyframeWillBeDeleted (KeyframeBase* dying) override;
        TimeValue_LaneComponent& owner;
        std::atomic<bool> attached { false };
    };

    void keyframeAdded (KeyframeBase* keyframe) override;
    bool isTouchOn() const;

    juce::WeakReference<KeyframeBase> clipKeyframe;
    juce::OwnedArray<juce::Value> valueTemplate;
    juce::Path marker;
    ClipWatch clipWatch { *this };
    std::unique_ptr<ModelValueWatch> offsetWatch;
    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeValue_LaneComponent)
};
