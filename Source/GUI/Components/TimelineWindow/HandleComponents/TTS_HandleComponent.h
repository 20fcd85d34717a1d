#pragma once

#include "EditingClipHandleComponent.h"

class TtsEditingLane;

/** A clip on a type-tag-string editing row, holding a value lane of the clip's values for the string. */
class TTS_HandleComponent : public EditingClipHandleComponent
{
public:
    TTS_HandleComponent (Controller* controller, GuiFactory* guiFactory, ClipKeyframe* keyframe, TtsEditingLane* editingLane,
                        TimelinesDragger* dragger, TimelineWindowController* windowController);
    ~TTS_HandleComponent() override;

    void keyframesAdded() override { repaintHop.set(); }

private:
    std::unique_ptr<juce::Component> createValueLane() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_HandleComponent)
};
