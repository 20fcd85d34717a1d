/*
 * Makes an OSC location through the factory and passes its ownership between held and the model as
 * add and remove run.
 */
#include "AddLocation.h"
#include "../../Model/Location.h"
#include "../../Program/Controller.h"
#include "../../QelFactory.h"

AddLocation::AddLocation (Controller* c)
    : UndoableOperation (c)
{
    if (auto* factory = c->getFactory())
        held = factory->createLocation (Location::osc);

    // Without a factory held is empty, so location is null and add and remove change nothing.
    location = held.get();
    setFunctions ([this] { return add(); }, [this] { return remove(); });
}

AddLocation::~AddLocation() = default;

Location* AddLocation::getLocation() const { return location.get(); }

bool AddLocation::add()
{
    if (held != nullptr)
        getController()->addLocation (held.release(), -1);

    return true;
}

bool AddLocation::remove()
{
    if (auto* l = location.get(); l != nullptr && held == nullptr)
    {
        getController()->removeLocation (l);
        held.reset (l);
    }

    return true;
}
