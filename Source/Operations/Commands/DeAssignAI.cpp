/*
 * Undoable removal of an address instance from a mapping entity, with both directions delegated to
 * the controller. Both objects are only watched weakly.
 */
#include "DeAssignAI.h"
#include "../../Model/Address.h"
#include "../../Model/MappingEntity.h"
#include "../../Model/Node.h"
#include "../../Program/Controller.h"

DeAssignAI::DeAssignAI (Controller* c, AddressInstance* ai, MappingEntity* me)
    : UndoableOperation (c),
      instance (ai),
      entity (me)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeAssignAI::~DeAssignAI() = default;

bool DeAssignAI::remove()
{
    if (auto* c = getController())
        c->removeInstanceFromEntity (instance.get(), entity.get());

    return true;
}

bool DeAssignAI::restore()
{
    auto* c = getController();
    auto* ai = instance.get();

    // The instance must still be alive, because its address, node, string and direction are what
    // the controller searches by; otherwise nothing is restored.
    if (c != nullptr && ai != nullptr && entity != nullptr)
        c->findOrCreateAddressInstance (ai->getAddress(), ai->getNode(), ai->getTypeTagString(), entity.get(),
                                        ai->getDirection());

    return true;
}
