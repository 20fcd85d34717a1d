#pragma once

#include "KeyframeBase.h"
#include "StateHost.h"
#include "../../Patterns/Composite/Component.h"

/** A keyframe of the state lane: it recalls a preset on a target at its time, and says
    what happens when the transition towards it ends. While it is in a lane it listens to
    its preset and its target. */
class StateKeyframe final : public KeyframeBase,
                            public StateHost,
                            public Comp::Component::Listener
{
public:
    enum ActionOnEnd { noAction = 1, stopPlayback = 2 };

    StateKeyframe (const juce::String& name, Controller* controller);
    ~StateKeyframe() override;

    juce::XmlElement* accept (Visitor& visitor) override;

    void setPreset (PresetBase* newPreset) override;
    void setTarget (Comp::Component* newTarget) override;
    void setTargetMode (int newScope) override;

    void markRemoved() override;
    void markRestored() override;

    void setActionOnEnd (int action);
    int getActionOnEnd() const;
    juce::Value& getActionOnEndValue() noexcept { return actionOnEnd; }

    /** State keyframes have no vertical value: the same placeholder for every index. */
    juce::Value* getValue (int index) override;

    void willBeDeleted (Comp::Component* component) override;

private:
    void follow (Comp::Component* component);
    void stopFollowing (Comp::Component* component);

    juce::Value actionOnEnd;
    juce::Value placeholder;

    JUCE_DECLARE_WEAK_REFERENCEABLE (StateKeyframe)
    JUCE_DECLARE_NON_COPYABLE (StateKeyframe)
};
