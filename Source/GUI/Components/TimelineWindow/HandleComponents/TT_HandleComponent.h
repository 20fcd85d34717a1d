#pragma once

#include "EditingClipHandleComponent.h"

class TypeTagEditingLane;

/** A clip on a type-tag editing row, holding a type-tag value lane of the clip's values for the tag. */
class TT_HandleComponent : public EditingClipHandleComponent
{
public:
    TT_HandleComponent (Controller* controller, GuiFactory* guiFactory, ClipKeyframe* keyframe, TypeTagEditingLane* editingLane,
                        TimelinesDragger* dragger, TimelineWindowController* windowController);
    ~TT_HandleComponent() override;

private:
    std::unique_ptr<juce::Component> createValueLane() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TT_HandleComponent)
};
