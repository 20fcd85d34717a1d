#pragma once

#include "UndoableOperation.h"

class Location;
class RouterME;

/** Takes a location out of a router's source (pick direction 2) or destination (3)
    locations; undo puts it back at its index. Other directions do nothing. */
class DeAssignLocationFromRouter final : public UndoableOperation
{
public:
    DeAssignLocationFromRouter (Controller* controller, int pickDirection, Location* location, RouterME* router);
    ~DeAssignLocationFromRouter() override;

private:
    bool remove();
    bool restore();

    int direction;
    juce::WeakReference<Location> location;
    juce::WeakReference<RouterME> router;
    int index = -1;
};
