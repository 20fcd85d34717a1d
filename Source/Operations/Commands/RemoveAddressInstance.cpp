/*
 * Removes an instance from one side of a mapping entity and, on undo, inserts it at the index
 * where it was found. Instance and entity are weak references, so if either has gone both
 * directions do nothing and still report success.
 */
#include "RemoveAddressInstance.h"
#include "../../Model/MappingEntity.h"

namespace
{
    int positionIn (MappingEntity* entity, AddressInstance* instance, AiDirection direction)
    {
        auto* list = direction == AddressInstance::sourceSide ? entity->getSourceList() : entity->getDestinationList();
        return list != nullptr ? list->indexOfChild (instance) : -1;
    }
}

RemoveAddressInstance::RemoveAddressInstance (Controller* c, AddressInstance* ai, MappingEntity* me, AiDirection d)
    : UndoableOperation (c),
      instance (ai),
      entity (me),
      direction (d)
{
    // Lets getIndex answer before the first perform; remove replaces the value with the position
    // it really finds.
    if (ai != nullptr && me != nullptr)
        index = positionIn (me, ai, d);

    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

RemoveAddressInstance::~RemoveAddressInstance() = default;

bool RemoveAddressInstance::remove()
{
    auto* me = entity.get();
    auto* ai = instance.get();
    // Cleared first, so that a redo that finds nothing to detach leaves nothing for the next undo
    // to insert.
    removed = false;

    if (me == nullptr || ai == nullptr)
        return true;

    const int former = me->detachInstance (ai, direction);

    // Undo puts back only what this removal took out: an entity may ask to remove an
    // instance from a side that never held it.
    if (former >= 0)
    {
        index = former;
        removed = true;
    }

    return true;
}

bool RemoveAddressInstance::restore()
{
    auto* me = entity.get();
    auto* ai = instance.get();

    if (me == nullptr || ai == nullptr || ! removed)
        return true;

    me->insertInstance (ai, direction, index);
    removed = false;
    return true;
}
