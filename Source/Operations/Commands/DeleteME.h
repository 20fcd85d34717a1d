#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class MappingEntity;

/** Takes a mapping entity out of "Controllers" (or out of the group entity that holds
    it) and holds it while the removal stands. The entity lets go of its instances the
    way its kind does, with follow-ups where the kind pushes them; undo reverts those
    first and then puts the same entity back at its former index and parent. */
class DeleteME final : public UndoableOperation
{
public:
    DeleteME (Controller* controller, MappingEntity* entity);
    ~DeleteME() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<MappingEntity> entity;
    juce::WeakReference<MappingEntity> formerParent;
    std::unique_ptr<MappingEntity> held;
    int index = -1;
};
