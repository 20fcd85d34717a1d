#include "AddressPicker.h"

AddressPicker::AddressPicker (Controller* c, Address::Listener* t, int m)
    : PickerPlaceholder ("Pick Address", c, 10, 11), target (t), mode (m)
{
}
