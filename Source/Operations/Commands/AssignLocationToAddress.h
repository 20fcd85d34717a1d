#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>

class Address;
class Location;

/** Takes an address off its location: perform binds it to no location (an OSC root
    then gets an internal location of its own), undo binds the location it had when the
    command was made. Pushed by addresses whose location is about to be deleted. */
class AssignLocationToAddress final : public UndoableOperation
{
public:
    /** The location argument is not kept: the new location is always none. */
    AssignLocationToAddress (Controller* controller, Location* newLocation, Address* address);
    ~AssignLocationToAddress() override;

private:
    bool unbind();
    bool rebind();

    juce::WeakReference<Address> address;
    juce::WeakReference<Location> previousLocation;
};
