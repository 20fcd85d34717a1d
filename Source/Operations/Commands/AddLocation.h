/*
 * Declares an undoable command that owns its location only while the model does not.
 */
#pragma once

#include "UndoableOperation.h"

#include <juce_core/juce_core.h>
#include <memory>

class Location;

/** Appends a new OSC location to the model. */
class AddLocation final : public UndoableOperation
{
public:
    explicit AddLocation (Controller* controller);
    ~AddLocation() override;

    Location* getLocation() const;

private:
    bool add();
    bool remove();

    std::unique_ptr<Location> held;
    /* Finds the location after add has released held; null once it is deleted. */
    juce::WeakReference<Location> location;
};
