/*
 * Removes a type-tag instance straight from its list and holds it, then restores it through the
 * address instance that owns the list. Both are remembered at construction, as weak references
 * that turn null if their object is deleted.
 */
#include "DeleteTypeTagInstance.h"
#include "../../Model/AddressInstance.h"

DeleteTypeTagInstance::DeleteTypeTagInstance (Controller* c, TypeTagInstance* tti)
    : UndoableOperation (c),
      typeTagInstance (tti)
{
    if (tti != nullptr)
    {
        auto* list = tti->getParent();
        parent = list;
        addressInstance = list != nullptr ? dynamic_cast<AddressInstance*> (list->getParent()) : nullptr;
    }

    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteTypeTagInstance::~DeleteTypeTagInstance() = default;

bool DeleteTypeTagInstance::remove()
{
    auto* tti = typeTagInstance.get();
    auto* list = parent.get();

    // Only what the list owned becomes the command's.
    if (tti == nullptr || list == nullptr || held != nullptr || list->indexOfChild (tti) < 0)
        return true;

    index = list->indexOfChild (tti);
    list->removeChild (tti, false, true);
    held.reset (tti);
    return true;
}

bool DeleteTypeTagInstance::restore()
{
    if (held == nullptr)
        return true;

    // Released before the checks below, so each path has to settle who owns the instance.
    auto* tti = held.release();
    auto* list = parent.get();
    auto* instance = addressInstance.get();

    // The list already owns the instance here; keeping it in held as well would delete it twice.
    if (list != nullptr && list->indexOfChild (tti) >= 0)
        return true;

    // Without the address instance there is no one to take it, so it goes back into held.
    if (instance != nullptr)
        instance->addTypeTagInstance (tti, index);
    else
        held.reset (tti);

    return true;
}
