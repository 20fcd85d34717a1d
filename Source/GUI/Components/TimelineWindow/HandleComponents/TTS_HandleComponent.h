#pragma once

#include "ClipHandleComponent.h"

class TtsEditingLane;

/** A clip on an editing row: the clip lane's clip at the same time and width, without
    trim edges and not dragged here, holding a lane of the clip's values from the clip's
    content time 0 on (the part before the start offset is clipped). The lane is made
    again when the clip keyframe changes (another clip, for instance). */
class TTS_HandleComponent : public ClipHandleComponent
{
public:
    TTS_HandleComponent (Controller* controller, GuiFactory* guiFactory, ClipKeyframe* keyframe, TtsEditingLane* editingLane,
                        TimelinesDragger* dragger, TimelineWindowController* windowController);
    ~TTS_HandleComponent() override;

    /** The lane of values the handle holds. */
    juce::Component* getValueLane() const noexcept { return valueLane.get(); }
    void rebuildValueLane();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void keyframesAdded() override { repaintHop.set(); }

private:
    void keyframeChanged() override { rebuildHop.set(); }
    std::unique_ptr<juce::Component> createValueLane();

    GuiFactory* factory;
    juce::WeakReference<Comp::Component> editingLane;
    std::unique_ptr<juce::Component> valueLane;
    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TTS_HandleComponent)
};
