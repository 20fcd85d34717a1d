#pragma once

#include "QelMessage.h"
#include "../Model/ModelCodes.h"

#include <juce_core/juce_core.h>

class PresetBase;
namespace Comp { class Component; }

/** Recalls a preset ("state"): turns it into running pairs for its target and hands them
    to the controller's PresetRunner. Not an edit: nothing is undone.

    Scope 1 applies a NodePreset to an Address, scope 2 a ControllerPreset to its
    ControllerME or a MatrixPreset to its MatrixME, scope 3 a GlobalPreset to the model. A preset or target that is gone
    (or removed from the model) by the time the message runs, or that does not fit the
    scope, starts nothing. Posted to the controller queue, or executed at once by the
    state lane on its timer thread; either way under the model lock. */
class ApplyPreset final : public QelMessage
{
public:
    ApplyPreset (juce::int64 duration, double speed, PresetScope scope, Comp::Component* target, PresetBase* preset,
                 AiDirection direction, juce::int64 offset, bool stepFlag);
    ~ApplyPreset() override;

    /** True when the preset was handed to the runner. */
    bool execute() override;
    void invalidate() override {}

    juce::int64 getDuration() const noexcept { return duration; }
    juce::int64 getOffset() const noexcept   { return offset; }
    double getSpeed() const noexcept         { return speed; }
    PresetScope getScope() const noexcept    { return scope; }
    bool getStepFlag() const noexcept        { return stepFlag; }
    PresetBase* getPreset() const;
    Comp::Component* getTarget() const;

private:
    AiDirection direction;
    juce::int64 duration;
    PresetScope scope;
    juce::WeakReference<Comp::Component> target;
    juce::WeakReference<PresetBase> preset;
    juce::int64 offset;
    double speed;
    bool stepFlag;
};
