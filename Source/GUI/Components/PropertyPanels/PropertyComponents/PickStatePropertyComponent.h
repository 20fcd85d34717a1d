#pragma once

#include "PickPropertyComponentBase.h"

#include "GUI/Components/PickerComponents/StatePicker.h"
#include "Model/TimelineLanes/KeyframeBase.h"

class GuiFactory;
class StateKeyframe;

/** The "State" row of a state keyframe: the name of its state, "-" without one, set when
    the row is built; the type text is always "Type: OSC". The picker's choices are applied
    by a handler that holds the keyframe weakly and not the row: CreatePreset keeps the
    handler and calls it again on redo, long after the row may be gone. */
class PickStatePropertyComponent : public PickPropertyComponentBase,
                                   private KeyframeBase::Listener
{
public:
    PickStatePropertyComponent (const juce::String& name, StateKeyframe* keyframe, Controller* controller,
                                GuiFactory* guiFactory);
    ~PickStatePropertyComponent() override;

    void refreshValueLabel() override;

    /** The picker's callback for the keyframe. */
    static StatePicker::OnPicked makePickedStateHandler (Controller* controller, StateKeyframe* keyframe);

    /** Adds a new state to the model, then sets the preset, target and scope on the
        keyframe as one pushed operation, unless they are the current ones, an undo or redo
        runs, or the keyframe is gone. */
    static void applyPickedState (Controller* controller, const juce::WeakReference<KeyframeBase>& keyframe,
                                  PresetBase* preset, Comp::Component* target, PresetScope scope, bool isNew);

private:
    void buttonClicked (juce::Button*) override;
    void keyframeWillBeDeleted (KeyframeBase* keyframe) override;

    juce::WeakReference<KeyframeBase> keyframe;
    GuiFactory* guiFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickStatePropertyComponent)
};
