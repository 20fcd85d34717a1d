#pragma once

#include "ClipLaneComponent.h"

class TtsEditingLane;

/** The clips of a clip lane's timeline lane on an editing row, as editing handles that
    show the clip's values; hidden while a clip's start edge is dragged in the clip row. */
class TTS_LaneComponent : public ClipLaneComponent
{
public:
    TTS_LaneComponent (Controller* controller, GuiFactory* guiFactory, TimelineLane* lane, TtsEditingLane* editingLane,
                      TimelineWindowController* windowController);
    ~TTS_LaneComponent() override;

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    void clipTrimModeChanged() override;

private:
    GuiFactory* factory;
    juce::WeakReference<Comp::Component> editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_LaneComponent)
};
