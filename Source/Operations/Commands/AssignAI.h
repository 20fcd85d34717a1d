#pragma once

#include "AssignAIBase.h"
#include "../../Model/ModelCodes.h"

class MappingEntity;

/** Connects an address's instance for a type-tag string and direction to a mapping
    entity (or, without an entity, only makes sure the instance exists). The first
    perform finds the instance or makes one "AI"; undo takes it out of the entity (unless
    the entity held it already) and, when this command made it, out of the address too,
    holding it; redo connects the same instance again. */
class AssignAI final : public AssignAIBase
{
public:
    AssignAI (Controller* controller, AiDirection direction, MappingEntity* entity,
              Address* address, TypeTagString* tts, Node* node);
    ~AssignAI() override;

    bool hasCreatedInstance() const noexcept { return created; }

private:
    bool entityHolds (AddressInstance* instance) const;
    bool connect();
    bool disconnect();

    bool created = false;
    bool connectedToEntity = false;
    AiDirection direction;
    juce::WeakReference<MappingEntity> entity;
};
