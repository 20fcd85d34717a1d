/*
 * Turns a preset and its target into running pairs and starts them on the controller's runner. The
 * constructor only stores the request; execute finds preset and target again through weak
 * references, takes the model lock and lets the scope choose which preset builds the pairs. Any
 * mismatch returns false before the runner is called.
 */
#include "ApplyPreset.h"
#include "../Model/Address.h"
#include "../Model/MappingEntities/ControllerME.h"
#include "../Model/MappingEntities/MatrixME.h"
#include "../Model/Presets/ControllerPreset.h"
#include "../Model/Presets/GlobalPreset.h"
#include "../Model/Presets/MatrixPreset.h"
#include "../Model/Presets/NodePreset.h"
#include "../Model/Presets/PresetRunner.h"
#include "../Program/Controller.h"

namespace
{
    /** Present and not taken out of the model (a removal the undo history holds). */
    template <typename Type>
    Type* existing (Type* component)
    {
        return component != nullptr && ! component->isDeleted() ? component : nullptr;
    }
}

ApplyPreset::ApplyPreset (juce::int64 d, double s, PresetScope sc, Comp::Component* t, PresetBase* p,
                          AiDirection dir, juce::int64 o, bool flag)
    : direction (dir), duration (d), scope (sc), target (t), preset (p), offset (o), speed (s), stepFlag (flag)
{
}

ApplyPreset::~ApplyPreset() = default;

PresetBase* ApplyPreset::getPreset() const      { return preset.get(); }
Comp::Component* ApplyPreset::getTarget() const { return target.get(); }

bool ApplyPreset::execute()
{
    // The preset comes before the lock because the lock is reached through its controller.
    auto* state = existing (preset.get());
    auto* c = state != nullptr ? state->getController() : nullptr;
    auto* runner = c != nullptr ? c->getPresetRunner() : nullptr;

    if (runner == nullptr)
        return false;

    const juce::ScopedLock modelLock (c->getModelLock());
    // A missing target is null here and fails the casts of scopes 1 and 2; scope 3 does not look
    // at it.
    auto* to = existing (target.get());
    PresetRunningPairBase::List pairs;

    switch (scope)
    {
        case 1:
        {
            auto* nodePreset = dynamic_cast<NodePreset*> (state);
            auto* address = dynamic_cast<Address*> (to);

            if (nodePreset == nullptr || address == nullptr)
                return false;

            pairs = createNodePresetRunningPairs (address, nodePreset, c, direction);
            break;
        }

        case 2:
        {
            auto* controllerPreset = dynamic_cast<ControllerPreset*> (state);
            auto* matrixPreset = dynamic_cast<MatrixPreset*> (state);

            // Target and preset must match as a pair: a ControllerPreset aimed at a MatrixME
            // starts nothing. The direction is passed on for controllers only.
            if (dynamic_cast<ControllerME*> (to) != nullptr && controllerPreset != nullptr)
                pairs = controllerPreset->createRunningPairs (direction);
            else if (dynamic_cast<MatrixME*> (to) != nullptr && matrixPreset != nullptr)
                pairs = matrixPreset->createRunningPairs();
            else
                return false;

            break;
        }

        case 3:
        {
            auto* globalPreset = dynamic_cast<GlobalPreset*> (state);

            if (globalPreset == nullptr)
                return false;

            pairs = globalPreset->createRunningPairs (direction);
            break;
        }

        default:
            return false;
    }

    // The pairs are not counted, so an empty list is handed over too and also gives true.
    runner->startRunningPairs (duration, speed, pairs, offset, stepFlag);
    return true;
}
