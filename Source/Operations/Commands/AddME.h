#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class MappingEntity;

/** Appends a new mapping entity, made with its collections, to the model's entities.
    The command holds it from construction to the first perform and while it is undone. */
class AddME final : public UndoableOperation
{
public:
    /** Types 1 matrix, 2 controller, 4 expander, 5 router, 6 group. */
    AddME (Controller* controller, int mappingEntityType);
    ~AddME() override;

    MappingEntity* getEntity() const;

private:
    bool add();
    bool remove();

    std::unique_ptr<MappingEntity> held;
    juce::WeakReference<MappingEntity> entity;
};
