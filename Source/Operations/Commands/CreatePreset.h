#pragma once

#include "UndoableOperation.h"
#include "../../Model/ModelCodes.h"

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

class PresetBase;
namespace Comp { class Component; }

/** Captures the current state as a new preset at its first perform and hands it to the
    caller's created call-back (through a pushed follow-up, so that the same undo step
    hands it back through the removed call-back). Scope 1: a NodePreset "AddressState" of
    an address's side; 2: the preset of a mapping entity; 3: a "Global State". */
class CreatePreset final : public UndoableOperation
{
public:
    using Created = std::function<void (PresetBase*, Comp::Component*, PresetScope, bool)>;
    using Removed = std::function<void (PresetBase*, Comp::Component*, PresetScope)>;

    CreatePreset (Controller* controller, PresetScope scope, Comp::Component* target,
                  Created onCreated, Removed onRemoved, AiDirection direction, int selectedValue);
    ~CreatePreset() override;

    PresetBase* getPreset() const;

private:
    bool create();
    bool release();
    std::unique_ptr<PresetBase> makePreset() const;

    PresetScope scope;
    int selectedValue;
    AiDirection direction;
    juce::WeakReference<Comp::Component> target;
    juce::WeakReference<PresetBase> preset;
    std::unique_ptr<PresetBase> held;
    bool made = false;
    Created onCreated;
    Removed onRemoved;
};
