#pragma once

#include "UndoableOperation.h"

class AddressInstance;
class MappingEntity;

/** Takes an address instance out of a mapping entity, the way the entity's kind lets go
    of it (kinds that do it with commands push them as follow-ups). Undo asks the
    controller for the address's instance of the same node, string and direction and
    puts it into the entity again. Holds nothing: the instance belongs to its address. */
class DeAssignAI final : public UndoableOperation
{
public:
    DeAssignAI (Controller* controller, AddressInstance* instance, MappingEntity* entity);
    ~DeAssignAI() override;

private:
    bool remove();
    bool restore();

    juce::WeakReference<AddressInstance> instance;
    juce::WeakReference<MappingEntity> entity;
};
