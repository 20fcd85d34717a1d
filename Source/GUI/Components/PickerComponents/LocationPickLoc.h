#pragma once

#include "PickBase.h"

#include "Model/Location.h"

/** One location of a location pick tree; it has no sub-items. It holds its location
    weakly: a location deleted while the tree shows it keeps its row but is no longer
    offered. Message thread. */
class LocationPickLoc : public PickBase
{
public:
    LocationPickLoc (Controller* controller, Location* location);

    std::unique_ptr<juce::Component> createItemComponent() override;

    /** The location while it exists and no undo step holds it (it and its owners are not
        marked deleted), else null. Under the model lock. */
    Location* getLiveLocation() const;
    /** The location while it exists, deleted or not. */
    Location* getLocation() const { return location.get(); }

private:
    juce::WeakReference<Location> location;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocationPickLoc)
};
