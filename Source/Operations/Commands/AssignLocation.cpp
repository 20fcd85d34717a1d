/*
 * Forwards a location to a listener in one of three ways and takes it back the matching way on
 * undo. Everything is held weakly, so a deleted listener turns both directions into no-ops that
 * still report success.
 */
#include "AssignLocation.h"

// The old location is read only for direction 1; undo of 2 and 3 needs just the location that was
// added.
AssignLocation::AssignLocation (Controller* c, int pickDirection, Location* l, Location::Listener* target)
    : UndoableOperation (c),
      direction (pickDirection),
      location (l),
      previous (pickDirection == single && target != nullptr ? target->getLocation() : nullptr),
      listener (target)
{
    setFunctions ([this] { return assign(); }, [this] { return restore(); });
}

AssignLocation::~AssignLocation() = default;

bool AssignLocation::assign()
{
    auto* target = listener.get();

    if (target == nullptr)
        return true;

    switch (direction)
    {
        // Null is passed on here because it clears the location, while the two list cases need a
        // real one.
        case single:      target->setLocation (location.get(), true); break;
        case source:      if (auto* l = location.get()) target->insertSourceLocation (l, true, -1); break;
        case destination: if (auto* l = location.get()) target->insertDestinationLocation (l, true, -1); break;
        default: break;
    }

    return true;
}

bool AssignLocation::restore()
{
    auto* target = listener.get();

    if (target == nullptr)
        return true;

    switch (direction)
    {
        // If the earlier location was deleted meanwhile, this sets none.
        case single:      target->setLocation (previous.get(), true); break;
        case source:      if (auto* l = location.get()) target->removeSourceLocation (l); break;
        case destination: if (auto* l = location.get()) target->removeDestinationLocation (l); break;
        default: break;
    }

    return true;
}
