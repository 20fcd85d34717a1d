/*
 * Undoable removal of a location from one side of a router. The index returned by the removal is
 * the only state passed to the undo, and it also tells whether there is anything to put back.
 */
#include "DeAssignLocationFromRouter.h"
#include "AssignLocation.h"
#include "../../Model/MappingEntities/RouterME.h"

DeAssignLocationFromRouter::DeAssignLocationFromRouter (Controller* c, int pickDirection, Location* l, RouterME* r)
    : UndoableOperation (c),
      direction (pickDirection),
      location (l),
      router (r)
{
    setFunctions ([this] { return remove(); }, [this] { return restore(); });
}

DeAssignLocationFromRouter::~DeAssignLocationFromRouter() = default;

bool DeAssignLocationFromRouter::remove()
{
    auto* r = router.get();
    auto* l = location.get();
    // Cleared on each run, so that a removal that finds nothing cannot leave an older index for
    // restore to use.
    index = -1;

    if (r == nullptr || l == nullptr)
        return true;

    if (direction == AssignLocation::source)
        index = r->removeSourceLocation (l);
    else if (direction == AssignLocation::destination)
        index = r->removeDestinationLocation (l);

    return true;
}

bool DeAssignLocationFromRouter::restore()
{
    auto* r = router.get();
    auto* l = location.get();

    // Puts back only what the removal took out.
    if (r == nullptr || l == nullptr || index < 0)
        return true;

    // The same direction picks the same side again: a source location removed at index 2 returns
    // to the sources at 2.
    if (direction == AssignLocation::source)
        r->insertSourceLocation (l, true, index);
    else if (direction == AssignLocation::destination)
        r->insertDestinationLocation (l, true, index);

    return true;
}
