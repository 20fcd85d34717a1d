#pragma once

#include "PickerPlaceholder.h"

#include "Model/Location.h"
#include "Operations/Commands/AssignLocation.h"

/** The picker of a location for a target (not built yet), with "Pick" and a second
    button. */
class LocationPicker : public PickerPlaceholder
{
public:
    LocationPicker (Controller* controller, Location::Listener* target, AssignLocation::PickDirection direction,
                    bool withAddressLocations, const juce::String& secondButtonText, bool showSecondButton);

    Location::Listener* getTarget() const noexcept { return target; }

private:
    Location::Listener* target;
    AssignLocation::PickDirection direction;
    bool withAddressLocations, showSecondButton;
    juce::String secondButtonText;
};
