/*
 * Decides by runtime type whether a state belongs to a scope, and maps a drop position in the
 * filtered list back to the full one. Neither function keeps anything between calls.
 */
#include "PresetScopeFilter.h"

#include "Model/Address.h"
#include "Model/MappingEntities/ControllerME.h"
#include "Model/MappingEntities/MatrixME.h"
#include "Model/Presets/ControllerPreset.h"
#include "Model/Presets/GlobalPreset.h"
#include "Model/Presets/MatrixPreset.h"
#include "Model/Presets/NodePreset.h"

namespace PresetScopeFilter
{
    bool isListed (const PresetBase& preset, PresetScope scope, const Address* selectedAddress,
                   const MappingEntity* selectedEntity)
    {
        switch (scope)
        {
            case selected:
            {
                auto* nodePreset = dynamic_cast<const NodePreset*> (&preset);
                auto* node = selectedAddress != nullptr ? selectedAddress->getNode() : nullptr;
                // Requiring a node keeps a missing node from matching a preset whose own node is
                // null.
                return nodePreset != nullptr && node != nullptr && nodePreset->getNode() == node;
            }

            case controller:
                if (dynamic_cast<const ControllerME*> (selectedEntity) != nullptr)
                    return dynamic_cast<const ControllerPreset*> (&preset) != nullptr;

                if (auto* matrix = dynamic_cast<const MatrixME*> (selectedEntity))
                    if (auto* matrixPreset = dynamic_cast<const MatrixPreset*> (&preset))
                        return matrixPreset->getMatrix() == matrix;

                // Also reached with no entity selected, because a dynamic_cast of null gives null.
                return false;

            case global:
                return dynamic_cast<const GlobalPreset*> (&preset) != nullptr;

            default:
                return false;
        }
    }

    int toStatesIndex (const juce::Array<int>& listedStates, int insertIndex, int numStates)
    {
        if (listedStates.size() >= numStates)
            return insertIndex;

        // With listedStates {1, 4, 6} and 8 states, a drop before row 1 returns 4, just ahead of
        // that row's state. A drop at 3 returns 8, as does a negative index.
        if (juce::isPositiveAndBelow (insertIndex, listedStates.size()))
            return listedStates.getUnchecked (insertIndex);

        return numStates;
    }
}
