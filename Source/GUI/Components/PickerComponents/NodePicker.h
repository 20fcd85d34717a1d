#pragma once

#include "PickerPlaceholder.h"

class Address;

/** The picker of an address's namespace root (not built yet). */
class NodePicker : public PickerPlaceholder
{
public:
    NodePicker (Controller* controller, Address* address);

private:
    Address* address;
};
