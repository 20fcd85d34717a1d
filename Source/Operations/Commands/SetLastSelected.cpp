#include "SetLastSelected.h"
#include "../../Patterns/Selectable.h"
#include "../../Program/Controller.h"
#include "../../Program/Selector.h"

SetLastSelected::SetLastSelected (Controller* c, Selectable* newItem)
    : UndoableOperation (c),
      item (newItem),
      previous (c != nullptr ? c->getSelector().getLastSelected() : nullptr)
{
    setFunctions ([this] { return select (item.get()); }, [this] { return select (previous.get()); });
}

SetLastSelected::~SetLastSelected() = default;

bool SetLastSelected::select (Selectable* target)
{
    // The selector tells its listeners only of a change, and not while it is suspended.
    if (auto* c = getController())
        c->getSelector().setLastSelected (target);

    return true;
}
