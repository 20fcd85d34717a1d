#pragma once

#include "ClipLaneComponent.h"

class TypeTagEditingLane;

/** The clips of a clip lane's timeline lane on an editing row, as editing handles that
    show the clip's values; hidden while a clip's start edge is dragged in the clip row. */
class TT_LaneComponent : public ClipLaneComponent
{
public:
    TT_LaneComponent (Controller* controller, GuiFactory* guiFactory, TimelineLane* lane, TypeTagEditingLane* editingLane,
                      TimelineWindowController* windowController);
    ~TT_LaneComponent() override;

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    void clipTrimModeChanged() override;

private:
    GuiFactory* factory;
    juce::WeakReference<Comp::Component> editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_LaneComponent)
};
