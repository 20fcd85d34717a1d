#pragma once

#include "ClipBGComponent.h"

class TtsEditingLane;

/** The grid of a type-tag-string editing row: as the clip lane's, with lanes of editing
    handles, and no clip picker. */
class TTS_BGComponent : public ClipBGComponent
{
public:
    TTS_BGComponent (Controller* controller, GuiFactory* guiFactory, GlobalTransport* transport, ClipLane* clipLane,
                     TtsEditingLane* editingLane, TimelineWindowController* windowController);
    ~TTS_BGComponent() override;

    std::unique_ptr<ClipLaneComponent> createKeyLaneComponent() override;
    std::unique_ptr<ClipLaneComponent> createInterpolatedLaneComponent() override;
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}

private:
    std::unique_ptr<ClipLaneComponent> makeLane (TimelineLane* lane, const juce::String& name);

    GuiFactory* factory;
    TtsEditingLane* editingLane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_BGComponent)
};
