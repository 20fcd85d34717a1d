#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Location;

/** Takes a location out of "Locations" and holds it while the removal stands; undo puts
    the same location back at its former index (renamed when its name was taken
    meanwhile). */
class DeleteLocation final : public UndoableOperation
{
public:
    DeleteLocation (Controller* controller, Location* location);
    ~DeleteLocation() override;

    int getIndex() const noexcept { return index; }

private:
    bool remove();
    bool restore();

    juce::WeakReference<Location> location;
    std::unique_ptr<Location> held;
    int index = -1;
};
