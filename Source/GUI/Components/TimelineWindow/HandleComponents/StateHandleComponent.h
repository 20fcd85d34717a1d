#pragma once

#include "KeyframeHandleComponent.h"

#include <memory>

class ModelValueWatch;
class StateKeyframe;

/** The handle of one state keyframe: a box in its target's colour with the scope, the
    state and the target, outlined when selected, darker while its keyframe is cut, with
    two bars when the keyframe stops playback at its end. */
class StateHandleComponent : public KeyframeHandleComponent
{
public:
    StateHandleComponent (Controller* controller, StateKeyframe* keyframe, TimelinesDragger* dragger,
                          TimelineWindowController* windowController);
    ~StateHandleComponent() override;

    void startListening() override;
    void stopListening() override;
    void paint (juce::Graphics& g) override;

    StateKeyframe* getStateKeyframe() const;
    /** The box's fill before a cut darkens it: the target's palette colour for an address
        target, else grey, at half alpha. */
    juce::Colour getFillColour() const;
    /** The outline: orange-red when selected, else the fill lightened by a third. */
    static juce::Colour outlineFor (juce::Colour fill, bool selected);
    static juce::String scopeText (int scope);

private:
    juce::WeakReference<KeyframeBase> stateKeyframe;
    std::unique_ptr<ModelValueWatch> actionWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateHandleComponent)
};
