#include "LocationPicker.h"

LocationPicker::LocationPicker (Controller* c, Location::Listener* t, AssignLocation::PickDirection d,
                                bool withAddresses, const juce::String& secondText, bool showSecond)
    : PickerPlaceholder ("Pick Location", c, 10, 11),
      target (t), direction (d), withAddressLocations (withAddresses), showSecondButton (showSecond),
      secondButtonText (secondText)
{
}
