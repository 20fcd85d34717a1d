/*
 * Passes ownership of one location between the model and the held pointer: remove takes it out
 * through the controller, restore hands it back at the recorded index. A non-null held marks the
 * removal as standing.
 */
#include "DeleteLocation.h"
#include "HeldObjects.h"
#include "../../Model/Location.h"
#include "../../Program/Controller.h"

DeleteLocation::DeleteLocation (Controller* c, Location* l)
    : UndoableOperation (c),
      location (l)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeleteLocation::~DeleteLocation() = default;

bool DeleteLocation::remove()
{
    auto* c = getController();
    auto* l = location.get();

    if (c == nullptr || l == nullptr || held != nullptr)
        return true;

    const int at = c->removeLocation (l);

    if (at < 0)
        return true;

    // Index and ownership change only after a non-negative result, so a refused removal leaves
    // both as they were.
    index = at;
    held.reset (l);
    return true;
}

bool DeleteLocation::restore()
{
    auto* c = getController();

    if (c == nullptr || held == nullptr)
        return true;

    HeldObjects::putBack (held, [&] (Location* l) { c->addLocation (l, index); });
    return true;
}
