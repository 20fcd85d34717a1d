#pragma once

#include "UndoableOperation.h"
#include "../../Model/Location.h"

/** Gives a location to whatever uses locations, undoably. Pick direction 1 replaces the
    listener's single location (none clears it; undo brings back the one it had when the
    command was made), 2 appends to its source locations, 3 to its destination
    locations; any other direction does nothing. */
class AssignLocation final : public UndoableOperation
{
public:
    enum PickDirection { single = 1, source = 2, destination = 3 };

    AssignLocation (Controller* controller, int pickDirection, Location* location, Location::Listener* listener);
    ~AssignLocation() override;

private:
    bool assign();
    bool restore();

    int direction;
    juce::WeakReference<Location> location, previous;
    juce::WeakReference<Location::Listener> listener;
};
