#pragma once

#include "KeyframeLaneComponent.h"

/** The lane of state handles: the state keyframes of the model's state timeline lane. A
    paste creates copies of the clipboard's state keyframes (after a cut, in the same step
    as their deletion), keeping their spacing, the earliest at the paste time. */
class StateLaneComponent : public KeyframeLaneComponent
{
public:
    StateLaneComponent (Controller* controller, TimelineLane* lane, TimelineWindowController* windowController);
    ~StateLaneComponent() override;

    std::unique_ptr<KeyframeHandleComponent> createHandle (KeyframeBase* keyframe) override;
    bool pasteKeyframe (Selectable* item, juce::int64 pasteTime) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateLaneComponent)
};
