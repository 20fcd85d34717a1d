/*
 * Undoable adding of a type-tag instance to an address instance. The object is made once in the
 * constructor; add gives it away and remove takes it back from whichever parent it has by then.
 */
#include "CreateTypeTagInstance.h"
#include "../../Model/AddressInstance.h"

CreateTypeTagInstance::CreateTypeTagInstance (Controller* c, TypeTag* tag, AddressInstance* instance)
    : UndoableOperation (c),
      typeTag (tag),
      addressInstance (instance)
{
    if (tag != nullptr && instance != nullptr)
    {
        // The name joins both names with an underscore: "pos" and "f" give "pos_f". Without a tag
        // or an instance held stays empty, and add does nothing.
        held = std::make_unique<TypeTagInstance> (tag, instance->getName() + "_" + tag->getName(), c);
        created = held.get();
    }

    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

CreateTypeTagInstance::~CreateTypeTagInstance() = default;

TypeTagInstance* CreateTypeTagInstance::getCreated() const { return created.get(); }

bool CreateTypeTagInstance::add()
{
    auto* instance = addressInstance.get();

    if (instance == nullptr || held == nullptr)
        return true;

    auto* tti = held.release();
    instance->addTypeTagInstance (tti);
    parent = tti->getParent();
    return true;
}

bool CreateTypeTagInstance::remove()
{
    auto* tti = created.get();

    if (tti == nullptr || held != nullptr)
        return true;

    // Read afresh, as the instance may have changed parent since add.
    parent = tti->getParent();

    if (auto* list = parent.get(); list != nullptr && list->indexOfChild (tti) >= 0)
    {
        list->removeChild (tti, false, true);
        held.reset (tti);
    }

    return true;
}
