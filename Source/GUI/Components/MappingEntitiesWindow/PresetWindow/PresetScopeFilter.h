#pragma once

#include "Model/ModelCodes.h"

#include <juce_core/juce_core.h>

class Address;
class MappingEntity;
class PresetBase;

/** Which states a scope lists, and where a row dropped into a filtered list lands in the
    model's "States". Pure functions; the caller holds the model lock. */
namespace PresetScopeFilter
{
    enum Scope : PresetScope { selected = 1, controller = 2, global = 3 };

    /** 1: a node state of the selected address's node (none without an address);
        2: with a controller selected every controller state, with a matrix selected that
        matrix's states, else none; 3: every global state. */
    bool isListed (const PresetBase& preset, PresetScope scope, const Address* selectedAddress,
                   const MappingEntity* selectedEntity);

    /** The index in "States" for a drop before row insertIndex of a list whose rows show
        the states at listedStates (their indices in "States", in order). A list that shows
        every state keeps the index; a drop past the last row goes to the end. */
    int toStatesIndex (const juce::Array<int>& listedStates, int insertIndex, int numStates);
}
