#pragma once

#include "KeyframeLaneComponent.h"

class ClipLane;
class GuiFactory;

/** The clip keyframes of one of a clip lane's timeline lanes as clip handles, each as
    wide as its clip keyframe's duration. Paste takes only clips of the transport's lane
    choice recorded for the node of this lane's address, and places copies (after a cut,
    in the same step as the deletion), keeping their spacing, the earliest at the paste
    time. */
class ClipLaneComponent : public KeyframeLaneComponent
{
public:
    ClipLaneComponent (Controller* controller, GuiFactory* guiFactory, TimelineLane* lane,
                       TimelineWindowController* windowController);
    ~ClipLaneComponent() override;

    /** The clip lane that holds this component's timeline lane. */
    ClipLane* getClipLane() const;

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    /** Inserts in x order at y 0, as wide as the clip's duration and as high as the lane. */
    void addHandle (int x, std::unique_ptr<KeyframeHandleComponent> handle) override;
    bool pasteKeyframe (Selectable* item, juce::int64 pasteTime) override;
    /** Whether the clipboard's first clip keyframe plays a clip of this lane's address's node. */
    bool clipboardMatchesLane() override;

    bool canPaste() override;
    int getKeyframeKind() override { return TimelineWindowController::clipKeyframes; }

private:
    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipLaneComponent)
};
