/*
 * Gives a location its row in the pick tree and answers whether that location can still be picked.
 */
#include "LocationPickLoc.h"
#include "Location_Pick_LocComponent.h"

#include "Patterns/Composite/Composite.h"
#include "Program/Controller.h"
#include "Program/Threading/ThreadChecks.h"

LocationPickLoc::LocationPickLoc (Controller* c, Location* l)
    : PickBase (c), location (l)
{
}

std::unique_ptr<juce::Component> LocationPickLoc::createItemComponent()
{
    return std::make_unique<Location_Pick_LocComponent> (this, controller);
}

// The caller must keep holding the lock while it uses the result.
Location* LocationPickLoc::getLiveLocation() const
{
    QEL_ASSERT_MODEL_LOCK_HELD (controller);
    auto* l = location.get();
    return isLive (l) ? l : nullptr;
}
