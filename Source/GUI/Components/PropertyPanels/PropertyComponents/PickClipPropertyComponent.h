#pragma once

#include "PickPropertyComponentBase.h"

#include "Model/TimelineLanes/KeyframeBase.h"

class ClipKeyframe;

/** The "Clip" row of a clip keyframe: the name of its message clip, "-" without one; set
    when the row is built. The dialog runs modally and waits. */
class PickClipPropertyComponent : public PickPropertyComponentBase,
                                  private KeyframeBase::Listener
{
public:
    PickClipPropertyComponent (const juce::String& name, ClipKeyframe* keyframe, Controller* controller);
    ~PickClipPropertyComponent() override;

    void refreshValueLabel() override;

private:
    void buttonClicked (juce::Button*) override;
    void keyframeWillBeDeleted (KeyframeBase* keyframe) override;

    juce::WeakReference<KeyframeBase> keyframe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickClipPropertyComponent)
};
