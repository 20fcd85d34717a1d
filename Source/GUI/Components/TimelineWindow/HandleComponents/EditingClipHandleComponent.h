#pragma once

#include "ClipHandleComponent.h"

#include "Patterns/Composite/Component.h"

/** A clip on an editing row: the clip lane's clip at the same time and width, without
    trim edges and not dragged here, holding a lane of the clip's values from the clip's
    content time 0 on (the part before the start offset is clipped). The lane is made
    again when the clip keyframe changes (another clip, for instance). */
class EditingClipHandleComponent : public ClipHandleComponent
{
public:
    EditingClipHandleComponent (Controller* controller, GuiFactory* guiFactory, ClipKeyframe* keyframe,
                                Comp::Component* editingLane, TimelinesDragger* dragger,
                                TimelineWindowController* windowController);
    ~EditingClipHandleComponent() override;

    /** The lane of values the handle holds. */
    juce::Component* getValueLane() const noexcept { return valueLane.get(); }
    void rebuildValueLane();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

protected:
    virtual std::unique_ptr<juce::Component> createValueLane() = 0;

    GuiFactory* factory;
    juce::WeakReference<Comp::Component> editingLane;

private:
    void keyframeChanged() override { rebuildHop.set(); }

    std::unique_ptr<juce::Component> valueLane;
    ViewHop::Flag rebuildHop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditingClipHandleComponent)
};
