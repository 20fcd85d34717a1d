/*
 * Moves a mapping entity from its list into the command and back, recording index and owning
 * entity on the way out. Both directions return true even when there was nothing to do.
 */
#include "DeleteME.h"
#include "HeldObjects.h"
#include "../../Model/MappingEntity.h"
#include "../../Program/Controller.h"

DeleteME::DeleteME (Controller* c, MappingEntity* e)
    : UndoableOperation (c),
      entity (e)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteME::~DeleteME() = default;

bool DeleteME::remove()
{
    auto* c = getController();
    auto* e = entity.get();

    if (c == nullptr || e == nullptr || held != nullptr || e->getParent() == nullptr
        || e->getParent()->indexOfChild (e) < 0)
        return true;

    auto* list = e->getParent();
    // The direct parent is a list; its owner is a mapping entity only for a nested entity.
    // Otherwise this is null, and restore passes that null on as the parent.
    formerParent = dynamic_cast<MappingEntity*> (list->getParent());
    const int at = c->removeMappingEntity (e);

    if (at < 0)
        return true;

    index = at;
    held.reset (e);
    return true;
}

bool DeleteME::restore()
{
    auto* c = getController();

    if (c == nullptr || held == nullptr)
        return true;

    HeldObjects::putBack (held, [&] (MappingEntity* e) { c->addMappingEntity (e, index, formerParent.get()); });
    return true;
}
