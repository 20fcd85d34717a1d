#pragma once

#include "../ModelCodes.h"

#include <juce_core/juce_core.h>
#include <atomic>

class PresetBase;
namespace Comp { class Component; }

/** What a state keyframe recalls: a preset, the component it is applied to (an address,
    a mapping entity, or nothing for a global state) and the scope that tells the two
    apart. A preset or target that was removed from the model (and is held by the undo
    history) reads as none until an undo brings it back. */
class StateHost
{
public:
    virtual ~StateHost();

    virtual void setPreset (PresetBase* preset);
    virtual void setTarget (Comp::Component* target);
    virtual void setTargetMode (int scope);

    PresetBase* getPreset() const;
    Comp::Component* getTarget() const;
    int getTargetMode() const noexcept { return scope.load(); }

protected:
    /** The stored references, removed or not. */
    PresetBase* getStoredPreset() const;
    Comp::Component* getStoredTarget() const;

private:
    juce::WeakReference<Comp::Component> preset, target;
    std::atomic<int> scope { 1 };
};
