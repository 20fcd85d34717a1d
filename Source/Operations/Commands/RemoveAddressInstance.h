#pragma once

#include "UndoableOperation.h"
#include "../../Model/ModelCodes.h"

#include <juce_core/juce_core.h>

class AddressInstance;
class MappingEntity;

/** Takes an address instance out of a mapping entity's list of one side (2 source,
    any other value destination) and puts it back at its index on undo. The instance
    belongs to its address, so the command holds nothing. */
class RemoveAddressInstance final : public UndoableOperation
{
public:
    RemoveAddressInstance (Controller* controller, AddressInstance* instance, MappingEntity* entity,
                           AiDirection direction);
    ~RemoveAddressInstance() override;

    /** The instance's position in the list when it was taken out, -1 when the list did
        not hold it. */
    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<AddressInstance> instance;
    juce::WeakReference<MappingEntity> entity;
    AiDirection direction;
    int index = -1;
    bool removed = false;
};
